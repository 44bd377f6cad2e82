// The unload page's actions: a task created, the results listed, an archive downloaded.
#include "info/unload_tasks_page.h"

void UnloadTasksPage::sbNewTaskClick() { }

void UnloadTasksPage::sbAllTaskClick() { }

void UnloadTasksPage::sbGetTaskClick() { }
