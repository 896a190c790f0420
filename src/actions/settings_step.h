// The wizard settings step: what the package and an earlier installation
// propose, read into the installer state when the wizard or the silent
// installation starts.
#pragma once

void RunSettingsStep();
