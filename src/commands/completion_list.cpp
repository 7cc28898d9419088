#include "commands/completion_list.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTimer>

#include <Qsci/qsciscintilla.h>

#include "workbench/controllers.h"
#include "workbench/workbench.h"
#include "workbench/source_editor.h"
#include "commands/search_text.h"

void createCompletionList(Workbench& f)
{
    auto* list = new TCompletionList(f.editor());
    list->setObjectName(QStringLiteral("SynCompletionProposal1"));
}

namespace {

bool endsWord(QChar c)
{
    switch (c.unicode()) {
    case '(': case ')': case '[': case ']': case '.': case ' ': case '\t': case '\r': case '\n':
        return true;
    default:
        return false;
    }
}

// Ctrl+Space on the editor opens the list.
class CtrlSpaceFilter : public QObject {
public:
    CtrlSpaceFilter(TCompletionList* list, QObject* parent) : QObject(parent), list_(list) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Space && (key->modifiers() & Qt::ControlModifier)) {
                list_->showList();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TCompletionList* list_;
};

// Scintilla's list window has no title bar: a strip with the list's title rides on its
// top edge while it is shown. A list that opens under the caret's line moves down by the
// strip's height, so that the line being typed stays in sight.
class ListTitle : public QLabel {
public:
    explicit ListTitle(QWidget* owner) : QLabel(QStringLiteral("Html"), owner, Qt::ToolTip | Qt::FramelessWindowHint)
    {
        setObjectName(QStringLiteral("CompletionTitle"));
        setStyleSheet(QStringLiteral("QLabel { background: palette(highlight); color: palette(highlighted-text);"
                                     " font-weight: bold; padding: 1px 4px; }"));
    }
    // The list was just shown under or over the caret's line, whose bottom edge is
    // caretBottom (screen coordinates): place the title on it and follow it from now on.
    void follow(QWidget* list, int caretBottom)
    {
        caretBottom_ = caretBottom;
        if (list_ != list) {
            list_ = list;
            list->installEventFilter(this);
        }
        place();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == list_) {
            switch (event->type()) {
            case QEvent::Show:
            case QEvent::Move:
            case QEvent::Resize:
                place();
                break;
            case QEvent::Hide:
                hide();
                break;
            default:
                break;
            }
        }
        return QLabel::eventFilter(watched, event);
    }

private:
    void place()
    {
        if (!list_ || !list_->isVisible()) return;
        const QRect frame = list_->frameGeometry();
        setFixedWidth(frame.width());
        adjustSize();
        if (frame.top() >= caretBottom_ && frame.top() < caretBottom_ + height()) {
            list_->move(frame.left(), caretBottom_ + height());  // its Move event comes back here
            return;
        }
        move(frame.left(), frame.top() - height());
        show();
        raise();
    }

    QPointer<QWidget> list_;
    int caretBottom_ = 0;
};

}  // namespace

TCompletionList::TCompletionList(SourceEditor* editor)
    : QObject(editor), editor_(editor), timer_(new QTimer(this))
{
    timer_->setSingleShot(true);
    timer_->setInterval(kDelayMs);
    connect(timer_, &QTimer::timeout, this, [this] {
        if (typedWord().text.startsWith(QLatin1Char('<'))) showList();
    });
    QsciScintilla* sci = editor_->scintilla();
    connect(sci, &QsciScintillaBase::SCN_CHARADDED, this, &TCompletionList::charAdded);
    connect(sci, &QsciScintilla::userListActivated, this, [this](int id, const QString& item) {
        if (id == kListId) complete(item);
    });
    connect(editor_, &SourceEditor::completionRequested, this, [this] { showList(); });
    sci->installEventFilter(new CtrlSpaceFilter(this, this));
}

TCompletionList::Word TCompletionList::typedWord() const
{
    const int caret = editor_->caretPosition();
    const int line = editor_->lineFromPosition(caret);
    const int lineStart = editor_->positionFromLine(line);
    const QString before = editor_->lineText(line).left(caret - lineStart);
    int i = int(before.size());
    while (i > 0 && !endsWord(before.at(i - 1))) --i;
    QString word = before.mid(i);
    // A word that holds a "<" starts at its last one: "<b>x<" is the word "<".
    const int lt = int(word.lastIndexOf(QLatin1Char('<')));
    if (lt > 0) {
        word = word.mid(lt);
        i += lt;
    }
    return {lineStart + i, word};
}

QStringList TCompletionList::matchingItems(const QString& word)
{
    QStringList out;
    for (const CompletionItem& item : CompletionItems())
        if (item.item.startsWith(word, Qt::CaseInsensitive)) out.append(item.item);
    return out;
}

bool TCompletionList::showList()
{
    timer_->stop();
    QsciScintilla* sci = editor_->scintilla();
    const QStringList items = matchingItems(typedWord().text);
    if (items.isEmpty()) {
        if (sci->isListActive()) sci->cancelList();
        return false;
    }
    // The items keep their order on screen; Scintilla sorts its own copy for typing.
    sci->SendScintilla(QsciScintillaBase::SCI_AUTOCSETORDER, 2L /* SC_ORDER_CUSTOM */);
    sci->SendScintilla(QsciScintillaBase::SCI_AUTOCSETIGNORECASE, 1L);
    // Scintilla matches only what is typed after the list opened ("b", not "<b") and
    // would close the list at once; the list is narrowed here instead (charAdded).
    sci->SendScintilla(QsciScintillaBase::SCI_AUTOCSETAUTOHIDE, 0L);
    sci->showUserList(kListId, items);
    // Scintilla makes a new list window for each showing; the old one may not be gone yet.
    QListWidget* list = nullptr;
    for (QListWidget* candidate : sci->findChildren<QListWidget*>())
        if (candidate->isVisible()) list = candidate;
    if (list) {
        const long caret = sci->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
        const int line = int(sci->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, caret));
        const int top = int(sci->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, caret));
        const int lineHeight = int(sci->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, line));
        if (!title_) title_ = new ListTitle(editor_);
        static_cast<ListTitle*>(title_)->follow(list, sci->viewport()->mapToGlobal(QPoint(0, top + lineHeight)).y());
    }
    return true;
}

void TCompletionList::complete(const QString& item)
{
    QString insert;
    for (const CompletionItem& c : CompletionItems()) {
        if (c.item == item) {
            insert = c.insert;
            break;
        }
    }
    if (insert.isEmpty()) return;
    const Word word = typedWord();
    editor_->setSelection(word.start, editor_->caretPosition() - word.start);
    editor_->setSelText(insert);
}

void TCompletionList::charAdded(int ch)
{
    if (ch == '<') {
        timer_->start();
        return;
    }
    QsciScintilla* sci = editor_->scintilla();
    if (!sci->isListActive()) return;
    // The list narrows as the word grows; a character that ends the word closes it.
    if (ch < 128 && endsWord(QChar(ch))) {
        sci->cancelList();
        return;
    }
    QTimer::singleShot(0, this, [this] {
        if (editor_->scintilla()->isListActive()) showList();
    });
}
