#include "printing/render/print_file.h"

#include "platform/files/whole_file.h"

#include <QByteArray>
#include <QPrinter>
#include <cerrno>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace printing {
namespace {

// A file in memory that the printer writes into under the name /proc/self/fd/N: the printer's
// library reports no failed write and leaves what it wrote at the name, so it writes here, where
// nothing fails for want of room on a disk, and the document is checked before it is written out.
class MemoryFile {
public:
    MemoryFile() : fd_(::memfd_create("impresion", MFD_CLOEXEC)) {}
    ~MemoryFile() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    bool valid() const { return fd_ >= 0; }
    QString name() const { return QStringLiteral("/proc/self/fd/%1").arg(fd_); }
    // What was written into it; false with errno set when it cannot be read.
    bool contents(QByteArray& bytes) const {
        struct stat info {};
        if (::fstat(fd_, &info) != 0)
            return false;
        bytes.resize(static_cast<qsizetype>(info.st_size));
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n =
                ::pread(fd_, bytes.data() + done, static_cast<size_t>(bytes.size() - done), done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return false;
            if (n == 0)
                break;
            done += n;
        }
        bytes.resize(done);
        return true;
    }

private:
    int fd_;
};

// The printer writes under another name while it lives, and under its own again after.
class OutputName {
public:
    OutputName(QPrinter& printer, const QString& name) : printer_(printer), kept_(printer.outputFileName()) {
        printer_.setOutputFileName(name);
    }
    ~OutputName() { printer_.setOutputFileName(kept_); }
    OutputName(const OutputName&) = delete;
    OutputName& operator=(const OutputName&) = delete;

private:
    QPrinter& printer_;
    QString kept_;
};

// A PDF document ends with its end-of-file mark, followed at most by a line end.
bool wholeDocument(const QByteArray& bytes) {
    return bytes.trimmed().endsWith("%%EOF");
}

PrintOutcome failed(const QString& path, const QString& reason) {
    return {PrintOutcome::Status::Failed,
            files::WriteResult{files::WriteResult::Status::Failed, path, reason}.message()};
}

} // namespace

PrintOutcome printThrough(QPrinter& printer, const std::function<bool()>& paint) {
    const QString path = printer.outputFileName();
    if (path.isEmpty())
        return paint() ? PrintOutcome{} : PrintOutcome{PrintOutcome::Status::NotStarted, {}};
    const MemoryFile memory;
    if (!memory.valid())
        return failed(path, files::reasonOf(errno));
    {
        const OutputName redirected(printer, memory.name());
        if (!paint())
            return {PrintOutcome::Status::NotStarted, {}};
    }
    QByteArray document;
    if (!memory.contents(document))
        return failed(path, files::reasonOf(errno));
    if (!wholeDocument(document))
        return failed(path, QStringLiteral("el documento impreso quedó incompleto"));
    if (const files::WriteResult written = files::writeWhole(path, document); !written.written())
        return {PrintOutcome::Status::Failed, written.message()};
    return {};
}

} // namespace printing
