/*
 * Runs test work as another numeric account. It forks a child that takes on the account's groups
 * and ids, sets the umask given, runs the callable and sends its answer back as UTF-8 through a
 * close-on-exec pipe. The parent reads the pipe to its end before reaping the child. whyNoAccounts
 * probes such a switch once with empty work, and runAsAnyoneButRoot builds on it. Two helpers give
 * a folder to the shared group and read back a path's mode bits, owner and group.
 */
#include "tests/support/accounts.h"

#include <QFile>
#include <cerrno>
#include <exception>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testkit {
namespace {

// What the child wrote into the pipe, to its end.
QByteArray readAll(int fd) {
    QByteArray bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // An interrupted read is retried. Any other error ends the reading as end of file does,
        // and what came before is kept.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return bytes;
        bytes.append(buffer, n);
    }
}

void writeAll(int fd, const QByteArray& bytes) {
    const char* next = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, next, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return; // the parent then reads less, and its comparison shows it
        next += n;
        left -= n;
    }
}

} // namespace

bool becomeAccount(const Account& account) {
    std::vector<gid_t> groups = account.otherGroups;
    // setgroups replaces the whole supplementary list, so the primary group is added to it. Groups
    // and gid come before uid because once the uid is no longer root the system refuses the other
    // two.
    groups.push_back(account.group);
    return ::setgroups(groups.size(), groups.data()) == 0 && ::setgid(account.group) == 0 &&
           ::setuid(account.uid) == 0;
}

QString runAs(const Account& account, const std::function<QString()>& work, mode_t umask) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return QStringLiteral("no pipe to the child");
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        return QStringLiteral("no child process");
    }
    if (child == 0) {
        ::close(ends[0]);
        QString told;
        if (!becomeAccount(account)) {
            told = QStringLiteral("the child could not become account %1").arg(account.uid);
        } else {
            ::umask(umask);
            try {
                told = work();
            } catch (const std::exception& e) {
                told = QStringLiteral("the work threw: ") + QString::fromLocal8Bit(e.what());
            }
        }
        // The child exits with status 0 even when the work failed, since the failure travels as
        // text. Any other status means the child ended before its answer could be trusted.
        writeAll(ends[1], told.toUtf8());
        // Nothing of the parent's (its temporary folders, its test results) is undone by the child.
        ::_exit(0);
    }
    ::close(ends[1]);
    // The write end was closed just before, so the read sees end of file once the child exits.
    // Reading before waitpid keeps a child with a long answer from blocking on a full pipe.
    const QByteArray told = readAll(ends[0]);
    ::close(ends[0]);
    int status = 0;
    // waitpid is retried while a signal interrupts it.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("the child of account %1 did not end normally").arg(account.uid);
    return QString::fromUtf8(told);
}

QString whyNoAccounts() {
    if (::geteuid() != 0)
        return QStringLiteral(
            "the tests do not run as root, so they cannot act as two accounts of one group");
    // Static, so the probe forks only once per process. Empty work answers empty, so any text is
    // why the switch failed.
    static const QString refused = runAs(kAccountA, [] { return QString(); });
    return refused.isEmpty() ? QString() : QStringLiteral("cannot act as another account: ") + refused;
}

std::optional<QString> runAsAnyoneButRoot(const QString& folder, const std::function<QString()>& work) {
    if (::geteuid() != 0)
        return work();
    if (!whyNoAccounts().isEmpty())
        return std::nullopt;
    // Mode 0755 lets kAccountA enter and read the folder the work looks at.
    if (::chmod(QFile::encodeName(folder).constData(), 0755) != 0)
        return QStringLiteral("cannot open %1 to another account").arg(folder);
    return runAs(kAccountA, work);
}

bool shareWithGroup(const QString& folder, mode_t mode) {
    const QByteArray path = QFile::encodeName(folder);
    // The mode after the group: a change of group may clear the set-group-ID bit.
    return ::chown(path.constData(), static_cast<uid_t>(-1), kSharedGroup) == 0 &&
           ::chmod(path.constData(), mode) == 0;
}

Ownership ownershipOf(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {static_cast<int>(info.st_mode & 07777), info.st_uid, info.st_gid};
}

} // namespace testkit
