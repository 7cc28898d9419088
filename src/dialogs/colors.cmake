# Colour codes shared by every dialog with a colour choice and by the colour commands.
tavrino_core_library(NAME dialogs_colors DEPENDS i18n SOURCES color_code.cpp)
# The colour choice group (text box, swatch, button) the dialogs share.
tavrino_ui_sources(color_choice_widget.h color_choice_widget.cpp)
