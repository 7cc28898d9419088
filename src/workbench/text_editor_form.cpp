/*
 * A dialog with a plain text box under a toolbar of twelve buttons, for viewing and editing text
 * taken from the clipboard or a file. The constructor builds the widgets and wires each button
 * either straight to an edit call of the text box or to a ToolButtonNClick handler. FormShow runs
 * on each showing the program starts: it sets the button captions from kHints in the current
 * language, loads the clipboard text and flips the word wrap. Open and Save share CurrentFile and
 * format_, so a save writes with the encoding and line break of the last file opened.
 * showOwnTextEditor keeps one instance per slot and refreshes its language before each exec.
 */
#include "workbench/text_editor_form.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QIcon>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "workbench/app_context.h"
#include "workbench/prompts.h"
#include "i18n/messages.h"

namespace {

// Pairs a button's object name with its caption in both languages. FormShow finds the button by
// that name, so an entry whose name matches no button is skipped.
struct Hint {
    const char* button;
    const char* german;
    const char* english;
};

// The captions are UTF-8 literals, read with QString::fromUtf8. Lookup is by name, so this order
// need not follow the toolbar order.
constexpr Hint kHints[] = {
    {"ToolButton1", "Neu", "New"},
    {"ToolButton2", "Datei öffen", "Open file"},
    {"ToolButton3", "Speichern", "Save"},
    {"ToolButton14", "Alles auswählen", "Select all"},
    {"ToolButton6", "Kopieren", "Copy"},
    {"ToolButton5", "Einfügen", "Paste"},
    {"ToolButton7", "Ausschneiden", "Cut"},
    {"ToolButton4", "Rückgängig", "Undo"},
    {"ToolButton10", "Löschen", "Delete"},
    {"ToolButton12", "Gesamten Text kopieren", "Copy entire text"},
    {"ToolButton13", "Zeilenbegrenzung an/aus", "WordWrap on/off"},
    {"ToolButton11", "Schliessen", "Exit"},
};

const QString kCaption = QStringLiteral("Simple text");
constexpr int kTextHelpTopic = 70;

}  // namespace

// The widgets are created through named<> under the object names that FormShow's findChild lookup
// relies on.
TFormText::TFormText(Prompts& prompts, QWidget* parent) : DialogBase(parent, kTextHelpTopic), prompts_(prompts)
{
    setObjectName(QStringLiteral("TFormText"));
    setWindowTitle(kCaption);
    setModal(false);
    resize(640, 480);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = named<QToolBar>(QStringLiteral("ToolBar1"), this);
    layout->addWidget(bar);
    Memo = named<QPlainTextEdit>(QStringLiteral("Memo"), this);
    Memo->setFont(QFont(QStringLiteral("Arial"), 10));
    layout->addWidget(Memo);
    // As designed: word wrap on, both scroll bars.
    Memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // Stores the new button in the member passed by reference, which fills the ToolButtonN fields.
    // Passing this as the connection context ties each handler to the form's lifetime.
    auto add = [&](QToolButton*& button, const char* name, const char* icon, auto handler) {
        button = addButton(name, icon);
        bar->addWidget(button);
        connect(button, &QToolButton::clicked, this, handler);
    };
    add(ToolButton1, "ToolButton1", "document-new", [this] { ToolButton1Click(); });
    add(ToolButton2, "ToolButton2", "document-open", [this] { ToolButton2Click(); });
    add(ToolButton3, "ToolButton3", "document-save", [this] { ToolButton3Click(); });
    add(ToolButton14, "ToolButton14", "edit-select-all", [this] { Memo->selectAll(); });
    add(ToolButton6, "ToolButton6", "edit-copy", [this] { Memo->copy(); });
    add(ToolButton5, "ToolButton5", "edit-paste", [this] { Memo->paste(); });
    add(ToolButton7, "ToolButton7", "edit-cut", [this] { Memo->cut(); });
    add(ToolButton4, "ToolButton4", "edit-undo", [this] { Memo->undo(); });
    // textCursor() returns a copy, but it still edits the same document, so the selection is
    // removed. With no selection nothing changes.
    add(ToolButton10, "ToolButton10", "edit-delete", [this] { Memo->textCursor().removeSelectedText(); });
    add(ToolButton12, "ToolButton12", "edit-copy", [this] { ToolButton12Click(); });
    add(ToolButton13, "ToolButton13", "format-justify-fill", [this] { ToolButton13Click(); });
    add(ToolButton11, "ToolButton11", "application-exit", [this] { close(); });
}

QToolButton* TFormText::addButton(const char* name, const char* icon)
{
    auto* button = named<QToolButton>(QLatin1String(name), this);
    button->setIcon(QIcon::fromTheme(QLatin1String(icon)));
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

// Any mode other than NoWrap counts as wrapping; this class only ever sets WidgetWidth or NoWrap.
bool TFormText::wordWrap() const
{
    return Memo->lineWrapMode() != QPlainTextEdit::NoWrap;
}

// The vertical bar stays on in both modes. The horizontal bar is hidden only while wrapping,
// because wrapped lines do not scroll sideways.
void TFormText::setWordWrap(bool on)
{
    Memo->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
}

void TFormText::showEvent(QShowEvent* event)
{
    // Filled after the dialog appears, and only when the program shows it.
    QDialog::showEvent(event);
    // spontaneous() is true for shows that come from the window system, such as restoring a
    // minimized window. Those shows keep the current text instead of reloading the clipboard.
    if (!event->spontaneous()) FormShow();
}

void TFormText::FormShow()
{
    // Captions are set here rather than in the constructor, so an AppLanguage changed between
    // showings takes effect.
    const bool english = isEnglish(AppLanguage);
    for (const Hint& hint : kHints) {
        if (auto* button = findChild<QToolButton*>(QLatin1String(hint.button))) {
            const QString text = QString::fromUtf8(english ? hint.english : hint.german);
            button->setToolTip(text);
            button->setText(text);
        }
    }
    Memo->clear();
    CurrentFile.clear();
    // Resetting format_ means a save of the clipboard text uses the default format, not that of a
    // file opened in an earlier showing.
    format_ = TextFileFormat();
    Memo->setPlainText(QApplication::clipboard()->text());
    // This toggles rather than sets. The constructor turns wrap on, so the first showing leaves it
    // off, the second turns it on, and so on.
    ToolButton13Click();
}

void TFormText::ToolButton1Click()
{
    // Only the text is cleared. CurrentFile and format_ stay, so a later Save proposes the
    // previous file and writes in its format.
    Memo->clear();
}

void TFormText::ToolButton2Click()
{
    Prompts::FileRequest request;
    request.caption = isEnglish(AppLanguage) ? QStringLiteral("Open file") : QStringLiteral("Datei öffnen");
    request.fileName = CurrentFile;
    const QString chosen = prompts_.openFile(request);
    // An empty name means the dialog was cancelled, and nothing changes.
    if (chosen.isEmpty()) return;
    // The name is taken before reading, so after a failed read a later Save still proposes it.
    CurrentFile = chosen;
    const std::optional<DecodedText> file = readTextFile(chosen);
    if (!file) {
        prompts_.message(messageText(MsgCannotOpen, AppLanguage) + chosen, kCaption, Prompts::Icon::Error,
                         Prompts::Buttons::Ok);
        return;
    }
    // The file's encoding and line break are kept for the next Save.
    format_ = file->format;
    Memo->setPlainText(file->text);
}

void TFormText::ToolButton3Click()
{
    Prompts::FileRequest request;
    request.caption = isEnglish(AppLanguage) ? QStringLiteral("Save") : QStringLiteral("Speichern");
    // Folder and name are split so the save dialog opens in the current file's folder. With no
    // current file, both are empty.
    request.folder = CurrentFile.isEmpty() ? QString() : QFileInfo(CurrentFile).absolutePath();
    request.fileName = CurrentFile.isEmpty() ? QString() : QFileInfo(CurrentFile).fileName();
    const QString chosen = prompts_.saveFile(request);
    if (chosen.isEmpty()) return;
    CurrentFile = chosen;
    // The text box holds LF breaks; the file gets its own style (CR LF for new text).
    QString text = Memo->toPlainText();
    // Example: with CR LF, "a\nb" becomes "a\r\nb". With LF, the text is written unchanged.
    if (format_.lineBreak != LineBreak::Lf) text.replace(QLatin1Char('\n'), lineBreakText(format_.lineBreak));
    // On failure only a message is shown; CurrentFile already holds the new name.
    if (!writeTextFile(chosen, text, format_)) {
        prompts_.message(messageText(MsgCannotSave, AppLanguage) + chosen, kCaption, Prompts::Icon::Error,
                         Prompts::Buttons::Ok);
    }
}

void TFormText::ToolButton12Click()
{
    Memo->selectAll();
    Memo->copy();
}

void TFormText::ToolButton13Click()
{
    setWordWrap(!wordWrap());
}

// The dialog is made once per slot, with owner as its parent, so it is reused and freed along with
// the owner. AppLanguage is set before exec, so the FormShow that runs during the showing uses the
// current language.
void showOwnTextEditor(AppContext& context, QWidget* owner, TFormText*& slot)
{
    if (!slot) {
        slot = new TFormText(context.prompts(), owner);
        connectHelp(slot, context);
    }
    slot->AppLanguage = context.UiLanguage;
    slot->exec();
}
