#pragma once

#include <QByteArray>
#include <QString>

// Writing a file whole or not at all. The bytes go to a new file beside the target, each write
// checked, then flushed to the disk and checked again; only then does the new file take the
// target's name, in one step. Whatever fails on the way (a full disk, a size limit, no
// permission) leaves the target as it was and says why. A buffered save that reports success
// after a failed write (as QSaveFile::commit does on a full disk) is what this replaces.
namespace files {

enum class Mode {
    Replace,   // the target is replaced, keeping its permissions; a link there is replaced, not followed
    CreateNew, // the target must not exist yet: a file (or link) already there is left alone
};

struct WriteResult {
    enum class Status {
        Written,
        Exists, // CreateNew only: something already stands at the target
        Failed,
    };
    Status status = Status::Failed;
    QString path;
    // Why it was not written, in the user's language, followed by the system's own text in
    // parentheses: "no queda espacio en el disco (No space left on device)". Empty when written.
    QString reason;

    bool written() const { return status == Status::Written; }
    // "No se puede escribir el archivo "<path>": <reason>."
    QString message() const;
};

WriteResult writeWhole(const QString& path, const QByteArray& bytes, Mode mode = Mode::Replace);

// The reason for a system error number, as WriteResult::reason gives it.
QString reasonOf(int errorNumber);

} // namespace files
