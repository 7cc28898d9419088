# The simple text editor window TFormText.
tavrino_ui_sources(
    text_editor_form.cpp
    text_editor_form.h)
