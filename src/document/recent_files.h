#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// Small line files (files.txt, the plain text of the settings file): ANSI text, or
// UTF-8 when a line does not fit the ANSI code page, so that no path or value is lost;
// every line is followed by CR LF. Reading splits at CR LF and also at a lone LF or CR
// (a file edited by hand elsewhere); a last line without a break counts as a line.
QStringList linesFromFileBytes(const QByteArray& bytes);
QByteArray fileBytesFromLines(const QStringList& lines);

// The four most recently used documents shown in the File menu. Slot 0 is the top
// item; a slot is empty when its display name is blank.
class RecentFiles {
public:
    static constexpr int kSlots = 4;
    static constexpr int kFileLines = 8;
    static constexpr const char* kFileName = "files.txt";

    struct Entry {
        QString name;  // file-name part of the path, shown as the caption
        QString path;  // full path, shown as the hint
    };

    const Entry& slot(int index) const { return slots_[index]; }
    bool isEmpty(int index) const;
    bool anyVisible() const;

    // Adds a path unless a slot already holds it (letter case ignored). Empty slots are
    // filled from the bottom up; with all four in use the entries move down one slot and
    // the oldest is dropped, so the newest entry is always the top visible item.
    void add(const QString& path);
    void clear();

    // Takes the list from the lines of files.txt (names in lines 0-3, paths in 4-7;
    // missing lines read as empty). Entries whose file fileExists denies are dropped.
    void load(const QStringList& lines, const std::function<bool(const QString&)>& fileExists);
    // The eight lines of files.txt.
    QStringList toLines() const;

    // The file-name part of a path, "/" and "\" both counting as separators.
    static QString fileNamePart(const QString& path);

private:
    std::array<Entry, kSlots> slots_;
};
