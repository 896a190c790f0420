// What the builder checks in one task line of [UserTask]: the kind, the
// fields each kind needs, the numbers among them, and which files of the
// package the task relies on.
#pragma once

#include <vector>

#include "base/text.h"

struct TaskLineCheck {
  std::vector<Text> errors;    // each one sentence about the line
  std::vector<Text> warnings;
  // The setup file the installer copies from its setup folder (kind 5, and
  // kind 9 without "%ProgDir%" in its folder); empty for none.
  Text setupFile;
  // A program file the task expects in the installation folder (the target
  // of a shortcut, the program of an association, the file kind 9 registers
  // there), relative to it; empty for none. What it is, for messages.
  Text programFile;
  Text programFileRole;
};

TaskLineCheck CheckTaskLine(const Text& line);

// True for a decimal number as the task reader takes it: blanks or tabs,
// an optional sign, digits, blanks or tabs, and nothing else.
bool IsTaskNumber(const Text& field);
