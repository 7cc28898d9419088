#include "commands/completion_list.h"

#include <QEvent>
#include <QKeyEvent>
#include <QTimer>

#include <Qsci/qsciscintilla.h>

#include "app/controllers.h"
#include "app/workbench.h"
#include "app/source_editor.h"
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
