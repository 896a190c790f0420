// Carries out a removal plan on this machine, step by step, and tells the
// log what became of each. Windows only.
#pragma once

#include <vector>

#include "base/text.h"
#include "uninstaller/removal_plan.h"

// What the user is told at the end: the entries that were skipped and the
// things that could not be removed, as the record or the system names them.
struct RemovalReport {
  int removed = 0;             // steps that removed something
  TextList problems;  // skipped entries and failures
};

// Runs the steps in order; each failure is told and the next step still
// runs. afterStep (may be null) is called after each step, so that a
// window can repaint.
RemovalReport ApplyRemovalPlan(const RemovalPlan& plan, void (*afterStep)());
