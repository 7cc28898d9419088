#include "spelling/spelling_view.h"

#include "workbench/source_editor.h"

#include <Qsci/qsciscintilla.h>
#include <QAction>
#include <QMenu>

#include <algorithm>

using spelling::VisibleWord;

namespace {
constexpr int kChunkWords = 400;

// The suggestion written the way the word was: entities kept for the characters the
// word had as entities, so a Latin-1 or ASCII page stays as it was written.
QString asWritten(const QString& written, const QString& replacement)
{
    if (!written.contains(u'&')) return replacement;
    QString out;
    for (QChar c : replacement) {
        if (c.unicode() < 0x80) {
            out.append(c);
            continue;
        }
        const QString decimal = QStringLiteral("&#%1;").arg(c.unicode());
        out.append(decimal);
    }
    // Named entities read better where the decoder knows the name the page used.
    for (qsizetype at = written.indexOf(u'&'); at >= 0; at = written.indexOf(u'&', at + 1)) {
        const auto d = spelling::DecodeEntityAt(written, at);
        if (d.length == 0 || d.text.size() != 1) continue;
        out.replace(QStringLiteral("&#%1;").arg(d.text[0].unicode()), written.mid(at, d.length));
    }
    return out;
}
}  // namespace

SpellingView::SpellingView(SourceEditor& editor, spelling::SpellChecker& checker, QObject* parent)
    : QObject(parent), editor_(editor), checker_(checker)
{
    QsciScintilla* sci = editor_.scintilla();
    sci->SendScintilla(QsciScintillaBase::SCI_INDICSETSTYLE, kIndicator, long(QsciScintillaBase::INDIC_SQUIGGLE));
    sci->SendScintilla(QsciScintillaBase::SCI_INDICSETFORE, kIndicator, long(0x0000E0));  // red (BGR)
    changed_.setSingleShot(true);
    changed_.setInterval(250);
    idle_.setSingleShot(true);
    idle_.setInterval(0);
    connect(&changed_, &QTimer::timeout, this, &SpellingView::restart);
    connect(&idle_, &QTimer::timeout, this, &SpellingView::checkChunk);
    connect(&editor_, &SourceEditor::textChanged, this, [this] {
        if (enabled_) changed_.start();
    });
}

void SpellingView::setEnabled(bool on)
{
    enabled_ = on;
    if (on) {
        restart();
        return;
    }
    changed_.stop();
    idle_.stop();
    QsciScintilla* sci = editor_.scintilla();
    sci->SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, kIndicator);
    sci->SendScintilla(QsciScintillaBase::SCI_INDICATORCLEARRANGE, 0L,
                       sci->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
}

void SpellingView::setDefaultLanguage(const QString& language)
{
    if (language == defaultLanguage_) return;
    defaultLanguage_ = language;
    if (enabled_) restart();
}

void SpellingView::recheckNow()
{
    restart();
    while (checking()) checkChunk();
}

void SpellingView::restart()
{
    words_.clear();
    order_.clear();
    pending_ = 0;
    if (editor_.highlighter() == SourceEditor::Highlighter::Html) words_ = spelling::VisibleWords(editor_.text(), defaultLanguage_);
    // The lines on screen first, then the rest in source order.
    const int first = editor_.positionFromLine(editor_.firstVisibleLine());
    const int lastLine = editor_.firstVisibleLine() + editor_.linesOnScreen() + 1;
    const int last = lastLine >= editor_.lineCount() ? editor_.length() : editor_.positionFromLine(lastLine);
    order_.reserve(words_.size());
    for (qsizetype i = 0; i < words_.size(); ++i)
        if (words_[i].start >= first && words_[i].start < last) order_.append(i);
    const qsizetype visible = order_.size();
    for (qsizetype i = 0; i < words_.size(); ++i)
        if (!(words_[i].start >= first && words_[i].start < last)) order_.append(i);
    Q_UNUSED(visible);
    // Old underlines go: a word changed since may be correct now.
    QsciScintilla* sci = editor_.scintilla();
    sci->SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, kIndicator);
    sci->SendScintilla(QsciScintillaBase::SCI_INDICATORCLEARRANGE, 0L,
                       sci->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
    if (enabled_) checkChunk();
}

bool SpellingView::wrong(const VisibleWord& word)
{
    if (checker_.dictionaryMissing(word.language)) {
        if (!reported_.contains(word.language)) {
            reported_.insert(word.language);
            emit dictionaryMissing(word.language, spelling::DictionaryPackage(word.language));
        }
        return false;
    }
    return !checker_.isCorrect(word.text, word.language);
}

void SpellingView::underline(const VisibleWord& word, bool on)
{
    QsciScintilla* sci = editor_.scintilla();
    const int from = editor_.toBytePos(int(word.start));
    const int to = editor_.toBytePos(int(word.end));
    sci->SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, kIndicator);
    sci->SendScintilla(on ? QsciScintillaBase::SCI_INDICATORFILLRANGE : QsciScintillaBase::SCI_INDICATORCLEARRANGE,
                       long(from), long(to - from));
}

void SpellingView::checkChunk()
{
    const qsizetype stop = std::min(order_.size(), pending_ + kChunkWords);
    for (; pending_ < stop; ++pending_) {
        const VisibleWord& w = words_[order_[pending_]];
        if (wrong(w)) underline(w, true);
    }
    if (pending_ < order_.size() && enabled_) idle_.start();
}

int SpellingView::misspeltAt(int position)
{
    if (words_.isEmpty() || !enabled_) {
        // Stepping with F7 works with the underlining off as well.
        words_ = spelling::VisibleWords(editor_.text(), defaultLanguage_);
    }
    for (qsizetype i = 0; i < words_.size(); ++i)
        if (position >= words_[i].start && position <= words_[i].end) return wrong(words_[i]) ? int(i) : -1;
    return -1;
}

bool SpellingView::selectNextMisspelt()
{
    const auto words = spelling::VisibleWords(editor_.text(), defaultLanguage_);
    const int caret = editor_.selLength() > 0 ? editor_.selStart() + editor_.selLength() : editor_.caretPosition();
    for (int pass = 0; pass < 2; ++pass)  // after the caret, then from the top
        for (const VisibleWord& w : words) {
            if ((pass == 0 && w.start < caret) || (pass == 1 && w.start >= caret)) continue;
            if (wrong(w)) {
                editor_.setSelection(int(w.start), int(w.end - w.start));
                editor_.ensureCaretVisible();
                return true;
            }
        }
    return false;
}

bool SpellingView::addMenuItems(QMenu& menu, const QPoint& pos, const QString& addCaption, const QString& ignoreCaption)
{
    QsciScintilla* sci = editor_.scintilla();
    const long byte = sci->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMPOINTCLOSE, long(pos.x()), long(pos.y()));
    if (byte < 0) return false;
    words_ = spelling::VisibleWords(editor_.text(), defaultLanguage_);
    const int index = misspeltAt(editor_.fromBytePos(int(byte)));
    if (index < 0) return false;
    const VisibleWord word = words_[index];
    QAction* before = menu.actions().isEmpty() ? nullptr : menu.actions().first();
    for (const QString& s : checker_.suggestions(word.text, word.language, 8)) {
        auto* a = new QAction(s, &menu);
        QFont f = a->font();
        f.setBold(true);
        a->setFont(f);
        connect(a, &QAction::triggered, this, [this, word, s] { replaceWord(word, s); });
        menu.insertAction(before, a);
    }
    auto* add = new QAction(addCaption, &menu);
    add->setObjectName(QStringLiteral("SpellAddWord"));
    connect(add, &QAction::triggered, this, [this, word] {
        checker_.addToDictionary(word.text);
        restart();
    });
    menu.insertAction(before, add);
    auto* ignore = new QAction(ignoreCaption, &menu);
    ignore->setObjectName(QStringLiteral("SpellIgnoreWord"));
    connect(ignore, &QAction::triggered, this, [this, word] {
        checker_.ignore(word.text);
        restart();
    });
    menu.insertAction(before, ignore);
    if (before) menu.insertSeparator(before);
    return true;
}

void SpellingView::replaceWord(const VisibleWord& word, const QString& replacement)
{
    const QString written = editor_.text().mid(word.start, word.end - word.start);
    SourceEditor::UndoGroup group(editor_);
    editor_.setSelection(int(word.start), int(word.end - word.start));
    editor_.setSelText(asWritten(written, replacement));
}
