#pragma once

#include "workbench/prompts.h"
// An app/ path in a comment is no include: "app/main_form.h"
