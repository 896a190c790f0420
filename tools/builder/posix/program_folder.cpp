/*
 * Finds the running program's folder by reading the /proc/self/exe link and keeping everything up
 * to its last slash.
 */
#include "builder/program_folder.h"

#include <climits>
#include <unistd.h>

Text RunningProgramFolder() {
  char path[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return Text();
  Text file(path, size_t(length));
  size_t slash = file.rfind('/');
  return slash == Text::npos ? Text() : file.substr(0, slash + 1);
}
