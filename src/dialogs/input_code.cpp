/*
 * Turns an InputSpec into the HTML for one form control. InputTypeNames fixes the order of the
 * type names, and InputCode's switch relies on each name's position matching the Input constants.
 * The type is looked up lower-cased but written out as given, and a type not in the list yields an
 * empty string.
 */
#include "dialogs/input_code.h"

const QStringList& InputTypeNames()
{
    // This order is the index the switch below compares with InputText, InputHidden and the rest;
    // inserting a name shifts every later type.
    static const QStringList names = {
        QStringLiteral("text"), QStringLiteral("hidden"), QStringLiteral("password"), QStringLiteral("button"),
        QStringLiteral("radio"), QStringLiteral("checkbox"), QStringLiteral("file"), QStringLiteral("submit"),
        QStringLiteral("reset"), QStringLiteral("textarea"), QStringLiteral("image")};
    return names;
}

InputTypeDefaults InputDefaultsForIndex(int index)
{
    // One default name per type up to reset, in the order of InputTypeNames: index 4 gives
    // radiobutton1 with size 50.
    static const char* const kNames[] = {"input1",       "hidden1",   "password1", "button1", "radiobutton1",
                                         "checkbox1",    "file1",     "submit1",   "reset1"};
    // Anything past reset, and any negative index such as the -1 for a name not in the list, falls
    // through to the text area defaults.
    if (index >= 0 && index <= InputReset)
        return {QString::fromLatin1(kNames[index]), false, QStringLiteral("50")};
    // Text area, image or a typed type.
    return {QStringLiteral("textarea1"), true, QStringLiteral("5")};
}

QString InputCode(const InputSpec& s)
{
    const QString q = QStringLiteral("\"");
    const QString nameType = QStringLiteral("<input name=\"") + s.name + QStringLiteral("\" type=\"") + s.type + q;
    // Example: type Hidden, name q and value x find index 1 and give <br><input name="q"
    // type="Hidden" value="x" />.
    const int index = InputTypeNames().indexOf(s.type.toLower());
    switch (index) {
    case InputText:
        // size and length become the size and maxlength attributes.
        return QStringLiteral("<br>Enter text:<br>") + nameType + QStringLiteral(" size=\"") + s.size +
               QStringLiteral("\" maxlength=\"") + s.length + QStringLiteral("\" value=\"") + s.value +
               QStringLiteral("\" />");
    case InputHidden:
        return QStringLiteral("<br>") + nameType + QStringLiteral(" value=\"") + s.value + QStringLiteral("\" />");
    case InputPassword:
        return QStringLiteral("<br>Enter password:<br>") + nameType + QStringLiteral(" size=\"") + s.size +
               QStringLiteral("\" maxlength=\"") + s.length + QStringLiteral("\" />");
    case InputFile:
        return QStringLiteral("<br>File:<br>") + nameType + QStringLiteral(" size=\"") + s.size +
               QStringLiteral("\" value=\"\" />");
    case InputSubmit:
        return QStringLiteral("<br>") + nameType + QStringLiteral(" value=\"Submit\" />");
    case InputReset:
        return QStringLiteral("<br>") + nameType + QStringLiteral(" value=\"Reset\" />");
    case InputRadio:
    case InputCheckbox:
        // The value doubles as the visible caption.
        return QStringLiteral("<br>") + nameType + QStringLiteral(" value=\"") + s.value + QStringLiteral("\" />") +
               s.value + QStringLiteral("<br>");
    case InputButton:
        // With notInput set, a button element wrapping an image is produced instead, using the
        // value as the image's alt text and CRLF line breaks.
        if (!s.notInput)
            return QStringLiteral("<br>") + nameType + QStringLiteral(" value=\"") + s.value +
                   QStringLiteral("\" onclick=\"") + s.onClick + QStringLiteral("\" />");
        return QStringLiteral("<br><button name=\"") + s.name + QStringLiteral("\" type=\"") + s.type +
               QStringLiteral("\" value=\"") + s.value + QStringLiteral("\" onclick=\"") + s.onClick +
               QStringLiteral("\">\r\n<img src=\"") + s.image + QStringLiteral("\"  alt=\"") + s.value +
               QStringLiteral("\"><br>\r\n</button><br>");
    case InputTextarea:
        // For a text area, size gives the columns and length the rows.
        return QStringLiteral("<br><textarea name=\"") + s.name + QStringLiteral("\" cols=\"") + s.size +
               QStringLiteral("\" rows=\"") + s.length + QStringLiteral("\" wrap=\"hard\">") + s.value +
               QStringLiteral("</textarea><br>");
    case InputImage:
        // An image input carries no name, only the type, the image source and a fixed alt.
        return QStringLiteral("<br><input type=\"") + s.type + QStringLiteral("\" src=\"") + s.image +
               QStringLiteral("\" alt=\"Submit\" />");
    default:
        return {};
    }
}
