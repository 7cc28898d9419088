#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <atomic>
#include <functional>

// Text logic of the multi-file search and replace: finding, the per-file loop and
// the file work of one run. QtCore only; the dialog calls it from a worker thread.

// What one run looks for and does.
struct MultiReplaceOptions {
    QString search;
    QString replacement;  // used as typed, blanks included
    bool caseSensitive = false;
    bool wholeWord = false;
    bool replace = false;  // false: search only, no file is written
    bool all = false;      // every match per file instead of the first
};

// First occurrence of needle at or after the 1-based position start (below 1 counts
// as 1): its 1-based position, or -1. Without caseSensitive only ASCII letters are
// folded. With wholeWord an occurrence counts only when the characters around it are
// not word characters (digits, "A".."Z", the six signs [ \ ] ^ _ ` and "a".."z"; the
// text's start and end are boundaries); after a rejected
// occurrence the search goes on one character past its end.
int FindInText(QStringView text, QStringView needle, bool caseSensitive, bool wholeWord, int start);

// FindInText for many searches in one text: folds the text once.
class TextFinder {
public:
    TextFinder(QStringView text, QStringView needle, bool caseSensitive, bool wholeWord);
    int find(int start) const;  // as FindInText

private:
    QString foldedText_;
    QString foldedNeedle_;
    QStringView text_;
    QStringView needle_;
    bool wholeWord_;
};

// The per-file loop: the 0-based positions (in the original text) of the matches it
// counts, and with options.replace the ones it replaces. Each search resumes two
// characters after the end of the previous match and stops once that position reaches
// the last character; without options.all it stops after the first match.
QList<int> findMatchPositions(QStringView text, const MultiReplaceOptions& options);

// text with the searchLength characters at every position replaced, built in one pass.
QString applyReplacements(QStringView text, const QList<int>& positions, int searchLength,
                          QStringView replacement);

// The outcome of one file of a run.
struct FileOutcome {
    enum class Status { NoMatch, Matched, ReadFailed, WriteFailed };
    Status status = Status::NoMatch;
    int matches = 0;
    bool written = false;  // the file on disk was changed
    // The file's other names (hard links) when it was written: the written name became a
    // file of its own, and they keep the old text.
    int otherNames = 0;
    QString error;         // the system's text for a failed read or write
};

// Reads path once (a regular file, not through a symbolic link, path its own real path),
// runs the loop on its text and, when replacing and something was found, writes the
// changed text once, atomically, in the file's own encoding and line-break style. A
// failed write leaves the file as it was; so does a folder above it that became a link
// meanwhile (checked again as the new file takes the old one's place).

FileOutcome processFile(const QString& path, const MultiReplaceOptions& options);

// processFile for every path on a few threads at once, so that the waits of one file's
// read or write overlap with the work on others. done(index, outcome) is called on the
// worker threads, once per processed path, in no particular order; it must be safe to
// call from several threads. After stop becomes true no further file is started.
// Returns when every started file is done.
void processFiles(const QStringList& paths, const MultiReplaceOptions& options, int threads,
                  const std::atomic<bool>& stop, const std::function<void(int, const FileOutcome&)>& done);
// The thread count the window uses: writes wait for the disk, searches for the processor.
int defaultThreadCount(const MultiReplaceOptions& options);

// "*.htm;*.html" -> {"*.htm", "*.html"} (blanks and empty parts dropped).
QStringList splitPatterns(const QString& patterns);

// Why a file is left out of a run.
enum class SkipReason { Link, NotRegular, Missing, Outside, Duplicate, NameNotUtf8 };
struct SkippedFile {
    QString path;
    SkipReason reason;
};
// The files a run processes and the ones it leaves out, both in the given order.
struct FileSelection {
    QStringList files;
    QList<SkippedFile> skipped;
};

// Each regular file once, by its real path: a symbolic link is skipped even when it
// leads to a file of the list (its target would be changed twice) or outside (a file
// nobody chose); so are FIFOs and devices, a second name of a file already taken (a
// hard link), a name that is not UTF-8 (it cannot be named again to write it) and,
// when folder is given, anything whose real path is not below it.
FileSelection selectRunFiles(const QStringList& paths, const QString& folder = QString());
// Every file below folder (all subfolders) whose name matches one of the patterns,
// letter case ignored, sorted by path, chosen by selectRunFiles. Symbolic links to
// folders are not followed.
FileSelection filesBelow(const QString& folder, const QString& patterns);
