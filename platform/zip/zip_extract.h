#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

// Extraction of chosen entries of a ZIP archive. An archive comes from outside: only the entries
// asked for are written, as regular files, into a fresh folder that only this user can read, and
// only up to fixed sizes.
namespace archive {

struct Limits {
    std::int64_t maxEntryBytes = std::int64_t{64} << 20;  // one entry, uncompressed
    std::int64_t maxTotalBytes = std::int64_t{256} << 20; // all entries written, uncompressed
};

// Why an extraction failed; what() tells the particulars.
class ExtractError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    ExtractError(const std::string& what, bool diskFull) : std::runtime_error(what), diskFull_(diskFull) {}
    // The disk (or the account's quota) had no room for an extracted entry: the archive itself may
    // be sound, and freeing space is what helps.
    bool diskFull() const { return diskFull_; }

private:
    bool diskFull_ = false;
};

// A private folder holding the extracted entries; removed with everything in it when destroyed.
// It is locked while it lives, so that a process that died leaves it to removeAbandonedFolders().
class ExtractedFolder {
public:
    explicit ExtractedFolder(const QString& parentFolder);
    ~ExtractedFolder();
    ExtractedFolder(const ExtractedFolder&) = delete;
    ExtractedFolder& operator=(const ExtractedFolder&) = delete;
    const QString& path() const { return path_; } // ends with "/"
    QString filePath(const QString& name) const { return path_ + name; }
    // The extracted entries the archive's directory says hold no byte: they get no file here.
    const QStringList& emptyEntries() const { return emptyEntries_; }
    void addEmptyEntry(const QString& name) { emptyEntries_.push_back(name); }
    // A new file `name` in the folder, open for writing only by this user; -1 and errno when it
    // cannot be made. The caller closes it; the folder removes it.
    int createFile(const QString& name);

private:
    QString path_;
    QStringList emptyEntries_;
    std::vector<QByteArray> files_; // made by createFile(), removed by name
    int lock_ = -1;                 // an open descriptor of the folder, locked
};

// Removes the extraction folders under `parentFolder` (the system's temporary folder when empty)
// that no live process holds: those of an extraction killed before it could remove its own.
// Returns how many went.
int removeAbandonedFolders(const QString& parentFolder);

// Extracts every entry of the archive whose name, without the folders stored before it, is one of
// `names` (compared exactly), after removeAbandonedFolders(parentFolder), into a new private folder under
// `parentFolder` (the system's temporary folder when empty or missing); one that holds no byte is only
// named in emptyEntries(), since making and removing its file would be most of a small archive's cost.
// Entries of other names are left in the archive. Throws ExtractError, leaving nothing behind, when the
// archive cannot be read, when any entry stores an absolute path, a ".." step or a link, when a wanted name
// appears twice, when an entry or the whole exceeds the limits, or when an entry's data cannot be read
// (damaged, encrypted).
std::unique_ptr<ExtractedFolder> extractEntries(const QString& archive, const QStringList& names,
                                                const QString& parentFolder = {}, const Limits& limits = {});

} // namespace archive
