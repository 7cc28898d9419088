#include "app/main_form.h"
#include "workbench/workbench.h"
