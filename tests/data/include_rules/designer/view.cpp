#include <QObject>

#include "app/main_form.h"
#include "designer/engine.h"
