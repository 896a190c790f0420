# Ombrix front door.
#   make demo   set up everything, build, make an installer of the example and install it under Wine
#   make check  set up everything, build both builds and run every test
#   make fuzz   run the fuzzers for FUZZ_SECONDS each (default 600)
#   make bench  compression and decoding figures against zlib, extraction memory
#   make screenshots  pictures of the wizard's pages in docs/
# Setting up installs Debian packages when they are missing (as root).

SHELL := /bin/bash
BUILD := $(CURDIR)/build
HOST := $(BUILD)/host
WIN := $(BUILD)/win
FUZZ := $(BUILD)/fuzz
BENCH := $(BUILD)/bench
PREFIX := $(BUILD)/wine-prefix
JOBS ?= 2
FUZZ_SECONDS ?= 600
BENCH_ARGS ?=

export WINEPREFIX := $(PREFIX)
export WINEDEBUG := -all
export WINEDLLOVERRIDES := mscoree,mshtml=;winemenubuilder.exe=d

.PHONY: all setup host win fuzz-build check check-host check-win check-fuzz demo fuzz bench screenshots clean

all: host win

setup:
	@scripts/setup.sh
	@scripts/wine-prefix.sh $(PREFIX)

$(HOST)/CMakeCache.txt:
	cmake -S . -B $(HOST) -DCMAKE_BUILD_TYPE=Debug -DOMBRIX_SANITIZE=ON

$(WIN)/CMakeCache.txt:
	cmake -S . -B $(WIN) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release \
	  -DOMBRIX_WINEPREFIX=$(PREFIX) -DOMBRIX_HOST_TOOLS=$(HOST)

$(FUZZ)/CMakeCache.txt:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOMBRIX_FUZZ=ON

$(BENCH)/CMakeCache.txt:
	cmake -S . -B $(BENCH) -DCMAKE_BUILD_TYPE=Release -DOMBRIX_BENCH=ON -DOMBRIX_TESTS=OFF

host: $(HOST)/CMakeCache.txt
	cmake --build $(HOST) -j$(JOBS)

win: $(WIN)/CMakeCache.txt
	cmake --build $(WIN) -j$(JOBS)

fuzz-build: $(FUZZ)/CMakeCache.txt
	cmake --build $(FUZZ) -j$(JOBS) --target fuzzers

check: setup
	$(MAKE) --no-print-directory check-host check-win check-fuzz
	@echo "All tests passed."

check-host: host
	cd $(HOST) && ctest --output-on-failure -j$(JOBS)

# The Windows tests and the end-to-end tests run under Wine, one persistent
# wineserver for the whole run, and a virtual display for anything with windows.
check-win: host win
	xvfb-run -a -s "-screen 0 1024x768x24" scripts/wine-tests.sh $(WIN) $(JOBS)

# The fuzzers replay their seed corpora; timed fuzzing is `make fuzz`.
check-fuzz: fuzz-build
	scripts/run-fuzzers.sh $(FUZZ) 0

# The installer may show a message box, so the demo has a virtual display.
demo: setup
	$(MAKE) --no-print-directory host win
	xvfb-run -a -s "-screen 0 1024x768x24" sh -c 'scripts/wine-session.sh start; \
	  status=0; scripts/demo.sh $(HOST) $(WIN) || status=$$?; \
	  scripts/wine-session.sh stop; exit $$status'

# The wizard's pages as pictures, in Wine's virtual desktop on a virtual display.
screenshots: setup
	$(MAKE) --no-print-directory host win
	xvfb-run -a -s "-screen 0 1024x768x24" sh -c 'scripts/wine-session.sh start; \
	  status=0; scripts/screenshots.sh $(HOST) $(WIN) || status=$$?; \
	  scripts/wine-session.sh stop; exit $$status'

fuzz: setup
	$(MAKE) --no-print-directory fuzz-build
	scripts/run-fuzzers.sh $(FUZZ) $(FUZZ_SECONDS)

bench: setup $(BENCH)/CMakeCache.txt
	cmake --build $(BENCH) -j$(JOBS)
	scripts/bench.sh $(BENCH) $(BENCH_ARGS)

clean:
	rm -rf $(BUILD)
