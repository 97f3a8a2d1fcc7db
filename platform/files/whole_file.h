#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class QIODevice;

// Writing a file whole or not at all. The bytes go to a new file beside the target, each write
// checked, then flushed to the disk and checked again; only then does the new file take the
// target's name, in one step. Whatever fails on the way (a full disk, a size limit, no
// permission) leaves the target as it was and says why. A buffered save that reports success
// after a failed write (as QSaveFile::commit does on a full disk) is what this replaces.
//
// Folders shared by several accounts: the new file takes the name through a rename, which needs only
// the right to write the folder, so a file another account wrote there is replaced like one's own,
// unless it is read-only to every account. A new file of the folder's group (as every file made in a
// set-group-ID folder is) gets the group's read and write bits the folder has, whatever the umask;
// nothing more. No bit for other accounts is added: whether they may read the file is the umask's to
// say, as for any file the account makes.
namespace files {

namespace detail {
class Temporary;
}

enum class Mode {
    // The target is replaced, keeping its permissions; a link there is replaced, not followed; a file
    // read-only to every account is refused.
    Replace,
    CreateNew, // the target must not exist yet: a file (or link) already there is left alone
};

// Whether the new bytes are forced to the disk before they take the target's name.
enum class Sync {
    ToDisk, // after a crash of the system the target holds its old bytes or its new ones
    // Left to the system's cache, for a file the program rewrites whenever it needs it (the list of
    // a validation): a reader still finds the old bytes or the new, never a part of them, and a
    // failed write is told as well, but a crash of the system soon after may leave the file empty.
    Cached,
};

struct WriteResult {
    enum class Status {
        Written,
        Exists, // CreateNew only: something already stands at the target
        Failed,
    };
    Status status = Status::Failed;
    QString path;
    // Why it was not written, in the user's words: "no queda espacio en el disco", or "error N" for a
    // cause without words of its own. Empty when written.
    QString reason;

    bool written() const { return status == Status::Written; }
    // "No se puede escribir el archivo "<path>": <reason>."
    QString message() const;
};

WriteResult writeWhole(const QString& path, const QByteArray& bytes, Mode mode = Mode::Replace,
                       Sync sync = Sync::ToDisk);
// The same for bytes made while they are written (StagedFile's second form).
WriteResult writeWhole(const QString& path, const std::function<void(QIODevice&)>& produce,
                       Mode mode = Mode::Replace, Sync sync = Sync::ToDisk);

// writeWhole in two steps, so that several files can fail as one before any takes its name: the
// constructor writes the bytes beside the target, synced unless `sync` says otherwise (result() says
// whether it could); place() gives them the target's name, which needs no room on the disk.
// Dropped unplaced, nothing of it is left.
class StagedFile {
public:
    StagedFile(const QString& path, const QByteArray& bytes, Mode mode = Mode::Replace,
               Sync sync = Sync::ToDisk);
    // The bytes made while they are written, for a file too large to be held first: `produce`
    // writes them into the device it is handed, which passes each write to the disk at once and
    // checks it; a write that fails answers -1 and so does every one after it. They are synced
    // (as `sync` says) when produce returns. What produce throws leaves nothing and reaches the caller,
    // unless a write had failed before: then result() tells that failure, with the file's name.
    StagedFile(const QString& path, const std::function<void(QIODevice&)>& produce, Mode mode = Mode::Replace,
               Sync sync = Sync::ToDisk);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    bool staged() const { return temporary_ != nullptr; }
    // Written while staged or placed; else why not.
    const WriteResult& result() const { return result_; }
    WriteResult place();
    // Mode::CreateNew only: gives the bytes the target's name as a second name and keeps the
    // hidden one, still locked, until this object goes. A writer killed in between leaves both
    // names, so that removeLeftovers can tell its target from a file someone else put there.
    WriteResult link();

private:
    Mode mode_;
    WriteResult result_;
    std::unique_ptr<detail::Temporary> temporary_;
};

// What a clean-up of writers' leftovers takes in, and what it leaves alone.
struct Cleanup {
    // Only the leftovers of the file of this name in the folder, when given.
    QString target;
    // Whether a file is one no clean-up may open or remove, whatever its name: the open database or one
    // of its engine's files (db::Database::isOwnFile), for a caller that has the database open. Opening
    // and closing such a file would drop the engine's locks on it.
    std::function<bool(const QString& path)> untouchable;
    // Judges a leftover that also stands at its target's name (a writer killed after
    // StagedFile::link): called with the target's path, for the caller to remove the target when it
    // is not whole and wanted. Without it such a leftover is never opened: it has a second name that
    // the clean-up cannot tell from a file someone else linked there.
    std::function<void(const QString& targetPath)> linked;
};

// Removes from `folder` what writers killed halfway left there (the hidden files beside their
// targets that never took a target's name), leaving those a live writer still holds and those
// `cleanup` says are untouchable. Returns how many went. writeWhole does it for its target after
// each write.
int removeLeftovers(const QString& folder, const Cleanup& cleanup = {});

// The reason for a system error number, as WriteResult::reason gives it: systemErrorText's words, told
// as a writer's ("no tiene permiso para escribirlo", "la carpeta no existe") where the number allows.
QString reasonOf(int errorNumber);

} // namespace files
