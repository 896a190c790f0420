#include "actions/user_tasks.h"

#include "actions/installer_state.h"

void RunUserTasks(platform::Window*) { installer.taskUndoList.clear(); }
