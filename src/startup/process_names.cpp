/*
 * Matches a process's executable against the program's file name, using only the file-name part
 * and upper-casing both byte by byte.
 */
#include "startup/process_names.h"

Text UpperCaseForProcessList(const Text& text) {
  Text upper = text;
  for (char& c : upper) {
    unsigned char byte = static_cast<unsigned char>(c);
    if ((byte >= 'a' && byte <= 'z') || byte >= 0xE0) c = char(byte - 0x20);
  }
  return upper;
}

Text ProcessFileNamePart(const Text& exeFile) {
  size_t separator = exeFile.find_last_of("\\/");
  Text name = separator == Text::npos ? exeFile : exeFile.substr(separator + 1);
  // A quoted executable leaves its closing quote behind the last backslash; cutting there turns
  // "C:\A\v.exe" in quotes into v.exe.
  size_t quote = name.find('"');
  if (quote != Text::npos) name.resize(quote);
  return name;
}

bool ProcessNameMatches(const Text& exeFile, const Text& programFileName) {
  if (programFileName.empty()) return false;  // an empty name never matches, not even an empty one
  return UpperCaseForProcessList(ProcessFileNamePart(exeFile)) == UpperCaseForProcessList(programFileName);
}
