#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testkit {

// A small file system of its own (tmpfs), mounted over a folder in a mount namespace private to
// this process, that a test fills to see how a writer meets a full disk. Mounting needs the
// right to (root); when it is missing, available() is false and whyNot() says why, for the test
// to skip with that message.
class SmallDisk {
public:
    // Over a new temporary folder, or over `folder`, which must exist (what it holds is hidden
    // while the disk is mounted).
    explicit SmallDisk(qint64 bytes = 512 * 1024, const QString& folder = {});
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool available() const { return whyNot_.isEmpty(); }
    const QString& whyNot() const { return whyNot_; }
    const QString& folder() const { return folder_; } // ends with "/"

    // Takes the free space, leaving about `leaveFree` bytes (in whole pages of the file system).
    void fill(qint64 leaveFree = 0);
    // Gives back what fill took.
    void unfill();
    // Read-only or writable again; false when the system refused.
    bool setReadOnly(bool readOnly);

private:
    QTemporaryDir dir_;
    QString folder_;
    QString whyNot_;
    qint64 bytes_;
    bool mounted_ = false;
};

} // namespace testkit
