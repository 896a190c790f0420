# What the end-to-end test scripts share; sourced by each.

# Ends the test with a message on standard error.
fail() { echo "FAIL: $*" >&2; exit 1; }

# A Unix path as Windows programs under Wine name it: Z: and backslashes.
winpath() { local p="${1//\//\\}"; echo "Z:$p"; }
