#pragma once

#include <QObject>
#include <QString>

class QComboBox;
class QFontComboBox;
class Workbench;

// The toolbar's font, size and colour boxes and the span and font commands.
class FontSpanCommands : public QObject {
    Q_OBJECT

public:
    // Who started the span or font command; the boxes send only their own attribute.
    enum class Sender { Menu, ToolButtonFont1, ComboFont1, ComboBoxSize, ComboColor };

    explicit FontSpanCommands(Workbench& form);

    void Span1Click(Sender sender);
    void Font3Click(Sender sender);
    void ComboFont1Change();
    void ComboBoxSizeChange();
    void ComboColorChange();
    // Start-up: selects the wanted font in ComboFont1.
    void SelectToolbarFont(const QString& wanted);

    // A pick in the colour box; "Custom..." asks for a colour and adds it to the list.
    void comboColorActivated(int index);

    // The colour box's value: a display colour (red in the lowest byte).
    int colorValue() const;

    QFontComboBox* ComboFont1;
    QComboBox* ComboBoxSize;
    QComboBox* ComboColor;

private:
    void spanFromMenu() { Span1Click(Sender::Menu); }
    void spanFromToolbar() { Span1Click(Sender::ToolButtonFont1); }
    void fontFromMenu() { Font3Click(Sender::Menu); }
    void wrapSelection(const QString& open, const QString& close);
    void editorFontPath();
    void boxChanged(Sender sender);

    Workbench& form_;
    int lastColorIndex_ = 0;
};
