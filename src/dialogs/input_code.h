#pragma once

#include <QString>
#include <QStringList>

// One form field of a chosen type.

// The eleven type names in list order (index 0 "text" ... 10 "image").
const QStringList& InputTypeNames();

enum InputTypeIndex {
    InputText = 0,
    InputHidden = 1,
    InputPassword = 2,
    InputButton = 3,
    InputRadio = 4,
    InputCheckbox = 5,
    InputFile = 6,
    InputSubmit = 7,
    InputReset = 8,
    InputTextarea = 9,
    InputImage = 10,
};

// What a type choice puts into the boxes: the default name, whether the size and
// length boxes read "Cols"/"Rows" (text area) and the length box text.
struct InputTypeDefaults {
    QString name;
    bool textareaLabels = false;
    QString length;
};
InputTypeDefaults InputDefaultsForIndex(int index);

struct InputSpec {
    QString name;      // N
    QString size;      // S (columns for a text area)
    QString length;    // L (rows for a text area)
    QString type;      // T as typed; compared lower-cased with the type names
    QString value;     // V
    QString onClick;   // C
    QString image;     // I
    bool notInput = false;  // "button": a button element with an image instead of an input
};

// The field's code, starting with "<br>"; empty when the type matches no type name.
QString InputCode(const InputSpec& in);
