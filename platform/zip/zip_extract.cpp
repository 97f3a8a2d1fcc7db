#include "platform/zip/zip_extract.h"

#include "platform/files/system_error.h"
#include "platform/zip/zip_error_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <zip.h>

namespace archive {

namespace {

QString parentOf(const QString& parentFolder) {
    return !parentFolder.isEmpty() && QFileInfo(parentFolder).isDir() ? parentFolder : QDir::tempPath();
}

// libzip answers "no such entry" where the directory marks a size as kept in an extra field
// (0xFFFFFFFF) and no such field is there: of an archive that is there, that is damage, not a
// missing file.
void noEntryIsDamage(zip_error_t& error) {
    if (zip_error_code_zip(&error) == ZIP_ER_NOENT)
        zip_error_set(&error, ZIP_ER_INCONS, 0);
}

// Owns an open archive.
class Archive {
public:
    explicit Archive(const QString& path) {
        // What zip_open does, keeping the system's error that its number alone would lose.
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_file_create(QFile::encodeName(path).constData(), 0, -1, &error);
        if (source != nullptr) {
            handle_ = zip_open_from_source(source, ZIP_RDONLY, &error);
            if (handle_ == nullptr)
                zip_source_free(source);
        }
        if (handle_ == nullptr) {
            if (QFileInfo::exists(path))
                noEntryIsDamage(error);
            const std::string text = zipErrorText(error).toStdString();
            zip_error_fini(&error);
            throw ExtractError(text);
        }
        zip_error_fini(&error);
    }
    ~Archive() { zip_discard(handle_); }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;
    zip_t* get() const { return handle_; }
    std::string lastError() const { return zipErrorText(*zip_get_error(handle_)).toStdString(); }

private:
    zip_t* handle_ = nullptr;
};

class EntryFile {
public:
    EntryFile(const Archive& archive, zip_uint64_t index) : file_(zip_fopen_index(archive.get(), index, 0)) {
        if (file_ == nullptr)
            throw ExtractError("no se puede leer una de sus entradas: " + archive.lastError());
    }
    ~EntryFile() { zip_fclose(file_); }
    EntryFile(const EntryFile&) = delete;
    EntryFile& operator=(const EntryFile&) = delete;
    // Up to `size` bytes of the entry into `into`: how many, 0 at its end, where its checksum is
    // checked.
    zip_int64_t read(void* into, zip_uint64_t size) {
        const zip_int64_t n = zip_fread(file_, into, size);
        if (n < 0)
            throw ExtractError("una de sus entradas está dañada: " +
                               zipErrorText(*zip_file_get_error(file_)).toStdString());
        return n;
    }

private:
    zip_file_t* file_;
};

// The compressed size of an entry of no bytes in its method, where that has one size: nothing when
// stored, and the two bytes of an empty deflate stream.
std::optional<zip_uint64_t> emptySize(zip_uint16_t method) {
    switch (method) {
    case ZIP_CM_STORE:
        return 0;
    case ZIP_CM_DEFLATE:
        return 2;
    default:
        return std::nullopt;
    }
}

[[noreturn]] void failWrongSize() {
    throw ExtractError("una de sus entradas está dañada: no tiene el tamaño que dice su índice");
}

bool isAbsolute(const QString& name) {
    return name.startsWith(u'/') || name.startsWith(u'\\') || (name.size() >= 2 && name.at(1) == u':');
}

bool hasParentStep(const QString& name) {
    QString unified = name;
    unified.replace(u'\\', u'/');
    const QStringList steps = unified.split(u'/');
    return steps.contains(QStringLiteral(".."));
}

bool isLink(const Archive& archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive.get(), index, 0, &system, &attributes) != 0)
        throw ExtractError("no se pueden leer los atributos de una de sus entradas: " + archive.lastError());
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

QString baseName(const QString& name) {
    const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    return name.mid(slash + 1);
}

bool unsupported(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// A new file without a name on the file system of `folder`, readable and writable by this user
// only; -1 and errno when none can be made. Where the file system makes no such file, a named one
// is made and its name removed at once.
int unnamedFile(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0 || !unsupported(errno))
        return fd;
    QByteArray path = folder + "/zip-XXXXXX";
    const int named = ::mkostemp(path.data(), O_CLOEXEC);
    if (named >= 0)
        ::unlink(path.constData());
    return named;
}

[[noreturn]] void failWith(const std::string& what, int error) {
    throw ExtractError(what + ": " + files::systemErrorText(error).toStdString(),
                       error == ENOSPC || error == EDQUOT);
}

// An extracted entry's file, written straight to the disk so that a failed write says why.
class EntryTarget {
public:
    EntryTarget(const QByteArray& folder, const QString& name) : name_(name.toStdString()) {
        fd_ = unnamedFile(folder);
        if (fd_ < 0)
            failWith("no se puede crear un archivo temporal para su entrada " + name_, errno);
    }
    ~EntryTarget() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    EntryTarget(const EntryTarget&) = delete;
    EntryTarget& operator=(const EntryTarget&) = delete;

    void write(const char* data, std::size_t size) {
        while (size > 0) {
            const ssize_t n = ::write(fd_, data, size);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                failWith("no se puede escribir su entrada " + name_, n < 0 ? errno : ENOSPC);
            data += n;
            size -= static_cast<std::size_t>(n);
        }
    }
    ExtractedFile release(std::int64_t size) { return {std::exchange(fd_, -1), size}; }

private:
    std::string name_;
    int fd_ = -1;
};

// A large entry written to a file; `declared`, its size by the directory, when the directory
// gives one.
ExtractedFile copyEntry(const Archive& archive, zip_uint64_t index, const QByteArray& folder,
                        const QString& name, std::optional<std::int64_t> declared, const Limits& limits,
                        std::int64_t& total) {
    EntryTarget out(folder, name);
    EntryFile entry(archive, index);
    // Not cleared: every byte written is one read just before.
    constexpr std::size_t kBuffer = 65536;
    const auto buffer = std::make_unique_for_overwrite<char[]>(kBuffer);
    std::int64_t written = 0;
    for (;;) {
        const zip_int64_t n = entry.read(buffer.get(), kBuffer);
        if (n == 0)
            break;
        written += n;
        total += n;
        if (written > limits.maxEntryBytes || total > limits.maxTotalBytes)
            throw ExtractError("sus entradas pasan del tamaño permitido");
        out.write(buffer.get(), static_cast<std::size_t>(n));
    }
    if (declared && written != *declared)
        failWrongSize();
    return out.release(written);
}

// A small entry read straight into memory, of the size its directory gives.
ExtractedFile intoMemory(const Archive& archive, zip_uint64_t index, std::int64_t size, const Limits& limits,
                         std::int64_t& total) {
    total += size;
    if (total > limits.maxTotalBytes)
        throw ExtractError("sus entradas pasan del tamaño permitido");
    QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
    EntryFile entry(archive, index);
    std::int64_t read = 0;
    while (read < size) {
        const zip_int64_t n = entry.read(bytes.data() + read, static_cast<zip_uint64_t>(size - read));
        if (n == 0)
            break;
        read += n;
    }
    // Read to its end, where its checksum is checked, and no further than its directory says.
    char beyond = 0;
    if (read != size || entry.read(&beyond, 1) != 0)
        failWrongSize();
    return ExtractedFile(std::move(bytes));
}

} // namespace

ExtractedFile::~ExtractedFile() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

ExtractedFile& ExtractedFile::operator=(ExtractedFile&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        bytes_ = std::move(other.bytes_);
        descriptor_ = std::exchange(other.descriptor_, -1);
        size_ = other.size_;
    }
    return *this;
}

const ExtractedFile* ExtractedEntries::find(const QString& name) const {
    const auto found =
        std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == name; });
    return found != entries_.end() ? &found->second : nullptr;
}

ExtractedEntries extractEntries(const QString& archivePath, const QStringList& names,
                                const QString& parentFolder, const Limits& limits) {
    const Archive archive(archivePath);
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0)
        throw ExtractError("no se puede leer su índice");
    QByteArray folder; // looked up when a large entry first needs it
    ExtractedEntries extracted;
    std::int64_t total = 0;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.get(), i, 0, &stat) != 0 || (stat.valid & ZIP_STAT_NAME) == 0)
            throw ExtractError("no se puede leer una de sus entradas: " + archive.lastError());
        const QString name = QString::fromUtf8(stat.name);
        if (isAbsolute(name) || hasParentStep(name))
            throw ExtractError("tiene una entrada con una ruta fuera del archivo: " + name.toStdString());
        if (isLink(archive, i))
            throw ExtractError("tiene una entrada que es un enlace: " + name.toStdString());
        const QString base = baseName(name);
        if (base.isEmpty() || !names.contains(base))
            continue;
        if (extracted.find(base) != nullptr)
            throw ExtractError("tiene dos veces la entrada " + base.toStdString());
        if ((stat.valid & ZIP_STAT_SIZE) != 0 && stat.size > static_cast<zip_uint64_t>(limits.maxEntryBytes))
            throw ExtractError("su entrada " + base.toStdString() + " pasa del tamaño permitido");
        const std::optional<std::int64_t> declared = (stat.valid & ZIP_STAT_SIZE) != 0
                                                         ? std::optional(static_cast<std::int64_t>(stat.size))
                                                         : std::nullopt;
        const zip_uint64_t known = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD;
        // An entry the directory says holds nothing, in the bytes nothing takes in its method, is not
        // opened. Any other is read: bytes where none should be make it a damaged entry.
        if ((stat.valid & known) == known && stat.size == 0 && stat.crc == 0 &&
            emptySize(stat.comp_method) == stat.comp_size)
            extracted.add(base, ExtractedFile(QByteArray()));
        else if (declared && *declared <= limits.maxInMemoryBytes)
            extracted.add(base, intoMemory(archive, i, *declared, limits, total));
        else {
            if (folder.isEmpty())
                folder = QFile::encodeName(parentOf(parentFolder));
            extracted.add(base, copyEntry(archive, i, folder, base, declared, limits, total));
        }
    }
    return extracted;
}

} // namespace archive
