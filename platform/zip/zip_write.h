#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// Writing small ZIP archives (tests, benchmarks and sample files).
namespace archive {

struct Entry {
    QString name;         // as stored, folders included
    QByteArray data;      // the file's bytes, or the link's target
    bool symlink = false; // stored as a Unix symbolic link
    // How the bytes are kept: deflated where that makes them smaller (else as they are), or always
    // one way.
    enum class Method { Smallest, Stored, Deflated } method = Method::Smallest;
};

// Writes the entries into a new archive at path (replacing a file there). Throws
// std::runtime_error when the archive cannot be written.
void writeArchive(const QString& path, const std::vector<Entry>& entries);

} // namespace archive
