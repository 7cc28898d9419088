#pragma once

#include <QDialog>
#include <QGroupBox>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>

// What the program's dialogs share: a base class for showing and help, controls made
// with their object names (what the tests and the language switch find them by), rows
// of a grid, the OK/cancel row and captions in both languages.
//
// Tab order: a control made without a parent joins the dialog, and its tab chain, when
// it is put into a layout the dialog already holds; one made with a parent joins it
// when it is made. The builders keep to that, so a dialog's tab order is the order of
// its placing calls (or of its making calls, for controls made with a parent).

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class AppContext;

// ---- Showing and help --------------------------------------------------------

// FormShow() fills the controls for each showing, before the dialog appears; F1 asks
// for the dialog's help topic (none when it is 0); Escape closes the dialog unless told
// otherwise.
class DialogBase : public QDialog {
    Q_OBJECT

public:
    enum class Escape { Closes, Ignored };
    explicit DialogBase(QWidget* parent = nullptr, int helpTopic = 0, Escape escape = Escape::Closes);

    // Asks for the help topic, as F1 does (for the dialog's "?" button).
    void requestHelp() { emit helpRequested(helpTopic_); }

signals:
    void helpRequested(int topic);

protected:
    virtual void FormShow() {}
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int helpTopic_;
    Escape escape_;
};

// The dialog's help requests shown by the context's help pages.
void connectHelp(DialogBase* dialog, AppContext& context);

// The one dialog of type D of the context (see AppContext::dialog), made by make on
// first use, with its help requests shown by the context.
template <typename D, typename Context, typename Make>
D* contextDialog(Context& context, Make make);

// ---- Controls ------------------------------------------------------------------

// A control made from its constructor's arguments, with its object name.
template <typename W, typename... Args>
W* named(const QString& name, Args&&... args)
{
    W* w = new W(std::forward<Args>(args)...);
    w->setObjectName(name);
    return w;
}

// Labels, boxes and check boxes with their object names and first texts.
QLabel* namedLabel(const QString& name, const QString& text, QWidget* parent = nullptr);
QLineEdit* namedEdit(const QString& name, const QString& text = {}, QWidget* parent = nullptr);
QCheckBox* namedCheck(const QString& name, const QString& text, bool checked, QWidget* parent = nullptr);

// How a combo box takes typed text: not at all, typed text that joins the list when
// confirmed, or typed text that stays out of the list.
enum class ComboEdit { Fixed, Editable, EditableUnlisted };

// A combo box with its object name and items; the first item is current.
QComboBox* namedCombo(const QString& name, const QStringList& items, ComboEdit edit, QWidget* parent = nullptr);
// An editable combo box whose typed text stays out of the list, showing text at first.
QComboBox* namedEditCombo(const QString& name, const QStringList& items, const QString& text,
                          QWidget* parent = nullptr);

// The "?" tool button that asks for help (SpeedButton1).
QToolButton* helpButton(QWidget* parent = nullptr);

// ---- Rows --------------------------------------------------------------------

// Fills a grid row by row: a label (or a button that fills the box) in column 0 and
// its box from column 1 to the last column, or to the one before it when another widget
// (a "..." button) follows the box.
class GridRows {
public:
    GridRows(QGridLayout* grid, int columns, int firstRow = 0);

    template <typename Box>
    Box* add(QWidget* lead, Box* box, QWidget* after = nullptr)
    {
        place(lead, box, after);
        return box;
    }
    // The same with the label made here, with its object name and caption.
    template <typename Box>
    Box* add(QLabel*& label, const QString& labelName, const QString& caption, Box* box, QWidget* after = nullptr)
    {
        label = makeLabel(labelName, caption);
        return add(label, box, after);
    }
    // A label and a line edit, both made here with their object names and first texts.
    QLineEdit* addEdit(QLabel*& label, const QString& labelName, const QString& caption, const QString& editName,
                       const QString& text = {}, QWidget* after = nullptr);
    // A label and its box in column 1 alone.
    template <typename Box>
    Box* addNarrow(QWidget* lead, Box* box)
    {
        placeNarrow(lead, box);
        return box;
    }
    // One widget or layout over all columns.
    void addWide(QWidget* widget);
    void addWide(QLayout* layout);

    int row() const { return row_; }

private:
    static QLabel* makeLabel(const QString& name, const QString& caption);
    void place(QWidget* lead, QWidget* box, QWidget* after);
    void placeNarrow(QWidget* lead, QWidget* box);

    QGridLayout* grid_;
    int columns_;
    int row_;
};

// The bottom row of a dialog: [help] [left] stretch OK cancel. OK is the default button.
struct OkCancelParts {
    const char* okName = "BitBtn1";
    const char* cancelName = "BitBtn2";
    QString cancelText = QStringLiteral("Abbrechen");
    DialogBase* helpOf = nullptr;  // a "?" help button first in the row, asking this dialog's help
    QWidget* left = nullptr;       // another control left of the stretch
    QWidget* parent = nullptr;     // the buttons are made with this parent (OK, cancel, help)
    bool cancelAutoDefault = true;  // false: Enter on a focused cancel button still means OK
};
struct OkCancel {
    QPushButton* ok;
    QPushButton* cancel;
    QToolButton* help;  // null without parts.helpOf
    QHBoxLayout* row;
};
OkCancel okCancelRow(const OkCancelParts& parts = {});

// ---- Choices -------------------------------------------------------------------

// A group box of radio buttons (RadioItem0, RadioItem1, ...) with an item index; the
// first item is chosen.
class RadioGroupBox : public QGroupBox {
    Q_OBJECT

public:
    RadioGroupBox(const QString& caption, const QStringList& items, QWidget* parent = nullptr);
    int itemIndex() const;
    void setItemIndex(int index);

private:
    QButtonGroup* group_;
};

// A dialog that asks for one of a few choices: the radio buttons of RadioGroup1 above
// OK (BitBtn1) and cancel (BitBtn2), which rejects. What OK does is the caller's.
class ChoiceDialog : public DialogBase {
    Q_OBJECT

public:
    ChoiceDialog(QWidget* parent, const QString& caption, const QStringList& items);

    RadioGroupBox* RadioGroup1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
};

// ---- Captions ----------------------------------------------------------------

// A text in both languages.
struct Caption {
    const char* german;
    const char* english;
    QString text(bool inEnglish) const { return QString::fromUtf8(inEnglish ? english : german); }
};
inline constexpr Caption kCancelCaption{"Abbrechen", "Cancel"};

// Sets the caption of each control in the language: the text of labels and buttons,
// the title of group boxes, the window title of dialogs.
void setCaptions(bool english, std::initializer_list<std::pair<QWidget*, Caption>> captions);

// One hint shown on a label and on the box it names, in both languages.
struct LabelledHint {
    QLabel* label;
    QWidget* box;
    const char* german;
    const char* english;
};
void applyHints(std::initializer_list<LabelledHint> hints, bool english);

// ---- Template definitions ------------------------------------------------------

template <typename D, typename Context, typename Make>
D* contextDialog(Context& context, Make make)
{
    return &context.template dialog<D>([&] {
        D* d = make();
        connectHelp(d, context);
        return d;
    });
}
