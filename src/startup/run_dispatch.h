// The run after the setup files are unpacked: the package description, the
// language, the running-program check, the first helper program, then the
// silent installation or the wizard, and the end of the run.
#pragma once

// Never returns: the process ends with exit code 0 on every path.
[[noreturn]] void RunDispatch();
