#include "builder/program_folder.h"

#include <cstdlib>

// The C runtime keeps the program's full path from its start.
Text RunningProgramFolder() {
  const char* path = _pgmptr;
  if (!path) return Text();
  Text file(path);
  size_t separator = file.find_last_of("\\/");
  return separator == Text::npos ? Text() : file.substr(0, separator + 1);
}
