#include "designer/design_session.h"
#include "designer/designer.h"
