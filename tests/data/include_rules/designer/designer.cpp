#include "designer/designer.h"

#include "designer/engine.h"
