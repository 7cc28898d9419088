# Colour codes shared by every dialog with a colour choice and by the colour commands.
tavrino_core_library(NAME dialogs_colors DEPENDS i18n SOURCES color_code.cpp)
