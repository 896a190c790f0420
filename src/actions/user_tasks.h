// The package's own actions, listed in setup.ini [UserTask]: further
// shortcuts, file copies, registry and INI values, registered components
// and file associations. Each executed task leaves an undo line for the
// uninstaller in installer.taskUndoList.
#pragma once

namespace platform {
struct Window;
}

// Carries out the task lines in order; questions are owned by the wizard
// window, null in a silent installation.
void RunUserTasks(platform::Window* wizard);
