/*
 * Wraps a QsciScintilla widget behind an interface that counts positions in UTF-16 code units, as
 * QString does, while Scintilla stores UTF-8 bytes. The constructor enables Scintilla's UTF-16
 * line index so that toBytePos and fromBytePos can convert one line at a time, and the methods
 * that take or return positions go through them. Text goes in as a whole undoable replacement, as
 * a minimal replacement of the changed middle, or through the beginLoad, appendUtf8, finishLoad
 * sequence, which reads without undo history or change notices. Bookmarks 0..9 are marker handles
 * that move with their lines, and the lexer is rebuilt from the stored font, colours and
 * highlighter kind whenever one of them changes.
 */
#include "workbench/source_editor.h"

#include <QEvent>
#include <algorithm>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerjavascript.h>
#include <Qsci/qscilexerxml.h>
#include <Qsci/qsciscintilla.h>

#include "document/text_file.h"

namespace {

// Margin 0 shows line numbers and margin 1 the bookmark symbols; both react to clicks, which are
// passed on as gutterClicked.
constexpr int kLineNumberMargin = 0;
constexpr int kBookmarkMargin = 1;
constexpr int kFirstBookmarkMarker = 1;  // markers 1..10 hold bookmarks 0..9

// Draws a 14 by 14 rounded badge with the bookmark's number centred in it, used as that bookmark's
// marker symbol.
QPixmap bookmarkPixmap(int number)
{
    QPixmap pm(14, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x2a, 0x6f, 0xd6));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(0.5, 0.5, 13, 13), 3, 3);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 0, 14, 14), Qt::AlignCenter, QString::number(number));
    return pm;
}

}  // namespace

SourceEditor::SourceEditor(QWidget* parent)
    : QWidget(parent), sci_(new QsciScintilla(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(sci_);
    setFocusProxy(sci_);

    // Scintilla then holds the text as UTF-8; every byte-based call below relies on that.
    sci_->setUtf8(true);
    // Positions for the UTF-16 conversions without scanning the text.
    sci_->SendScintilla(QsciScintillaBase::SCI_ALLOCATELINECHARACTERINDEX,
                        QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16);
    sci_->setMarginType(kLineNumberMargin, QsciScintilla::NumberMargin);
    sci_->setMarginType(kBookmarkMargin, QsciScintilla::SymbolMargin);
    sci_->setMarginWidth(kBookmarkMargin, 16);
    sci_->setMarginSensitivity(kBookmarkMargin, true);
    sci_->setMarginSensitivity(kLineNumberMargin, true);
    // Collects one bit per marker number; with markers 1..10 this gives 2046, so the bookmark
    // margin shows only these markers and the line-number margin shows none.
    int mask = 0;
    for (int i = 0; i < kBookmarkCount; ++i) {
        bookmarkMarkers_[i] = sci_->markerDefine(bookmarkPixmap(i), kFirstBookmarkMarker + i);
        // -1 marks a bookmark as unset for clearBookmark and bookmarkLine.
        bookmarkHandles_[i] = -1;
        mask |= 1 << bookmarkMarkers_[i];
    }
    sci_->setMarginMarkerMask(kBookmarkMargin, mask);
    sci_->setMarginMarkerMask(kLineNumberMargin, 0);
    sci_->setEdgeMode(QsciScintilla::EdgeLine);
    sci_->setEdgeColor(QColor(0xd0, 0xd0, 0xd0));
    sci_->setBraceMatching(QsciScintilla::NoBraceMatch);
    // The whole text is highlighted while the user reads or is away in the Browser view,
    // so a jump far down (a search hit, the spot the Designer changed) shows at once.
    sci_->SendScintilla(QsciScintillaBase::SCI_SETIDLESTYLING, long(QsciScintillaBase::SC_IDLESTYLING_ALL));
    sci_->setAutoIndent(true);
    // applyLexer calls this again once the lexer is installed, keeping the margin width in step
    // with the font.
    setLineNumbersVisible(true);
    applyLexer();

    connect(sci_, &QsciScintilla::textChanged, this, &SourceEditor::textChanged);
    connect(sci_, &QsciScintilla::selectionChanged, this, &SourceEditor::selectionChanged);
    // Caret moves that leave the selection empty are reported as selectionChanged too.
    connect(sci_, &QsciScintilla::cursorPositionChanged, this, [this](int, int) { emit selectionChanged(); });
    connect(sci_, &QsciScintilla::modificationChanged, this, &SourceEditor::modificationChanged);
    connect(sci_, &QsciScintilla::marginClicked, this,
            [this](int, int line, Qt::KeyboardModifiers mods) { emit gutterClicked(line, mods); });
    // The filter sees the inner widget's key releases and re-emits them as keyReleased without
    // consuming them.
    sci_->installEventFilter(this);
}

SourceEditor::~SourceEditor() = default;

bool SourceEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == sci_ && event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        emit keyReleased(key->key(), key->modifiers());
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Positions ---------------------------------------------------------------

int SourceEditor::toBytePos(int position) const
{
    // Converts a UTF-16 index into a byte offset: find the line holding it, take that line's start
    // in both units, then advance from the byte start by the remaining code units. E.g. on a line
    // "äb" starting at byte 0, position 1 becomes byte 2, since ä takes two UTF-8 bytes. Input at
    // or below 0 gives 0, and input at or past the end gives the byte length.
    if (position <= 0) return 0;
    const long total16 = length();
    if (position >= total16) return int(sci_->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
    const long line = sci_->SendScintilla(QsciScintillaBase::SCI_LINEFROMINDEXPOSITION, position,
                                          long(QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16));
    const long lineStart16 = sci_->SendScintilla(QsciScintillaBase::SCI_INDEXPOSITIONFROMLINE, line,
                                                 long(QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16));
    const long lineStartByte = sci_->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    return int(sci_->SendScintilla(QsciScintillaBase::SCI_POSITIONRELATIVECODEUNITS, lineStartByte,
                                   long(position - lineStart16)));
}

int SourceEditor::fromBytePos(int bytePos) const
{
    if (bytePos <= 0) return 0;
    // The reverse of toBytePos: the line's start in UTF-16 plus the code units counted between the
    // line's byte start and bytePos.
    const long line = sci_->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, bytePos);
    const long lineStart16 = sci_->SendScintilla(QsciScintillaBase::SCI_INDEXPOSITIONFROMLINE, line,
                                                 long(QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16));
    const long lineStartByte = sci_->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    return int(lineStart16 + sci_->SendScintilla(QsciScintillaBase::SCI_COUNTCODEUNITS, lineStartByte, long(bytePos)));
}

// ---- Text ------------------------------------------------------------------

QString SourceEditor::text() const
{
    // Reads Scintilla's buffer directly by length, so NUL characters survive; the pointer is used
    // at once, before any edit could move the buffer.
    const long len = sci_->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    if (len <= 0) return {};
    const auto* data = reinterpret_cast<const char*>(sci_->SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    return QString::fromUtf8(data, len);
}

void SourceEditor::setText(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // The whole range is replaced inside one undo action, so undo brings the old text back in a
    // single step; the caret then goes to the start.
    const long len = sci_->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    sci_->SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
    sci_->SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, 0L, len);
    sci_->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, long(utf8.size()), utf8.constData());
    sci_->SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
    sci_->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0L);
}

void SourceEditor::replaceChangedPart(const QString& text)
{
    // Trims the common prefix and suffix of old and new text so only the differing middle is
    // replaced and the text around it is not rewritten. E.g. old "abcd" and new "abXd" give prefix
    // 2 and suffix 1, so only "c" at 2..3 becomes "X".
    const QString old = this->text();
    const qsizetype limit = std::min(old.size(), text.size());
    qsizetype prefix = 0;
    while (prefix < limit && old[prefix] == text[prefix]) ++prefix;
    qsizetype suffix = 0;
    while (suffix < limit - prefix && old[old.size() - 1 - suffix] == text[text.size() - 1 - suffix]) ++suffix;
    // Identical texts return early, leaving no empty undo step.
    if (prefix == old.size() && prefix == text.size()) return;
    // Never between the halves of a surrogate pair.
    if (prefix > 0 && old[prefix - 1].isHighSurrogate()) --prefix;
    if (suffix > 0 && old[old.size() - suffix].isLowSurrogate()) --suffix;
    // Both ends are UTF-16 indexes into the old text and become byte offsets only here, after the
    // surrogate adjustment.
    const long from = toBytePos(int(prefix));
    const long to = toBytePos(int(old.size() - suffix));
    const QByteArray utf8 = QStringView(text).mid(prefix, text.size() - suffix - prefix).toUtf8();
    sci_->SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
    sci_->SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, from, to);
    sci_->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, long(utf8.size()), utf8.constData());
    sci_->SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
}

void SourceEditor::loadText(const QString& text)
{
    beginLoad(text.size());
    // Converted slice by slice, so no UTF-8 copy of the whole text exists next to it.
    constexpr qsizetype kSlice = qsizetype(1) << 19;
    qsizetype done = 0;
    while (done < text.size()) {
        qsizetype end = qMin(text.size(), done + kSlice);
        // A slice never ends right after a high surrogate: the end moves on one unit so the pair
        // stays together, e.g. end 524288 becomes 524289 when unit 524287 is a high surrogate.
        if (end < text.size() && text.at(end - 1).isHighSurrogate()) ++end;
        const QByteArray utf8 = QStringView(text).mid(done, end - done).toUtf8();
        appendUtf8(utf8.constData(), utf8.size());
        done = end;
    }
    // The detected break becomes the line break for typing, set in finishLoad.
    finishLoad(detectLineBreak(text));
}

void SourceEditor::loadUtf8(const char* data, qsizetype size)
{
    // The bytes go in unconverted, so they must already be UTF-8 to match the widget's UTF-8 mode.
    beginLoad(size);
    appendUtf8(data, size);
    finishLoad(detectLineBreak(QByteArrayView(data, size)));
}

void SourceEditor::beginLoad(qsizetype expectedBytes)
{
    // Undo collection is off during the load, so the loaded text cannot be undone back to an empty
    // document; finishLoad turns it on again and empties the buffer.
    sci_->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0L);
    sci_->SendScintilla(QsciScintillaBase::SCI_CLEARALL);
    // No change notices while reading: each insertion would otherwise also be handed to
    // the accessibility layer as a UTF-16 copy, doubling the memory a large open needs.
    eventMask_ = sci_->SendScintilla(QsciScintillaBase::SCI_GETMODEVENTMASK);
    // The old mask is kept in eventMask_ for finishLoad, so beginLoad and finishLoad must come in
    // pairs or change notices stay off.
    sci_->SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0L);
    // Room for the whole text at once, so the buffers do not grow (and copy) step by step.
    sci_->SendScintilla(QsciScintillaBase::SCI_ALLOCATE, long(expectedBytes) + 1);
}

void SourceEditor::appendUtf8(const char* data, qsizetype size)
{
    // Length-based, so NUL characters of binary files stay in the text.
    sci_->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, long(size), data);
}

void SourceEditor::finishLoad(LineBreak firstLineBreak)
{
    // Notices are restored first, then textChanged is emitted once for the whole load, since none
    // were sent during it.
    sci_->SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, eventMask_);
    emit textChanged();
    sci_->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1L);
    // The empty undo buffer, the cleared forcedModified_ and the save point make the loaded text
    // the unmodified starting state.
    sci_->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    sci_->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0L);
    forcedModified_ = false;
    sci_->SendScintilla(QsciScintillaBase::SCI_SETSAVEPOINT);
    // New lines typed by the user get the file's own (first) line break.
    long eol = QsciScintillaBase::SC_EOL_CRLF;
    // CRLF is the fallback for any break other than LF or CR.
    if (firstLineBreak == LineBreak::Lf) eol = QsciScintillaBase::SC_EOL_LF;
    else if (firstLineBreak == LineBreak::Cr) eol = QsciScintillaBase::SC_EOL_CR;
    sci_->SendScintilla(QsciScintillaBase::SCI_SETEOLMODE, eol);
}

QStringList SourceEditor::lines() const
{
    // Each line comes without its break, as lineText gives it; text ending in a break yields a
    // final empty line.
    QStringList result;
    const int n = lineCount();
    result.reserve(n);
    for (int i = 0; i < n; ++i) result.append(lineText(i));
    return result;
}

int SourceEditor::length() const
{
    // Counts the UTF-16 units of the whole byte range; setSelection and setCaretPosition clamp
    // against this total.
    const long bytes = sci_->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    return int(sci_->SendScintilla(QsciScintillaBase::SCI_COUNTCODEUNITS, 0L, bytes));
}

bool SourceEditor::isBlank() const
{
    // On the UTF-8 bytes: every non-ASCII byte is above 0x20 too.
    const long len = sci_->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    // Empty text is blank, and so is text made only of spaces and control bytes up to 0x20, line
    // breaks and tabs included.
    if (len <= 0) return true;
    const auto* data = reinterpret_cast<const unsigned char*>(
        sci_->SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    for (long i = 0; i < len; ++i)
        if (data[i] > 0x20) return false;
    return true;
}

bool SourceEditor::modified() const
{
    // forcedModified_ lets setModified(true) report the text as changed even when Scintilla is at
    // its save point.
    return forcedModified_ || sci_->SendScintilla(QsciScintillaBase::SCI_GETMODIFY) != 0;
}

void SourceEditor::setModified(bool modified)
{
    const bool before = this->modified();
    forcedModified_ = modified;
    // Clearing moves Scintilla's save point to the current text so both sources read unmodified;
    // setting only raises the flag and leaves the save point where it was.
    if (!modified) sci_->SendScintilla(QsciScintillaBase::SCI_SETSAVEPOINT);
    // The signal fires only when the combined state really flips.
    if (before != this->modified()) emit modificationChanged(this->modified());
}

// ---- Selection -------------------------------------------------------------

QString SourceEditor::selText() const
{
    // Selection ends are byte offsets here, so the range is read directly as UTF-8 without
    // position conversion.
    const long start = sci_->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
    const long end = sci_->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND);
    if (end <= start) return {};
    const auto* data = reinterpret_cast<const char*>(
        sci_->SendScintilla(QsciScintillaBase::SCI_GETRANGEPOINTER, start, end - start));
    return QString::fromUtf8(data, end - start);
}

void SourceEditor::setSelText(const QString& text)
{
    // Replaces the selection as one undo step and puts the caret after the inserted bytes; an
    // empty selection makes this an insertion at the caret.
    const QByteArray utf8 = text.toUtf8();
    const long start = sci_->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
    const long end = sci_->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND);
    sci_->SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
    sci_->SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, start, end);
    sci_->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, long(utf8.size()), utf8.constData());
    sci_->SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
    sci_->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, start + long(utf8.size()));
}

int SourceEditor::selStart() const
{
    return fromBytePos(int(sci_->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART)));
}

int SourceEditor::selLength() const
{
    // Both ends are converted, because a byte difference would overcount multi-byte characters.
    return fromBytePos(int(sci_->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND))) - selStart();
}

void SourceEditor::setSelection(int start, int length)
{
    // start is clamped to 0..length and end to start..length, so a negative length gives an empty
    // selection; e.g. with length 10, setSelection(8, 5) selects 8..10.
    const int total = this->length();
    start = qBound(0, start, total);
    const int end = qBound(start, start + length, total);
    sci_->SendScintilla(QsciScintillaBase::SCI_SETSEL, long(toBytePos(start)), long(toBytePos(end)));
}

int SourceEditor::caretPosition() const
{
    return fromBytePos(int(sci_->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS)));
}

void SourceEditor::setCaretPosition(int position)
{
    sci_->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, long(toBytePos(qBound(0, position, length()))));
}

int SourceEditor::caretLine() const
{
    // The line comes straight from the byte position, since line numbers do not depend on the
    // unit.
    return int(sci_->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                   sci_->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS)));
}

int SourceEditor::caretColumn() const
{
    // The column counts UTF-16 units from the line's start.
    return caretPosition() - positionFromLine(caretLine());
}

void SourceEditor::setCaretLineColumn(int line, int column)
{
    // An empty document still has one line, so the line clamps to 0; the column clamps to the
    // line's length without its break, so a large column lands at the line's end.
    line = qBound(0, line, lineCount() - 1);
    const int start = positionFromLine(line);
    column = qBound(0, column, int(lineText(line).size()));
    setCaretPosition(start + column);
}

int SourceEditor::lineCount() const
{
    return int(sci_->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT));
}

QString SourceEditor::lineText(int line) const
{
    // GETLINEENDPOSITION stops before the line break, so the returned text has none; lines outside
    // the document give an empty string.
    if (line < 0 || line >= lineCount()) return {};
    const long start = sci_->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, long(line));
    const long end = sci_->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, long(line));
    if (end <= start) return {};
    const auto* data = reinterpret_cast<const char*>(
        sci_->SendScintilla(QsciScintillaBase::SCI_GETRANGEPOINTER, start, end - start));
    return QString::fromUtf8(data, end - start);
}

int SourceEditor::positionFromLine(int line) const
{
    // Negative lines and positions are raised to 0 before the UTF-16 index lookups.
    return int(sci_->SendScintilla(QsciScintillaBase::SCI_INDEXPOSITIONFROMLINE, long(qMax(0, line)),
                                   long(QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16)));
}

int SourceEditor::lineFromPosition(int position) const
{
    return int(sci_->SendScintilla(QsciScintillaBase::SCI_LINEFROMINDEXPOSITION, long(qMax(0, position)),
                                   long(QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16)));
}

void SourceEditor::selectAll() { sci_->selectAll(true); }
void SourceEditor::ensureCaretVisible() { sci_->ensureCursorVisible(); }
int SourceEditor::firstVisibleLine() const { return sci_->firstVisibleLine(); }
void SourceEditor::setFirstVisibleLine(int line) { sci_->setFirstVisibleLine(line); }
int SourceEditor::linesOnScreen() const { return int(sci_->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN)); }

QString SourceEditor::lineBreak() const
{
    // Reports the break that new lines get, which finishLoad took from the file; any mode other
    // than Unix or Mac reads as CRLF.
    switch (sci_->eolMode()) {
    case QsciScintilla::EolUnix: return lineBreakText(LineBreak::Lf);
    case QsciScintilla::EolMac: return lineBreakText(LineBreak::Cr);
    default: return lineBreakText(LineBreak::CrLf);
    }
}

// ---- Undo and clipboard ----------------------------------------------------

void SourceEditor::replaceWholeText(const QString& text)
{
    // Caret and top line are saved, the text is replaced inside an UndoGroup scope, then the caret
    // is restored, clamped to the new length, and the view scrolled back, since setText leaves the
    // caret at 0.
    const int caret = caretPosition();
    const int firstLine = firstVisibleLine();
    {
        UndoGroup group(*this);
        setText(text);
    }
    setCaretPosition(qMin(caret, length()));
    setFirstVisibleLine(firstLine);
}

void SourceEditor::beginUndoAction() { sci_->SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION); }
void SourceEditor::endUndoAction() { sci_->SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION); }
void SourceEditor::undo() { sci_->undo(); }
void SourceEditor::redo() { sci_->redo(); }
bool SourceEditor::canUndo() const { return sci_->isUndoAvailable(); }
void SourceEditor::cut() { sci_->cut(); }
void SourceEditor::copy() { sci_->copy(); }
void SourceEditor::paste() { sci_->paste(); }

// ---- Bookmarks -------------------------------------------------------------

void SourceEditor::setBookmark(int number, int line)
{
    // Out-of-range numbers are ignored. The old marker is removed first, so a bookmark sits on at
    // most one line, and a line outside the document only clears it.
    if (number < 0 || number >= kBookmarkCount) return;
    clearBookmark(number);
    if (line < 0 || line >= lineCount()) return;
    bookmarkHandles_[number] = sci_->markerAdd(line, bookmarkMarkers_[number]);
}

void SourceEditor::clearBookmark(int number)
{
    if (number < 0 || number >= kBookmarkCount) return;
    if (bookmarkHandles_[number] >= 0) sci_->markerDeleteHandle(bookmarkHandles_[number]);
    bookmarkHandles_[number] = -1;
}

int SourceEditor::bookmarkLine(int number) const
{
    if (number < 0 || number >= kBookmarkCount || bookmarkHandles_[number] < 0) return -1;
    // markerLine follows the handle, so the line reflects edits made since the bookmark was set.
    return sci_->markerLine(bookmarkHandles_[number]);
}

void SourceEditor::clearBookmarks()
{
    for (int i = 0; i < kBookmarkCount; ++i) clearBookmark(i);
}

int SourceEditor::bookmarkAtLine(int line) const
{
    // The lowest-numbered bookmark on the line wins; -1 when there is none.
    for (int i = 0; i < kBookmarkCount; ++i)
        if (bookmarkLine(i) == line) return i;
    return -1;
}

// ---- Appearance ------------------------------------------------------------

void SourceEditor::setHighlighter(Highlighter kind)
{
    // Skips only when the same kind is asked for and a lexer already exists, so selecting None
    // always re-applies font and margins.
    if (kind == highlighter_ && lexer_) return;
    highlighter_ = kind;
    applyLexer();
}

SourceEditor::Highlighter SourceEditor::highlighter() const { return highlighter_; }

void SourceEditor::applyLexer()
{
    // A new lexer is built each time, and the old one is deleted only after setLexer has switched
    // the widget over.
    QsciLexer* old = lexer_;
    switch (highlighter_) {
    case Highlighter::Html:
        lexer_ = new QsciLexerHTML(this);
        break;
    case Highlighter::Css:
        lexer_ = new QsciLexerCSS(this);
        break;
    case Highlighter::JavaScript:
        lexer_ = new QsciLexerJavaScript(this);
        break;
    case Highlighter::Xml:
        lexer_ = new QsciLexerXML(this);
        break;
    case Highlighter::None:
        lexer_ = nullptr;
        break;
    }
    if (lexer_) {
        lexer_->setDefaultFont(font_);
        // Style -1 applies the font to every style of the lexer.
        lexer_->setFont(font_, -1);
        // The stored colours apply only to the HTML lexer and only after setHtmlColors has run
        // once: index 0 colours tags, 1 attributes, 2 strings and values, 3 comments, 4 entities.
        if (highlighter_ == Highlighter::Html && htmlColorsSet_) {
            lexer_->setColor(htmlColors_[0], QsciLexerHTML::Tag);
            lexer_->setColor(htmlColors_[0], QsciLexerHTML::UnknownTag);
            lexer_->setColor(htmlColors_[1], QsciLexerHTML::Attribute);
            lexer_->setColor(htmlColors_[1], QsciLexerHTML::UnknownAttribute);
            lexer_->setColor(htmlColors_[2], QsciLexerHTML::HTMLDoubleQuotedString);
            lexer_->setColor(htmlColors_[2], QsciLexerHTML::HTMLSingleQuotedString);
            lexer_->setColor(htmlColors_[2], QsciLexerHTML::HTMLValue);
            lexer_->setColor(htmlColors_[3], QsciLexerHTML::HTMLComment);
            lexer_->setColor(htmlColors_[4], QsciLexerHTML::Entity);
        }
    }
    sci_->setLexer(lexer_);
    // Without a lexer the font goes on the widget itself.
    if (!lexer_) sci_->setFont(font_);
    delete old;
    // Re-run so the line-number margin width follows the current font.
    setLineNumbersVisible(lineNumbers_);
}

void SourceEditor::setHtmlColors(const QColor& keyword, const QColor& parameter, const QColor& value,
                                 const QColor& comment, const QColor& entity)
{
    htmlColors_[0] = keyword;
    htmlColors_[1] = parameter;
    htmlColors_[2] = value;
    htmlColors_[3] = comment;
    htmlColors_[4] = entity;
    // From now on applyLexer uses these colours for every HTML lexer it builds.
    htmlColorsSet_ = true;
    applyLexer();
}

bool SourceEditor::wordWrap() const { return sci_->wrapMode() != QsciScintilla::WrapNone; }

void SourceEditor::setWordWrap(bool on)
{
    sci_->setWrapMode(on ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
}

void SourceEditor::setEditorFont(const QFont& font)
{
    font_ = font;
    applyLexer();
}

QFont SourceEditor::editorFont() const { return font_; }

void SourceEditor::setLineNumbersVisible(bool visible)
{
    lineNumbers_ = visible;
    sci_->setMarginLineNumbers(kLineNumberMargin, visible);
    // The margin is as wide as seven digits in the editor font, or zero when hidden.
    sci_->setMarginWidth(kLineNumberMargin, visible ? QFontMetrics(font_).horizontalAdvance(QStringLiteral("0000000")) : 0);
}

bool SourceEditor::lineNumbersVisible() const { return lineNumbers_; }

void SourceEditor::setRightEdge(int column) { sci_->setEdgeColumn(column); }
int SourceEditor::rightEdge() const { return sci_->edgeColumn(); }

int SourceEditor::charactersPerLine() const
{
    // The viewport width, less the first three margins, is divided by the average character width,
    // which is at least 1 so it never divides by zero; e.g. 800 pixels, 60 of margins and 8-pixel
    // characters give 92 columns.
    const int charWidth = qMax(1, QFontMetrics(font_).averageCharWidth());
    int margins = 0;
    for (int m = 0; m < 3; ++m) margins += sci_->marginWidth(m);
    return qMax(0, (sci_->viewport()->width() - margins) / charWidth);
}
