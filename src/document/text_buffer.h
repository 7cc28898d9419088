#pragma once

#include <QString>

// The text of the open document as Document sees it: the source editor is one, a plain
// string (PlainTextBuffer) is another, so the document's rules run without a window.
// Positions are UTF-16 code units of text().
class TextBuffer {
public:
    enum class Highlighter { Html, Css, JavaScript, Xml, None };

    virtual ~TextBuffer() = default;

    virtual QString text() const = 0;
    // Replaces the text as one undo step; the modified flag is left to the caller.
    virtual void setText(const QString& text) = 0;
    // Makes the text equal to text, touching only the stretch that differs.
    virtual void replaceChangedPart(const QString& text) = 0;
    // Replaces the text, clears the undo history and the modified flag (reading a file).
    virtual void loadText(const QString& text) = 0;
    // The same from UTF-8 bytes, without a UTF-16 copy (large files).
    virtual void loadUtf8(const char* data, qsizetype size) = 0;
    // Empty after trimming blanks and control characters.
    virtual bool isBlank() const = 0;

    virtual bool modified() const = 0;
    virtual void setModified(bool modified) = 0;

    virtual void setCaretPosition(int position) = 0;
    virtual void clearBookmarks() = 0;
    virtual void setHighlighter(Highlighter kind) = 0;
};

// A text buffer on a QString, with the same rules for the modified flag.
class PlainTextBuffer : public TextBuffer {
public:
    QString text() const override { return text_; }
    // Any change after the last load or save marks the text modified, as in the editor.
    void setText(const QString& text) override
    {
        text_ = text;
        modified_ = true;
    }
    void replaceChangedPart(const QString& text) override
    {
        if (text == text_) return;
        text_ = text;
        modified_ = true;
    }
    void loadText(const QString& text) override
    {
        text_ = text;
        modified_ = false;
    }
    void loadUtf8(const char* data, qsizetype size) override { loadText(QString::fromUtf8(data, size)); }
    bool isBlank() const override;
    bool modified() const override { return modified_; }
    void setModified(bool modified) override { modified_ = modified; }
    void setCaretPosition(int position) override { caret = position; }
    void clearBookmarks() override { ++bookmarkClears; }
    void setHighlighter(Highlighter kind) override { highlighter = kind; }

    int caret = 0;
    int bookmarkClears = 0;
    Highlighter highlighter = Highlighter::Html;

private:
    QString text_;
    bool modified_ = false;
};
