#include "platform/zip/zip_extract.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <sys/stat.h>
#include <zip.h>

namespace archive {

namespace {

QString folderFor(const QString& parentFolder) {
    if (!parentFolder.isEmpty() && QFileInfo(parentFolder).isDir())
        return QDir(parentFolder).filePath(QStringLiteral("zip-XXXXXX"));
    return QDir(QDir::tempPath()).filePath(QStringLiteral("zip-XXXXXX"));
}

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

void copyEntry(const Archive& archive, zip_uint64_t index, const QString& target, const Limits& limits,
               std::int64_t& total) {
    EntryFile entry(archive, index);
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw ExtractError("cannot create " + target.toStdString());
    std::array<char, 65536> buffer{};
    std::int64_t written = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(entry.get(), buffer.data(), buffer.size());
        if (n < 0)
            throw ExtractError(std::string("damaged entry: ") + zip_file_strerror(entry.get()));
        if (n == 0)
            break;
        written += n;
        total += n;
        if (written > limits.maxEntryBytes || total > limits.maxTotalBytes)
            throw ExtractError("the archive's entries exceed the size allowed");
        if (out.write(buffer.data(), n) != n)
            throw ExtractError("cannot write " + target.toStdString());
    }
    if (!out.flush())
        throw ExtractError("cannot write " + target.toStdString());
}

} // namespace

ExtractedFolder::ExtractedFolder(const QString& parentFolder) : dir_(folderFor(parentFolder)) {
    if (!dir_.isValid())
        throw ExtractError("cannot create a folder to extract into: " + dir_.errorString().toStdString());
    path_ = dir_.path() + u'/';
}

std::unique_ptr<ExtractedFolder> extractEntries(const QString& archivePath, const QStringList& names,
                                                const QString& parentFolder, const Limits& limits) {
    const Archive archive(archivePath);
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0)
        throw ExtractError("cannot read the archive's directory");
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
        copyEntry(archive, i, folder->filePath(base), limits, total);
    }
    return folder;
}

} // namespace archive
