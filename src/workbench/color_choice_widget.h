#pragma once

#include <QColor>
#include <QFrame>
#include <QObject>
#include <QPointer>
#include <QString>

#include "dialogs/color_code.h"

#include <QAbstractButton>
class QHBoxLayout;
#include <QLineEdit>
class QWidget;
class Prompts;

// Conversions between the TColor of color_code.h and QColor. toQColor(-1) is an
// invalid QColor; system colours are resolved first.
QColor toQColor(TColor color);
TColor fromQColor(const QColor& color);

// Makes Color2HTML/HTML2Color resolve system colours (kClBtnFace, ...) from the
// application palette. Called by ColorChoice; harmless to call again.
void installPaletteColorResolver();

// A swatch panel that shows one TColor. -1 (no colour) shows no colour at all: the
// panel is drawn empty with a thin diagonal line.
class ColorSwatch : public QFrame {
    Q_OBJECT

public:
    explicit ColorSwatch(QWidget* parent = nullptr);
    TColor color() const { return color_; }
    void setColor(TColor color);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TColor color_ = kClBtnFace;
};

// The colour choice every dialog with a colour offers: a colour text box holding the
// code (its text goes into the generated HTML unchanged), a swatch showing the
// colour and a button that opens the colour dialog.
//
// Use it in one of two ways:
//   1. Let it make the three controls, named as the dialog names them, and put its
//      layout() into the dialog's layout:
//        auto* c = new ColorChoice(this, "EditFarbe", "Panel2", "Button2", &prompts);
//        grid->addLayout(c->layout(), row, 1);
//   2. Bind controls the dialog made itself (the swatch must be a ColorSwatch):
//        auto* c = new ColorChoice(EditColor, Panel1, Button1, &prompts, this);
// Either way the controls keep their object names, so tests find them with findChild.
//
// Behaviour:
//   - button click: the colour dialog (Prompts::chooseColor, or QColorDialog when no
//     Prompts was given) starts at the swatch colour; on OK the swatch takes the colour
//     and the text box Color2HTML of it, and colorChosen() is emitted; Cancel changes
//     nothing.
//   - showStep(): what a dialog's show step does for each choice: swatch to
//     kClBtnFace, then, when the trimmed text is not empty, swatch to HTML2Color of
//     the text (-1 included). Call it from the dialog's FormShow.
//   - Typing in the text box does not change the swatch until the next showStep().
class ColorChoice : public QObject {
    Q_OBJECT

public:
    ColorChoice(QWidget* parent, const QString& editName, const QString& swatchName,
                const QString& buttonName, Prompts* prompts = nullptr);
    ColorChoice(QLineEdit* edit, ColorSwatch* swatch, QAbstractButton* button, Prompts* prompts,
                QObject* parent);

    QLineEdit* edit() const { return edit_; }
    ColorSwatch* swatch() const { return swatch_; }
    QAbstractButton* button() const { return button_; }
    // The horizontal layout holding the three controls (only for controls it made; null otherwise).
    QHBoxLayout* layout() const { return layout_; }

    // The colour text box's text, unchanged.
    QString text() const;
    void setText(const QString& text);
    TColor swatchColor() const;
    void setSwatchColor(TColor color);
    void showStep();
    // Sets the text to Color2HTML(color) and the swatch to color.
    void setColor(TColor color);
    // Caption of the button (the dialogs word it by language).
    void setButtonText(const QString& text);
    void setPrompts(Prompts* prompts) { prompts_ = prompts; }

    // The button's action, callable from tests and from the dialog.
    void chooseColor();

signals:
    void colorChosen(TColor color);

private:
    void wire();

    QPointer<QLineEdit> edit_;
    QPointer<ColorSwatch> swatch_;
    QPointer<QAbstractButton> button_;
    QHBoxLayout* layout_ = nullptr;
    Prompts* prompts_ = nullptr;
};
