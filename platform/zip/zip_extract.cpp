#include "platform/zip/zip_extract.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <zip.h>

namespace archive {

namespace {

constexpr int kFolderAttempts = 100;

QString parentOf(const QString& parentFolder) {
    return !parentFolder.isEmpty() && QFileInfo(parentFolder).isDir() ? parentFolder : QDir::tempPath();
}

constexpr char kFolderPrefix[] = "zip-";
constexpr std::size_t kFolderRandom = 6; // the X's of mkdtemp's template

bool isFolderName(const char* name) {
    if (std::strncmp(name, kFolderPrefix, sizeof kFolderPrefix - 1) != 0)
        return false;
    const char* random = name + sizeof kFolderPrefix - 1;
    if (std::strlen(random) != kFolderRandom)
        return false;
    return std::all_of(random, random + kFolderRandom, [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}

int openFolder(const QByteArray& path) {
    return ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Closes a descriptor when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// Owns an open archive.
class Archive {
public:
    explicit Archive(const QString& path) {
        int error = 0;
        handle_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
        if (handle_ == nullptr) {
            zip_error_t e;
            zip_error_init_with_code(&e, error);
            const std::string text = zip_error_strerror(&e);
            zip_error_fini(&e);
            throw ExtractError("cannot open the archive: " + text);
        }
    }
    ~Archive() { zip_discard(handle_); }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;
    zip_t* get() const { return handle_; }
    std::string lastError() const { return zip_strerror(handle_); }

private:
    zip_t* handle_ = nullptr;
};

class EntryFile {
public:
    EntryFile(const Archive& archive, zip_uint64_t index) : file_(zip_fopen_index(archive.get(), index, 0)) {
        if (file_ == nullptr)
            throw ExtractError("cannot read an entry: " + archive.lastError());
    }
    ~EntryFile() { zip_fclose(file_); }
    EntryFile(const EntryFile&) = delete;
    EntryFile& operator=(const EntryFile&) = delete;
    zip_file_t* get() const { return file_; }

private:
    zip_file_t* file_;
};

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
        throw ExtractError("cannot read an entry's attributes: " + archive.lastError());
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

QString baseName(const QString& name) {
    const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    return name.mid(slash + 1);
}

// An extracted entry's file, written straight to the disk so that a failed write says why.
class EntryTarget {
public:
    EntryTarget(ExtractedFolder& folder, const QString& name)
        : path_(folder.filePath(name)), fd_(folder.createFile(name)) {
        if (fd_.get() < 0)
            fail("cannot create ");
    }

    void write(const char* data, std::size_t size) {
        while (size > 0) {
            const ssize_t n = ::write(fd_.get(), data, size);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                fail("cannot write ");
            data += n;
            size -= static_cast<std::size_t>(n);
        }
    }

private:
    [[noreturn]] void fail(const char* what) const {
        const int error = errno;
        throw ExtractError(what + path_.toStdString() + ": " + std::strerror(error),
                           error == ENOSPC || error == EDQUOT);
    }

    QString path_;
    Descriptor fd_;
};

void copyEntry(const Archive& archive, zip_uint64_t index, ExtractedFolder& folder, const QString& name,
               const Limits& limits, std::int64_t& total) {
    EntryTarget out(folder, name);
    EntryFile entry(archive, index);
    // Not cleared: every byte written is one read just before.
    constexpr std::size_t kBuffer = 65536;
    const auto buffer = std::make_unique_for_overwrite<char[]>(kBuffer);
    std::int64_t written = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(entry.get(), buffer.get(), kBuffer);
        if (n < 0)
            throw ExtractError(std::string("damaged entry: ") + zip_file_strerror(entry.get()));
        if (n == 0)
            break;
        written += n;
        total += n;
        if (written > limits.maxEntryBytes || total > limits.maxTotalBytes)
            throw ExtractError("the archive's entries exceed the size allowed");
        out.write(buffer.get(), static_cast<std::size_t>(n));
    }
}

} // namespace

ExtractedFolder::ExtractedFolder(const QString& parentFolder) {
    const QByteArray parent = QFile::encodeName(QDir(parentOf(parentFolder)).absolutePath());
    for (int attempt = 0; attempt < kFolderAttempts; ++attempt) {
        QByteArray path = parent + '/' + kFolderPrefix + QByteArray(kFolderRandom, 'X');
        // Made readable by this user only.
        if (::mkdtemp(path.data()) == nullptr) {
            const int error = errno;
            throw ExtractError("cannot create a folder to extract into: " + std::string(std::strerror(error)),
                               error == ENOSPC || error == EDQUOT);
        }
        Descriptor fd(openFolder(path));
        struct stat own {};
        if (fd.get() < 0 || ::flock(fd.get(), LOCK_EX) != 0 || ::fstat(fd.get(), &own) != 0) {
            const int error = errno;
            ::rmdir(path.constData());
            throw ExtractError("cannot lock the folder to extract into: " +
                               std::string(std::strerror(error)));
        }
        // Another run took it for abandoned before it was locked, and removed it: another one.
        if (own.st_nlink == 0)
            continue;
        lock_ = fd.release();
        path_ = QFile::decodeName(path) + u'/';
        return;
    }
    throw ExtractError("cannot create a folder to extract into");
}

int ExtractedFolder::createFile(const QString& name) {
    QByteArray encoded = QFile::encodeName(name);
    const int fd =
        ::openat(lock_, encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0)
        files_.push_back(std::move(encoded));
    return fd;
}

ExtractedFolder::~ExtractedFolder() {
    // Removed while still locked, so that no other run is removing it at the same time; only its
    // own files are in it, so they are removed by name rather than by reading the folder.
    for (const QByteArray& name : files_)
        ::unlinkat(lock_, name.constData(), 0);
    const QByteArray path = QFile::encodeName(path_);
    if (::rmdir(path.constData()) != 0)
        QDir(path_).removeRecursively();
    ::close(lock_);
}

int removeAbandonedFolders(const QString& parentFolder) {
    const QByteArray parent = QFile::encodeName(parentOf(parentFolder));
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(parent.constData()), ::closedir);
    if (!listing)
        return 0;
    // Only the names an extraction gives are looked at further.
    std::vector<QByteArray> candidates;
    while (const dirent* entry = ::readdir(listing.get())) {
        if ((entry->d_type == DT_DIR || entry->d_type == DT_UNKNOWN) && isFolderName(entry->d_name))
            candidates.emplace_back(parent + '/' + entry->d_name);
    }
    int removed = 0;
    for (const QByteArray& path : candidates) {
        const Descriptor fd(openFolder(path));
        if (fd.get() < 0)
            continue;
        struct stat opened {};
        struct stat named {};
        // A live extraction holds its lock.
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 && ::fstat(fd.get(), &opened) == 0 &&
            ::lstat(path.constData(), &named) == 0 && opened.st_ino == named.st_ino &&
            opened.st_dev == named.st_dev && QDir(QFile::decodeName(path)).removeRecursively())
            ++removed;
    }
    return removed;
}

std::unique_ptr<ExtractedFolder> extractEntries(const QString& archivePath, const QStringList& names,
                                                const QString& parentFolder, const Limits& limits) {
    const Archive archive(archivePath);
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0)
        throw ExtractError("cannot read the archive's directory");
    removeAbandonedFolders(parentFolder);
    auto folder = std::make_unique<ExtractedFolder>(parentFolder);
    QStringList taken;
    std::int64_t total = 0;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.get(), i, 0, &stat) != 0 || (stat.valid & ZIP_STAT_NAME) == 0)
            throw ExtractError("cannot read an entry: " + archive.lastError());
        const QString name = QString::fromUtf8(stat.name);
        if (isAbsolute(name) || hasParentStep(name))
            throw ExtractError("entry with a path outside the archive: " + name.toStdString());
        if (isLink(archive, i))
            throw ExtractError("entry that is a link: " + name.toStdString());
        const QString base = baseName(name);
        if (base.isEmpty() || !names.contains(base))
            continue;
        if (taken.contains(base))
            throw ExtractError("entry stored twice: " + base.toStdString());
        taken.push_back(base);
        if ((stat.valid & ZIP_STAT_SIZE) != 0 && stat.size > static_cast<zip_uint64_t>(limits.maxEntryBytes))
            throw ExtractError("entry larger than allowed: " + base.toStdString());
        const zip_uint64_t known = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC;
        const bool empty =
            (stat.valid & known) == known && stat.size == 0 && stat.comp_size <= 2 && stat.crc == 0;
        if (empty)
            folder->addEmptyEntry(base);
        else
            copyEntry(archive, i, *folder, base, limits, total);
    }
    return folder;
}

} // namespace archive
