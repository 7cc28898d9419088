#pragma once

#include <functional>

class TMainForm;

// Each folder's handlers live in a controller object that registers itself here;
// the main window creates every registered controller once, after its own widgets
// and actions exist. A controller connects to the actions it serves with
// TMainForm::connectAction, which also enables them.
namespace ControllerRegistry {

using Factory = std::function<void(TMainForm&)>;

// Lower order runs first. Returns true so it can initialise a static.
bool add(int order, Factory factory);
void createAll(TMainForm& form);

}  // namespace ControllerRegistry

// In one .cpp file of the controller: TAVRINO_REGISTER_CONTROLLER(50, [](TMainForm& f) { new FormatCommands(f); });
#define TAVRINO_REGISTER_CONTROLLER_CAT2(a, b) a##b
#define TAVRINO_REGISTER_CONTROLLER_CAT(a, b) TAVRINO_REGISTER_CONTROLLER_CAT2(a, b)
#define TAVRINO_REGISTER_CONTROLLER(order, ...)                                              \
    namespace {                                                                            \
    const bool TAVRINO_REGISTER_CONTROLLER_CAT(controllerRegistered_, __LINE__) =          \
        ControllerRegistry::add(order, __VA_ARGS__);                                       \
    }
