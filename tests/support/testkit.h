#pragma once

#include "platform/db/database.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace testkit {

// A temporary folder with a family database inside, built from the schema.
class FamilyFixture {
public:
    FamilyFixture();
    // A copy of a prepared database file (closed, its journal checkpointed) in place of a new one.
    explicit FamilyFixture(const QString& copyOf);
    const QString& folder() const { return folder_; } // ends with "/"
    const QString& databasePath() const { return path_; }
    db::Database& database() { return *database_; }
    // Closes and reopens the connection (to see what another program wrote).
    void reopen();
    void close() { database_.reset(); }

private:
    QTemporaryDir dir_;
    QString folder_;
    QString path_;
    std::unique_ptr<db::Database> database_;
};

// Points the profile functions' "Windows folder" at a folder for the fixture's life.
class ScopedWindowsFolder {
public:
    explicit ScopedWindowsFolder(const QString& folder);
    ~ScopedWindowsFolder();
    ScopedWindowsFolder(const ScopedWindowsFolder&) = delete;
    ScopedWindowsFolder& operator=(const ScopedWindowsFolder&) = delete;

private:
    QByteArray previous_;
    bool hadPrevious_;
};

} // namespace testkit
