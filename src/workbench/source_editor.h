#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "document/text_buffer.h"

class QsciScintilla;
enum class LineBreak;
class QsciLexer;

// The source editor of the Editor view (SynMemo1). Everything reads and changes the
// source through this class. Positions and lengths are UTF-16 code units of text();
// lines and columns are 0-based here (the status bar adds 1). Scintilla's byte
// offsets never leave this class.
class SourceEditor : public QWidget, public TextBuffer {
    Q_OBJECT

public:
    static constexpr int kBookmarkCount = 10;

    explicit SourceEditor(QWidget* parent = nullptr);
    ~SourceEditor() override;

    // Whole text.
    QString text() const override;
    // Replaces the text as one undo step; the modified flag is left to the caller.
    void setText(const QString& text) override;
    // Makes the text equal to text by replacing only the stretch that differs, as one undo
    // step: the lines around it keep their bookmarks and highlighting, and a large text is
    // not laid out again. The modified flag is left to the caller.
    void replaceChangedPart(const QString& text) override;
    // Replaces the text, clears the undo history and the modified flag (reading a file).
    void loadText(const QString& text) override;
    // The same from UTF-8 bytes, without a UTF-16 copy (large files).
    void loadUtf8(const char* data, qsizetype size) override;
    QStringList lines() const;
    int length() const;  // UTF-16 length of text()
    bool isBlank() const override;  // empty after trimming blanks and control characters

    bool modified() const override;
    void setModified(bool modified) override;

    // Selection and caret.
    QString selText() const;
    // Replaces the selection (or inserts at the caret) as one undo step, sets modified
    // and leaves the caret after the inserted text.
    void setSelText(const QString& text);
    int selStart() const;
    int selLength() const;
    void setSelection(int start, int length);  // caret at start + length
    int caretPosition() const;
    void setCaretPosition(int position) override;
    int caretLine() const;
    int caretColumn() const;  // UTF-16 units from the line start
    void setCaretLineColumn(int line, int column);
    int lineCount() const;
    QString lineText(int line) const;  // without its line break
    int positionFromLine(int line) const;
    int lineFromPosition(int position) const;
    void selectAll();
    void ensureCaretVisible();
    int firstVisibleLine() const;
    void setFirstVisibleLine(int line);
    int linesOnScreen() const;  // whole lines the view shows at its current height

    // The line break new lines get: the file's first one, "\r\n" for new text.
    QString lineBreak() const;

    // Groups every change between the two calls into one undo step (nestable).
    void beginUndoAction();
    void endUndoAction();
    // The same for a scope: every change while it lives is one undo step.
    class UndoGroup {
    public:
        explicit UndoGroup(SourceEditor& editor) : editor_(editor) { editor_.beginUndoAction(); }
        ~UndoGroup() { editor_.endUndoAction(); }
        UndoGroup(const UndoGroup&) = delete;
        UndoGroup& operator=(const UndoGroup&) = delete;

    private:
        SourceEditor& editor_;
    };
    // Replaces the whole text as one undo step, keeping the caret (as far as the new text
    // reaches) and the first line on screen.
    void replaceWholeText(const QString& text);
    void undo();
    void redo();
    bool canUndo() const;
    void cut();
    void copy();
    void paste();

    // Bookmarks 0..9, each on at most one line; -1 when not set.
    void setBookmark(int number, int line);
    void clearBookmark(int number);
    int bookmarkLine(int number) const;
    void clearBookmarks() override;
    int bookmarkAtLine(int line) const;  // -1 when none

    void setHighlighter(Highlighter kind) override;
    Highlighter highlighter() const;
    // Colours of the HTML highlighter (tag names, attribute names, values, comments, entities).
    void setHtmlColors(const QColor& keyword, const QColor& parameter, const QColor& value,
                       const QColor& comment, const QColor& entity);

    bool wordWrap() const;
    void setWordWrap(bool on);
    void setEditorFont(const QFont& font);
    QFont editorFont() const;
    void setLineNumbersVisible(bool visible);
    bool lineNumbersVisible() const;
    void setRightEdge(int column);
    int rightEdge() const;
    int charactersPerLine() const;  // how many average characters fit in the visible width

    // The underlying Scintilla widget, for what only the UI layer needs (completion list,
    // key handling, printing); never for positions.
    QsciScintilla* scintilla() const { return sci_; }

    // UTF-16 position <-> Scintilla byte position.
    int toBytePos(int position) const;
    int fromBytePos(int bytePos) const;

signals:
    void textChanged();
    void selectionChanged();
    void keyReleased(int key, Qt::KeyboardModifiers modifiers);
    void modificationChanged(bool modified);
    void gutterClicked(int line, Qt::KeyboardModifiers modifiers);
    void completionRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyLexer();
    // Reading a file: undo and change notices off and room made, the text appended
    // (converted slice by slice when it comes decoded), then the undo history cleared,
    // the save point set and the file's line break taken for new lines.
    void beginLoad(qsizetype expectedBytes);
    void appendUtf8(const char* data, qsizetype size);
    void finishLoad(LineBreak firstLineBreak);

    QsciScintilla* sci_;
    QsciLexer* lexer_ = nullptr;
    Highlighter highlighter_ = Highlighter::Html;
    int bookmarkMarkers_[kBookmarkCount];
    int bookmarkHandles_[kBookmarkCount];
    bool lineNumbers_ = true;
    QColor htmlColors_[5];
    bool htmlColorsSet_ = false;
    bool forcedModified_ = false;
    long eventMask_ = 0;  // the change notices wanted outside a file read
    QFont font_ = QFont(QStringLiteral("Courier New"), 10);
};
