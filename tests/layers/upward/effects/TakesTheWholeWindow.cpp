// An area reaching every control of the main window: the layer check must refuse it.
#include "shell/MainForm.h"
