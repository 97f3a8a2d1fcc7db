/*
 * Builds the temporary databases the tests work on: each fixture constructor makes a private
 * temporary folder, sets the folder and database paths inside it, then opens either a new database
 * with the family tables laid out or a copy of a closed file. ScopedWindowsFolder sets WINDIR for
 * its own life and then puts back the value, or the absence, it found.
 */
#include "tests/support/testkit.h"

#include "familydb/family_database.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace testkit {

FamilyFixture::FamilyFixture() {
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
    folder_ = dir_.path() + QLatin1Char('/');
    path_ = folder_ + QStringLiteral("family.sqlite");
    // Only this constructor asks for creation; the copying one opens a file that must already be
    // there.
    database_ = db::Database::open(path_, {.create = true, .busyTimeoutMs = 200});
    familydb::createFamilyTables(*database_);
}

FamilyFixture::FamilyFixture(const QString& copyOf) {
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
    folder_ = dir_.path() + QLatin1Char('/');
    path_ = folder_ + QStringLiteral("family.sqlite");
    // Rows still in a journal beside the file would be lost by copying the file alone.
    if (QFileInfo::exists(copyOf + QStringLiteral("-wal")) &&
        QFileInfo(copyOf + QStringLiteral("-wal")).size() > 0)
        throw std::runtime_error("the database to copy is still open: " + copyOf.toStdString());
    // QFile::copy also fails when the target already exists, not only when the source is missing.
    if (!QFile::copy(copyOf, path_))
        throw std::runtime_error("cannot copy " + copyOf.toStdString());
    database_ = db::Database::open(path_, {.busyTimeoutMs = 200});
}

void FamilyFixture::reopen() {
    // The old connection is released before the new one opens, so the fixture never holds two
    // connections to the file.
    database_.reset();
    database_ = db::Database::open(path_, {.busyTimeoutMs = 200});
}

// hadPrevious_ tells an unset variable apart from one set to an empty value, which qgetenv alone
// cannot.
ScopedWindowsFolder::ScopedWindowsFolder(const QString& folder)
    : previous_(qgetenv("WINDIR")), hadPrevious_(qEnvironmentVariableIsSet("WINDIR")) {
    qputenv("WINDIR", folder.toLocal8Bit());
}

ScopedWindowsFolder::~ScopedWindowsFolder() {
    if (hadPrevious_)
        qputenv("WINDIR", previous_);
    else
        qunsetenv("WINDIR");
}

} // namespace testkit
