/*
 * Underlines misspelt words in the Editor view's HTML source with a Scintilla squiggle indicator
 * and provides the spelling commands for that view. restart() creates a VisibleTextScanner over
 * the editor's text. checkSlice() then scans and checks in slices of about 8 ms, driven by a
 * zero-interval timer; it checks the runs on screen first and at the end keeps the runs and
 * reports the page's languages. Edits arrive as SCN_MODIFIED notices and are queued.
 * processEdits() shifts the kept runs and rechecks only the touched ones, or falls back to a full
 * reading 250 ms later when an edit may change the markup. Positions are UTF-16 indexes; bytePos()
 * turns them into Scintilla byte offsets.
 */
#include "spelling/spelling_view.h"

#include "workbench/source_editor.h"

#include <Qsci/qsciscintilla.h>
#include <QAction>
#include <QElapsedTimer>
#include <QMenu>

#include <algorithm>
#include <cstdlib>
#include <limits>

using spelling::TextRun;
using spelling::VisibleWord;

namespace {
constexpr qsizetype kScanChars = 256 * 1024;  // read per slice of the first reading
constexpr int kSliceMs = 8;                    // work per idle turn, so typing stays smooth
constexpr qsizetype kLongRun = 4096;           // longer runs are rechecked by changed lines only
constexpr int kLargeEdit = 64 * 1024;          // larger edits are read again as a whole

// The suggestion written the way the word was: entities kept for the characters the
// word had as entities, so a Latin-1 or ASCII page stays as it was written.
QString asWritten(const QString& written, const QString& replacement)
{
    // Text with no entity at all is returned unchanged.
    if (!written.contains(u'&')) return replacement;
    QString out;
    for (QChar c : replacement) {
        // ASCII is kept as is and every other character is written as a decimal entity, so "ü"
        // becomes "&#252;".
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
        // If the page wrote "&uuml;" and the decoder reads it as one character, the "&#252;" built
        // above is swapped back to "&uuml;".
        out.replace(QStringLiteral("&#%1;").arg(d.text[0].unicode()), written.mid(at, d.length));
    }
    return out;
}

// The editor's text for the scanner, piece by piece, whole characters only: a copy of a
// long page's whole text would double the memory the open page takes.
spelling::VisibleTextScanner::Source editorPieces(QsciScintilla* sci)
{
    // The lambda keeps its byte offset at between calls. Each call returns the next piece of about
    // chars bytes, and an empty string at the end.
    return [sci, at = 0L](qsizetype chars) mutable -> QString {
        const long length = sci->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
        if (at >= length) return {};
        long to = std::min(length, at + long(chars));
        while (to < length && (uchar(sci->SendScintilla(QsciScintillaBase::SCI_GETCHARAT, to)) & 0xC0) == 0x80) ++to;
        const auto* data = reinterpret_cast<const char*>(
            sci->SendScintilla(QsciScintillaBase::SCI_GETRANGEPOINTER, at, to - at));
        const QString piece = QString::fromUtf8(data, to - at);
        at = to;
        return piece;
    };
}

// Angle brackets can open or close tags, so such an edit may change which text is visible.
bool hasAngle(QStringView s) { return s.contains(u'<') || s.contains(u'>'); }
// A quote may end an attribute value, which shifts what counts as attribute text.
bool hasQuote(QStringView s) { return s.contains(u'"') || s.contains(u'\''); }

}  // namespace

SpellingView::SpellingView(SourceEditor& editor, spelling::SpellChecker& checker, QObject* parent)
    : QObject(parent), editor_(editor), checker_(checker)
{
    QsciScintilla* sci = editor_.scintilla();
    // One indicator number is used for every underline, so clearing it never touches other
    // indicators.
    sci->SendScintilla(QsciScintillaBase::SCI_INDICSETSTYLE, kIndicator, long(QsciScintillaBase::INDIC_SQUIGGLE));
    sci->SendScintilla(QsciScintillaBase::SCI_INDICSETFORE, kIndicator, long(0x0000E0));  // red (BGR)
    // changed_ waits 250 ms so a burst of changes leads to a single full reading.
    changed_.setSingleShot(true);
    changed_.setInterval(250);
    // idle_ runs the next slice once pending events are handled; edited_ collects a burst of
    // modification notices into one processEdits call.
    idle_.setSingleShot(true);
    idle_.setInterval(0);
    edited_.setSingleShot(true);
    edited_.setInterval(0);
    connect(&changed_, &QTimer::timeout, this, &SpellingView::restart);
    connect(&idle_, &QTimer::timeout, this, &SpellingView::checkSlice);
    connect(&edited_, &QTimer::timeout, this, &SpellingView::processEdits);
    // A loaded file arrives without change notices, with textChanged alone.
    connect(&editor_, &SourceEditor::textChanged, this, [this] {
        // With no modification notices queued, processEdits takes sawChange_ alone as a reason to
        // read everything again.
        if (!enabled_) return;
        sawChange_ = true;
        edited_.start();
    });
    connect(sci, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int pos, int type, const char* text, int length, int, int, int, int, int, int) {
                modified(pos, type, text, length);
            });
}

void SpellingView::setEnabled(bool on)
{
    enabled_ = on;
    if (on) {
        restart();
        return;
    }
    // Turning off stops all timers, drops every run and removes every underline.
    changed_.stop();
    idle_.stop();
    edited_.stop();
    edits_.clear();
    scanner_.reset();
    unchecked_.clear();
    runs_.clear();
    runsCurrent_ = false;
    clearFrom(0);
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
    while (checking()) checkSlice();
}

// ---- The first reading, in slices -------------------------------------------

void SpellingView::restart()
{
    changed_.stop();
    idle_.stop();
    edited_.stop();
    edits_.clear();
    sawChange_ = false;
    runs_.clear();
    scanned_.clear();
    unchecked_.clear();
    scanner_.reset();
    runsCurrent_ = false;
    clearedTo_ = 0;
    if (!enabled_) return;
    // Only text under the HTML highlighter is checked; any other text just loses its underlines.
    if (editor_.highlighter() != SourceEditor::Highlighter::Html) {
        clearFrom(0);
        return;
    }
    scanner_ = std::make_unique<spelling::VisibleTextScanner>(editorPieces(editor_.scintilla()), defaultLanguage_);
    // The first slice runs immediately instead of waiting for the timer.
    checkSlice();
}

void SpellingView::checkSlice()
{
    QElapsedTimer clock;
    clock.start();
    const int firstLine = editor_.firstVisibleLine();
    // One more line is counted so that a partly shown last line counts as on screen.
    const int lastLine = firstLine + editor_.linesOnScreen() + 1;
    const qsizetype shownFrom = editor_.positionFromLine(firstLine);
    // Past the last line: no run starts there (the text's length is slow to count).
    const qsizetype shownTo = lastLine >= editor_.lineCount() ? std::numeric_limits<qsizetype>::max() : editor_.positionFromLine(lastLine);
    // Setting the entry to -1 marks it done, so the later loops skip it.
    auto checkRun = [this](qsizetype& index) {
        const TextRun& r = scanned_[index];
        checkRange(r.start, r.end, r.language());
        index = -1;
    };
    do {
        if (scanner_) {
            const qsizetype before = scanned_.size();
            const bool more = scanner_->scan(kScanChars, scanned_);
            for (qsizetype k = before; k < scanned_.size(); ++k) {
                // Underlines between runs belong to text that is no longer visible text.
                if (scanned_[k].start > clearedTo_) clearRange(clearedTo_, scanned_[k].start);
                clearedTo_ = std::max(clearedTo_, scanned_[k].end);
                unchecked_.push_back(k);
            }
            if (!more) {
                // Once the scanner is finished, underlines after the last run are cleared too.
                clearFrom(clearedTo_);
                scanner_.reset();
            }
        }
        // The runs on screen first, then the others in source order.
        for (qsizetype& index : unchecked_) {
            if (index < 0) continue;
            // unchecked_ is in source order, so once runs start below the screen none further down
            // can be on screen.
            if (scanned_[index].start >= shownTo) break;
            if (scanned_[index].end > shownFrom) checkRun(index);
        }
        qsizetype done = 0;
        for (qsizetype& index : unchecked_) {
            if (index >= 0) checkRun(index);
            ++done;
            // The clock is read only every 16 entries to keep its cost low.
            if ((done & 15) == 0 && clock.elapsed() >= kSliceMs) break;
        }
        // Every visited entry is dropped, including those already marked -1 by the on-screen pass.
        unchecked_.erase(unchecked_.begin(), unchecked_.begin() + done);
    } while (scanner_ && clock.elapsed() < kSliceMs);

    if (checking()) {
        idle_.start();
        return;
    }
    // runs_ is replaced only once the whole page is read, so runAt and currentRuns never see a
    // partial list.
    runs_ = std::move(scanned_);
    scanned_.clear();
    runsCurrent_ = true;
    QStringList languages;
    for (const TextRun& r : std::as_const(runs_))
        if (!languages.contains(r.language())) languages.append(r.language());
    // Sorted so that a different order of first appearance alone does not count as a change.
    languages.sort();
    if (languages != languages_) {
        languages_ = languages;
        emit pageLanguagesChanged(languages_);
    }
}

// ---- Edits ------------------------------------------------------------------

void SpellingView::modified(int bytePos, int type, const char* text, int byteLength)
{
    // Positions converted before a change of the text no longer hold (underlines, which
    // come here too, change no position).
    if (type & (QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT)) lastLine_ = -1;
    if (!enabled_) return;
    QsciScintilla* sci = editor_.scintilla();
    // Before a deletion the text is still there, so its UTF-16 length and whether it holds markup
    // or quotes are noted for the DELETETEXT notice that follows.
    if (type & QsciScintillaBase::SC_MOD_BEFOREDELETE) {
        removing_ = 0;
        // Removals over 64 KiB are not read and count as structural.
        removingStructural_ = byteLength > kLargeEdit;
        if (!removingStructural_) {
            const auto* data = reinterpret_cast<const char*>(
                sci->SendScintilla(QsciScintillaBase::SCI_GETRANGEPOINTER, long(bytePos), long(byteLength)));
            const QString removed = QString::fromUtf8(data, byteLength);
            removing_ = removed.size();
            removingStructural_ = hasAngle(removed);
            removingQuote_ = hasQuote(removed);
        }
        return;
    }
    Edit e;
    if (type & QsciScintillaBase::SC_MOD_INSERTTEXT) {
        // A large insertion, or one whose text is not given, counts as structural without being
        // read.
        if (byteLength > kLargeEdit || !text) {
            e.structural = true;
        } else {
            const QString inserted = QString::fromUtf8(text, byteLength);
            e.inserted = inserted.size();
            e.structural = hasAngle(inserted);
            e.quote = hasQuote(inserted);
        }
    } else if (type & QsciScintillaBase::SC_MOD_DELETETEXT) {
        e.removed = removing_;
        e.structural = removingStructural_;
        e.quote = removingQuote_;
    } else {
        // Other notices, such as changes to indicators, change no text and are ignored.
        return;
    }
    e.position = editor_.fromBytePos(bytePos);
    edits_.push_back(e);
    edited_.start();
}

qsizetype SpellingView::runAt(qsizetype from, qsizetype to) const
{
    // The last run starting at or before from; it must reach to.
    auto it = std::upper_bound(runs_.cbegin(), runs_.cend(), from,
                               [](qsizetype p, const TextRun& r) { return p < r.start; });
    if (it == runs_.cbegin()) return -1;
    --it;
    return to <= it->end ? it - runs_.cbegin() : -1;
}

void SpellingView::processEdits()
{
    std::vector<Edit> edits;
    edits.swap(edits_);
    // The flag is taken and reset even when the view is off, so a stale flag never carries over.
    const bool sawChange = std::exchange(sawChange_, false);
    if (!enabled_) return;
    // Changes came only as textChanged, as when a file is loaded: everything is read again after
    // the pause.
    if (edits.empty()) {
        if (sawChange) changed_.start();
        return;
    }
    // A reading in progress read the text before these edits: read again after a pause.
    const bool reading = scanner_ || !unchecked_.empty() || changed_.isActive();
    struct Dirty {
        qsizetype run;
        qsizetype from;
        qsizetype to;
    };
    std::vector<Dirty> dirty;
    bool whole = reading;
    for (const Edit& e : edits) {
        if (whole) break;
        // A structural edit, or one that reaches past its run, leaves r at -1 and forces a full
        // reading.
        const qsizetype r = e.structural ? -1 : runAt(e.position, e.position + e.removed);
        // A quote is text between tags, but may end an attribute's value.
        if (r < 0 || (e.quote && runs_[r].attribute)) {
            whole = true;
            break;
        }
        const qsizetype delta = e.inserted - e.removed;
        // For a run [5,15) with 3 characters inserted at 8, the run becomes [5,18) and every later
        // run moves by 3.
        runs_[r].end += delta;
        for (qsizetype k = r + 1; k < runs_.size(); ++k) {
            runs_[k].start += delta;
            runs_[k].end += delta;
        }
        for (Dirty& d : dirty) {
            // Ranges from earlier edits move with this one. After a deletion they are clamped at
            // its position, so a range starting at 6 with 5 characters deleted at 4 starts at 4.
            if (d.from > e.position) d.from = std::max(e.position, d.from + delta);
            if (d.to > e.position) d.to = std::max(e.position, d.to + delta);
        }
        // The dirty range is the inserted text; a deletion leaves an empty range at its position,
        // but the run around it is still checked.
        dirty.push_back({r, e.position, e.position + e.inserted});
    }
    // All runs are dropped, and the full reading starts 250 ms after the last edit.
    if (whole) {
        idle_.stop();
        scanner_.reset();
        unchecked_.clear();
        runs_.clear();
        runsCurrent_ = false;
        changed_.start();
        return;
    }
    for (const Dirty& d : dirty) {
        const TextRun& run = runs_[d.run];
        qsizetype from = run.start;
        qsizetype to = run.end;
        // A long run is rechecked only over the lines the edit touched; the rest of it keeps its
        // underlines, which Scintilla moves with the text.
        if (to - from > kLongRun) {
            // Only the changed lines of a long run.
            QsciScintilla* sci = editor_.scintilla();
            const int firstLine = int(sci->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, long(bytePos(d.from))));
            const int lastLine = int(sci->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, long(bytePos(d.to))));
            from = std::max(from, qsizetype(editor_.positionFromLine(firstLine)));
            // On the last line of the text, the range ends where the run ends.
            if (lastLine + 1 < editor_.lineCount()) to = std::min(to, qsizetype(editor_.positionFromLine(lastLine + 1)));
        }
        checkRange(from, to, run.language());
    }
}

// ---- Checking and underlining -----------------------------------------------

// Scintilla's byte offset of a UTF-16 position, by its line: the editor's own conversion
// measures the whole text first, too slow for thousands of runs. On a long line (a
// minified page is one line) a walk from the line's start would cost the line's length
// each time, so it starts from the position converted last when that is nearer.
int SpellingView::bytePos(qsizetype position) const
{
    // Zero and negative positions map to byte 0.
    if (position <= 0) return 0;
    QsciScintilla* sci = editor_.scintilla();
    const long line = sci->SendScintilla(QsciScintillaBase::SCI_LINEFROMINDEXPOSITION, long(position),
                                         long(QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16));
    const long lineStart16 = sci->SendScintilla(QsciScintillaBase::SCI_INDEXPOSITIONFROMLINE, line,
                                                long(QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16));
    const long lineStart = sci->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    // A position at the start of its line needs no walk.
    if (position == lineStart16) return int(lineStart);
    long from = lineStart;
    long delta = long(position) - lineStart16;
    // For example, if the last conversion was 5000 on this line and now 5010 is asked for, it
    // walks 10 units from there instead of 5010 from the line start.
    if (lastLine_ == line && std::abs(long(position) - lastPosition_) < delta) {
        from = lastByte_;
        delta = long(position) - lastPosition_;
    }
    const long at = sci->SendScintilla(QsciScintillaBase::SCI_POSITIONRELATIVECODEUNITS, from, delta);
    // Past the end: the end.
    if (at <= 0) return int(sci->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
    // Kept for the next call; modified() clears lastLine_ whenever text is inserted or deleted.
    lastLine_ = line;
    lastPosition_ = position;
    lastByte_ = at;
    return int(at);
}

QString SpellingView::textRange(qsizetype from, qsizetype to) const
{
    const int b0 = bytePos(from);
    const int b1 = bytePos(to);
    // An empty or reversed range gives an empty string.
    if (b1 <= b0) return {};
    // The range alone: asking for the whole text would move Scintilla's gap to its end.
    const auto* data = reinterpret_cast<const char*>(
        editor_.scintilla()->SendScintilla(QsciScintillaBase::SCI_GETRANGEPOINTER, long(b0), long(b1 - b0)));
    return QString::fromUtf8(data, b1 - b0);
}

void SpellingView::clearFrom(qsizetype from)
{
    QsciScintilla* sci = editor_.scintilla();
    const int b0 = bytePos(from);
    const long end = sci->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    sci->SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, kIndicator);
    // Nothing to clear when from is at or past the end of the text.
    if (end > b0) sci->SendScintilla(QsciScintillaBase::SCI_INDICATORCLEARRANGE, long(b0), end - b0);
}

QList<VisibleWord> SpellingView::wordsIn(qsizetype from, qsizetype to, const QString& language) const
{
    const QString text = textRange(from, to);
    // Words are found at offsets within the range's own text and are shifted by from into editor
    // positions.
    QList<VisibleWord> words = spelling::WordsOfRun(text, 0, text.size(), language);
    for (VisibleWord& w : words) {
        w.start += from;
        w.end += from;
    }
    return words;
}

void SpellingView::checkRange(qsizetype from, qsizetype to, const QString& language)
{
    const auto words = wordsIn(from, to, language);
    // The range is cleared before underlining, so words that are now correct lose their underline.
    clearRange(from, to);
    for (const VisibleWord& w : words)
        if (wrong(w)) underline(w);
}

QList<TextRun> SpellingView::currentRuns() const
{
    // The kept runs are used only when they are complete and no edit or full reading is pending;
    // otherwise the whole text is scanned again at once.
    if (runsCurrent_ && edits_.empty() && !sawChange_ && !changed_.isActive()) return runs_;
    QList<TextRun> runs;
    spelling::VisibleTextScanner(editorPieces(editor_.scintilla()), defaultLanguage_).scan(-1, runs);
    return runs;
}

void SpellingView::clearRange(qsizetype from, qsizetype to)
{
    if (to <= from) return;
    QsciScintilla* sci = editor_.scintilla();
    const int b0 = bytePos(from);
    const int b1 = bytePos(to);
    sci->SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, kIndicator);
    sci->SendScintilla(QsciScintillaBase::SCI_INDICATORCLEARRANGE, long(b0), long(b1 - b0));
}

bool SpellingView::wrong(const VisibleWord& word)
{
    // A word in a language without a dictionary never counts as wrong. The missing dictionary is
    // reported once for each language per view.
    if (checker_.dictionaryMissing(word.language)) {
        if (!reported_.contains(word.language)) {
            reported_.insert(word.language);
            emit dictionaryMissing(word.language, spelling::DictionaryPackage(word.language));
        }
        return false;
    }
    return !checker_.isCorrect(word.text, word.language);
}

void SpellingView::underline(const VisibleWord& word)
{
    QsciScintilla* sci = editor_.scintilla();
    // Both ends are converted separately because the indicator calls take byte offsets and a
    // length in bytes.
    const int from = bytePos(word.start);
    const int to = bytePos(word.end);
    sci->SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, kIndicator);
    sci->SendScintilla(QsciScintillaBase::SCI_INDICATORFILLRANGE, long(from), long(to - from));
}

// ---- Commands -----------------------------------------------------------------

bool SpellingView::selectNextMisspelt()
{
    const QList<TextRun> runs = currentRuns();
    // The search starts after the selection, so a selected misspelt word is not found again.
    const int caret = editor_.selLength() > 0 ? editor_.selStart() + editor_.selLength() : editor_.caretPosition();
    for (int pass = 0; pass < 2; ++pass)  // after the caret, then from the top
        for (const TextRun& r : runs) {
            // The first pass looks at words starting at or after the caret, and the second at
            // words before it. False when neither finds one.
            if ((pass == 0 && r.end <= caret) || (pass == 1 && r.start >= caret)) continue;
            for (const VisibleWord& w : wordsIn(r.start, r.end, r.language())) {
                if ((pass == 0 && w.start < caret) || (pass == 1 && w.start >= caret)) continue;
                if (wrong(w)) {
                    editor_.setSelection(int(w.start), int(w.end - w.start));
                    editor_.ensureCaretVisible();
                    return true;
                }
            }
        }
    return false;
}

bool SpellingView::addMenuItems(QMenu& menu, const QPoint& pos, const QString& addCaption, const QString& ignoreCaption)
{
    QsciScintilla* sci = editor_.scintilla();
    // Scintilla gives -1 when the point is not close to any text.
    const long byte = sci->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMPOINTCLOSE, long(pos.x()), long(pos.y()));
    if (byte < 0) return false;
    const int position = editor_.fromBytePos(int(byte));
    VisibleWord word;
    bool found = false;
    const QList<TextRun> runs = currentRuns();
    // The run around the click: the last one starting at or before it.
    auto run = std::upper_bound(runs.cbegin(), runs.cend(), qsizetype(position),
                                [](qsizetype p, const TextRun& r) { return p < r.start; });
    if (run == runs.cbegin()) return false;
    --run;
    for (const VisibleWord& w : wordsIn(run->start, run->end, run->language()))
        if (position >= w.start && position <= w.end) {
            word = w;
            found = wrong(w);
            break;
        }
    if (!found) return false;
    // The suggestions and the two commands go before the menu's first existing item, if any.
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
    connect(add, &QAction::triggered, this, [this, word] { addToDictionary(word.text); });
    menu.insertAction(before, add);
    auto* ignore = new QAction(ignoreCaption, &menu);
    ignore->setObjectName(QStringLiteral("SpellIgnoreWord"));
    connect(ignore, &QAction::triggered, this, [this, word] {
        checker_.ignore(word.text);
        // Rereading removes the underline from every other occurrence of the word.
        restart();
    });
    menu.insertAction(before, ignore);
    if (before) menu.insertSeparator(before);
    return true;
}

void SpellingView::addToDictionary(const QString& word)
{
    // Its result is not checked: the word is accepted even when the file cannot be written.
    checker_.addToDictionary(word);
    // Lets the owner pass the new personal words on to the engine.
    emit wordAdded();
    if (enabled_) restart();
}

void SpellingView::replaceWord(const VisibleWord& word, const QString& replacement)
{
    // The original text is read so that asWritten can keep the entities it used.
    const QString written = textRange(word.start, word.end);
    // The undo group makes the replacement a single undo step.
    SourceEditor::UndoGroup group(editor_);
    editor_.setSelection(int(word.start), int(word.end - word.start));
    editor_.setSelText(asWritten(written, replacement));
}
