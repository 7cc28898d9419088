/*
 * Converts between TColor and QColor, with -1 standing for no colour. Once per process it installs
 * a resolver that maps system colour numbers to the application palette. ColorSwatch paints a
 * colour, or a diagonal line when there is none. ColorChoice ties an edit, a swatch and a button
 * together: the button opens a colour dialog, and the chosen colour is written as HTML text and to
 * the swatch, then announced with colorChosen.
 */
#include "workbench/color_choice_widget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPushButton>

#include "workbench/prompts.h"

QColor toQColor(TColor color)
{
    // -1 becomes an invalid QColor. Any other value is resolved first, so system colours are
    // turned into RGB before being split.
    if (color == -1) return {};
    const TColor rgb = resolveColor(color);
    return QColor(colorRed(rgb), colorGreen(rgb), colorBlue(rgb));
}

TColor fromQColor(const QColor& color)
{
    // An invalid colour maps back to -1, so "none" survives a round trip.
    if (!color.isValid()) return -1;
    return rgbColor(color.red(), color.green(), color.blue());
}

void installPaletteColorResolver()
{
    // The static flag makes later calls do nothing, so the resolver is installed only once.
    static bool installed = false;
    if (installed) return;
    installed = true;
    setSystemColorResolver([](TColor systemColor) {
        // Element numbers of the desktop's colour scheme mapped to palette roles.
        const QPalette pal = QApplication::palette();
        QPalette::ColorRole role = QPalette::Window;
        // The low byte selects the element. Numbers not listed use the Window colour from the
        // active palette.
        switch (systemColor & 0xFF) {
        case 5: role = QPalette::Base; break;               // window background
        case 8: role = QPalette::Text; break;               // window text
        case 13: role = QPalette::Highlight; break;
        case 14: role = QPalette::HighlightedText; break;
        case 15: role = QPalette::Button; break;            // button face
        case 18: role = QPalette::ButtonText; break;
        // This element takes the Text colour of the disabled group instead of the active one.
        case 17: return fromQColor(pal.color(QPalette::Disabled, QPalette::Text));  // grey text
        default: break;
        }
        return fromQColor(pal.color(QPalette::Active, role));
    });
}

ColorSwatch::ColorSwatch(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setMinimumSize(24, 20);
}

void ColorSwatch::setColor(TColor color)
{
    color_ = color;
    update();
}

QSize ColorSwatch::sizeHint() const { return {32, 22}; }

void ColorSwatch::paintEvent(QPaintEvent* event)
{
    {
        // The painter lives in its own scope, so it is finished before QFrame paints the sunken
        // frame over the colour.
        QPainter p(this);
        const QRect r = contentsRect();
        // With no colour, a diagonal line in the Mid palette colour is drawn.
        if (color_ == -1) {
            p.setPen(palette().color(QPalette::Mid));
            p.drawLine(r.bottomLeft(), r.topRight());
        } else {
            p.fillRect(r, toQColor(color_));
        }
    }
    QFrame::paintEvent(event);
}

ColorChoice::ColorChoice(QWidget* parent, const QString& editName, const QString& swatchName,
                         const QString& buttonName, Prompts* prompts)
    : QObject(parent), prompts_(prompts)
{
    edit_ = new QLineEdit(parent);
    edit_->setObjectName(editName);
    swatch_ = new ColorSwatch(parent);
    swatch_->setObjectName(swatchName);
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(buttonName);
    button_ = button;
    // The layout has no parent widget, so it shows only once it is added to one.
    layout_ = new QHBoxLayout;
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->addWidget(edit_, 1);
    layout_->addWidget(swatch_);
    layout_->addWidget(button_);
    wire();
}

ColorChoice::ColorChoice(QLineEdit* edit, ColorSwatch* swatch, QAbstractButton* button, Prompts* prompts,
                         QObject* parent)
    : QObject(parent), edit_(edit), swatch_(swatch), button_(button), prompts_(prompts)
{
    wire();
}

void ColorChoice::wire()
{
    installPaletteColorResolver();
    // A new swatch starts at the button-face colour.
    if (swatch_) swatch_->setColor(kClBtnFace);
    if (button_) connect(button_, &QAbstractButton::clicked, this, &ColorChoice::chooseColor);
}

QString ColorChoice::text() const { return edit_ ? edit_->text() : QString(); }

void ColorChoice::setText(const QString& text)
{
    if (edit_) edit_->setText(text);
}

TColor ColorChoice::swatchColor() const { return swatch_ ? swatch_->color() : -1; }

void ColorChoice::setSwatchColor(TColor color)
{
    if (swatch_) swatch_->setColor(color);
}

void ColorChoice::showStep()
{
    // The swatch is reset to button face, then set from the HTML text only when the text is not
    // blank.
    setSwatchColor(kClBtnFace);
    if (!text().trimmed().isEmpty()) setSwatchColor(HTML2Color(text()));
}

void ColorChoice::setColor(TColor color)
{
    setSwatchColor(color);
    setText(Color2HTML(color));
}

void ColorChoice::setButtonText(const QString& text)
{
    if (button_) button_->setText(text);
}

void ColorChoice::chooseColor()
{
    const TColor current = swatchColor();
    // When there is no colour, the dialog starts at white.
    const QColor initial = current == -1 ? QColor(Qt::white) : toQColor(current);
    std::optional<QColor> chosen;
    // The Prompts seam is used when one was given. Otherwise QColorDialog opens directly on the
    // edit's window.
    if (prompts_) {
        chosen = prompts_->chooseColor(initial);
    } else {
        const QColor c = QColorDialog::getColor(initial, edit_ ? edit_->window() : nullptr);
        if (c.isValid()) chosen = c;
    }
    // A cancelled or invalid choice leaves the text and the swatch unchanged and emits nothing.
    if (!chosen || !chosen->isValid()) return;
    const TColor value = fromQColor(*chosen);
    setColor(value);
    emit colorChosen(value);
}
