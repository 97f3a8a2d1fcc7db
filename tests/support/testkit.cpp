#include "tests/support/testkit.h"

#include "familydb/family_database.h"

#include <stdexcept>

namespace testkit {

FamilyFixture::FamilyFixture() {
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
    folder_ = dir_.path() + QLatin1Char('/');
    path_ = folder_ + QStringLiteral("family.sqlite");
    database_ = db::Database::open(path_, {.create = true, .busyTimeoutMs = 200});
    familydb::createFamilyTables(*database_);
}

void FamilyFixture::reopen() {
    database_.reset();
    database_ = db::Database::open(path_, {.busyTimeoutMs = 200});
}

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
