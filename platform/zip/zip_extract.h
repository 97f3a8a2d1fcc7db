#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

// Extraction of chosen entries of a ZIP archive. An archive comes from outside: only the entries
// asked for are written, each into a file no other process can open, and only up to fixed sizes.
namespace archive {

struct Limits {
    std::int64_t maxEntryBytes = std::int64_t{64} << 20;  // one entry, uncompressed
    std::int64_t maxTotalBytes = std::int64_t{256} << 20; // all entries written, uncompressed
    // An entry whose directory gives a size up to this is kept in memory: making, writing and
    // reading back a file would be most of what a small archive costs.
    std::int64_t maxInMemoryBytes = std::int64_t{1} << 20;
};

// Why an extraction failed. what() tells why in the user's words (UTF-8), as what follows "the
// archive cannot be unpacked:" ("no es un archivo comprimido ZIP", "no se pudo abrir el archivo: no
// tiene permiso", "una de sus entradas está dañada: ...").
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

// An extracted entry: its bytes in memory, or, for a large one, in a file that has no name, so that
// no other process can open it and the system reclaims it once it is closed, even when the process
// dies.
class ExtractedFile {
public:
    explicit ExtractedFile(QByteArray bytes) : bytes_(std::move(bytes)), size_(bytes_.size()) {}
    ExtractedFile(int descriptor, std::int64_t size) : descriptor_(descriptor), size_(size) {}
    ~ExtractedFile();
    ExtractedFile(ExtractedFile&& other) noexcept
        : bytes_(std::move(other.bytes_)), descriptor_(std::exchange(other.descriptor_, -1)),
          size_(other.size_) {}
    ExtractedFile& operator=(ExtractedFile&& other) noexcept;
    // The file, open for reading and writing; -1 for an entry kept in memory.
    int descriptor() const { return descriptor_; }
    // The bytes of an entry kept in memory.
    const QByteArray& bytes() const { return bytes_; }
    std::int64_t size() const { return size_; }

private:
    QByteArray bytes_;
    int descriptor_ = -1;
    std::int64_t size_ = 0;
};

// The wanted entries an archive held, by the names asked for.
class ExtractedEntries {
public:
    // The entry of that name; nullptr when the archive did not hold it.
    const ExtractedFile* find(const QString& name) const;
    void add(const QString& name, ExtractedFile file) { entries_.emplace_back(name, std::move(file)); }

private:
    std::vector<std::pair<QString, ExtractedFile>> entries_;
};

// Extracts every entry of the archive whose name, without the folders stored before it, is one of
// `names` (compared exactly), each into memory or, when larger than limits.maxInMemoryBytes, into a
// file of its own on the file system of `parentFolder` (the system's temporary folder when empty or
// missing). Entries of other names are left in the
// archive. Throws ExtractError, leaving nothing behind, when the archive cannot be read, when any
// entry stores an absolute path, a ".." step or a link, when a wanted name appears twice, when an
// entry or the whole exceeds the limits, or when an entry's data cannot be read (damaged,
// encrypted).
ExtractedEntries extractEntries(const QString& archive, const QStringList& names,
                                const QString& parentFolder = {}, const Limits& limits = {});

} // namespace archive
