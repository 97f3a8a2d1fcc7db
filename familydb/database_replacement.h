#pragma once

#include <QString>

// A database replaced whole: the new one is built under a name of its own beside the old one and
// takes the database's name in one step, so that whoever opens the database meets the old file
// whole or the new one whole, never a part of either.
//
// The engine's files beside the old database (its log, its shared index, its rollback journal)
// would be read as the new file's: they leave the database's name before the new file takes it,
// and come back should it not. The caller holds the old file's session lock from before the check
// until after place(), so that no session starts on the old file meanwhile; a session that starts
// after the new file took the name locks that file.
namespace familydb {

// Why this account could not replace the database at `target` (the file, or the engine's files
// beside it, that it could not remove: a folder it may not write, a file of another account in a
// folder that lets each account remove only its own); empty when it can. Looked at before anything
// is made or removed, so that a refusal leaves everything as it was.
QString replacementProblem(const QString& target);

class DatabaseReplacement {
public:
    // Makes the new, empty file beside `target`, with the old file's permissions, group (and owner,
    // for root) where there is one. Throws std::runtime_error, saying why in the user's words, when
    // it cannot.
    explicit DatabaseReplacement(const QString& target);
    // Unplaced, the new file goes with the engine's files beside it: all of them this made.
    ~DatabaseReplacement();
    DatabaseReplacement(const DatabaseReplacement&) = delete;
    DatabaseReplacement& operator=(const DatabaseReplacement&) = delete;

    // Where the new database is built. Every connection to it must be closed before place().
    const QString& stagedPath() const { return staged_; }

    // Gives the new database the target's name, the old engine's files removed. Throws
    // std::runtime_error, leaving the old files as they were, when the new database is still open
    // (the engine's files beside it) or a name cannot be changed.
    void place();

private:
    QString target_;
    QString staged_;
    bool placed_ = false;
};

} // namespace familydb
