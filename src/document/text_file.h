#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// How a document's bytes become text and back. Reading and writing an untouched
// text gives the same bytes, whatever they were.
enum class TextEncoding {
    Ansi,      // Windows-1252, every byte value kept (also binary files)
    Utf8,      // UTF-8 without a byte-order mark
    Utf8Bom,   // EF BB BF
    Utf16Le,   // FF FE
    Utf16Be,   // FE FF
};

enum class LineBreak { CrLf, Lf, Cr };

struct TextFileFormat {
    TextEncoding encoding = TextEncoding::Ansi;
    LineBreak lineBreak = LineBreak::CrLf;  // the first break in the file; CR LF for new text
    // A UTF-16 file with an odd byte count keeps its last byte here and gets it back on writing.
    QByteArray trailingByte;
};

struct DecodedText {
    QString text;  // line breaks exactly as in the file
    TextFileFormat format;
};

DecodedText decodeText(const QByteArray& bytes);
// The encoding alone (line break not set); bomLength receives the byte-order mark's length.
TextFileFormat detectTextFormat(const QByteArray& bytes, qsizetype* bomLength = nullptr);
// True when the bytes after the byte-order mark are already the UTF-8 of the text
// (UTF-8 files and plain ASCII), so they can go to the editor without decoding.
bool isUtf8Compatible(const QByteArray& bytes, const TextFileFormat& format);
// Characters that Windows-1252 cannot hold are written as HTML numeric character
// references (&#NNN;) so that nothing typed is lost.
QByteArray encodeText(const QString& text, const TextFileFormat& format);

// Windows-1252 both ways, every byte value kept.
QString decodeAnsi(const QByteArray& bytes);
// unmappable: the replacement for a character outside the code page ("?" for the
// export command); empty means a numeric character reference.
QByteArray encodeAnsi(const QString& text, const QString& unmappable = QString());
bool isValidUtf8(const QByteArray& bytes);

QString lineBreakText(LineBreak lineBreak);
// The first line break of a text, or of UTF-8 / Windows-1252 bytes; CR LF when there is none.
LineBreak detectLineBreak(QStringView text);
LineBreak detectLineBreak(QByteArrayView bytes);

// The largest file read as text (a page, a settings file, a file of a multi-file run).
// Working on a text takes several times its size in memory (measured on a 64 MB page:
// 3.5 times for the check, 5 times for a multi-file replacement with accents, per file
// and thread); files beyond this are refused with fileTooLargeText instead of
// exhausting the memory.
constexpr qint64 kMaxTextFileBytes = qint64(256) << 20;
// "larger than 256 MB", the reason given for a refused file.
QString fileTooLargeText();

// How writeFileAtomic treats what it replaces.
struct WriteOptions {
    // Readable and writable by the owner only, from the moment the file exists (settings
    // that may hold a password); a file being replaced gets that mode as well.
    bool ownerOnly = false;
    // A symbolic link at path is replaced by the new file; without this the new file is
    // written into the link's target.
    bool replaceLink = false;
    // The write is given up, the old file kept, when path is no longer its own real path
    // at the moment the new file takes its place (a folder above it became a link).
    bool realPathOnly = false;
};

// Whole-file I/O. readFileBytes reads regular files only: it fails (empty optional) on a
// missing file, a folder, a device or FIFO, a file above kMaxTextFileBytes, or a read error. writeFileAtomic writes a
// temporary file and renames it, so a failed write (a full disk included) leaves the old
// file as it was and returns false; the new file keeps the owner, group and mode of the
// old one where the process may set them.
std::optional<QByteArray> readFileBytes(const QString& path, QString* error = nullptr);
bool writeFileAtomic(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                     const WriteOptions& options = {});
// Whether the file system of path's folder has room for a file of this size. A writer
// that would delete a file it cannot replace asks this first: on a full disk the delete
// would only lose the file.
bool hasRoomFor(const QString& path, qint64 bytes);
std::optional<DecodedText> readTextFile(const QString& path, QString* error = nullptr);
bool writeTextFile(const QString& path, const QString& text, const TextFileFormat& format,
                   QString* error = nullptr);

// The part of text from the first "<!DOCTYPE" (any letter case) through the first ">"
// after it, as written; empty when there is none.
QString ExtractDocTypeLine(const QString& text);
// The same on UTF-8 bytes.
QString ExtractDocTypeLineUtf8(const char* data, qsizetype size);
// path with its extension replaced by ".BAK" (appended when there is none).
QString backupPathFor(const QString& path);
// The backup name used when the name above holds another file's backup: ".BAK"
// appended to the whole name ("a.html.BAK"; "README~.BAK" for a name without extension).
QString ownBackupPathFor(const QString& path);
// Copies path to its backup unless it has one. The backup is backupPathFor(path); when
// that already holds the backup of another file with the same base name (a.htm beside
// a.html), ownBackupPathFor(path). False when the copy failed.
bool makeBackupOnce(const QString& path);
