#include "installer/installer.h"
#include "installer/messages.h"
#include "installer/table_lists.h"
#include "platform/profile/profile.h"
#include "platform/ui/console_shell.h"
#include "platform/ui/shell.h"

namespace installer {

namespace {

const QString kSection = QStringLiteral("Options");

// Unlike the main program, which looks the number's standard text up, the installer
// shows the engine's own description, which names the file it could not open.
QString connectionFailure(const db::DbError& e) {
    if (e.number() == db::errc::ExclusiveLock)
        return db::numberText(e.number()) + text::kDatabaseLocked;
    return e.description() + QLatin1Char('\n') + db::numberText(e.number());
}

} // namespace

Installer::Installer(Options options) : options_(std::move(options)) {}

Installer::~Installer() = default;

void Installer::reportFailure(const QString& text, const QString& title) {
    ++failures_;
    ui::showMessage(text, title, ui::Icon::Critical);
}

Outcome Installer::Main() {
    sysPath_ = profile::GetPrivateProfileString(kSection, QStringLiteral("SysPath"), {}, options_.iniFile);
    if (sysPath_.isEmpty()) {
        ui::showMessage(text::kInstallZepFirst, text::kTitleMessage, ui::Icon::Information);
        return Outcome::Ended;
    }
    if (sysPath_.endsWith(QLatin1String("//")))
        sysPath_.chop(1);

    try {
        if (!AbreBase(sysPath_))
            return Outcome::Ended;
        InstalaTablas();
        if (!AbreBase(sysPath_))
            return Outcome::Ended;
    } catch (const db::DbError& e) {
        // A step without a handler of its own (the catalogue, a reference table that
        // cannot be read) lost the database: what was done so far stays.
        reportFailure(db::statementFailureText(e), text::kTitleStatement);
        base_.reset();
        return Outcome::Ended;
    }
    base_.reset();
    return failures_ == 0 ? Outcome::Completed : Outcome::CompletedWithErrors;
}

bool Installer::AbreBase(const QString& rutaSistema) {
    const QString dbName =
        profile::GetPrivateProfileString(kSection, QStringLiteral("DBName"), {}, options_.iniFile);
    base_.reset();
    try {
        base_ = db::Database::open(rutaSistema + dbName,
                                   {.create = false, .busyTimeoutMs = options_.busyTimeoutMs});
    } catch (const db::DbError& e) {
        ++failures_;
        ui::showMessage(connectionFailure(e), text::kTitleConnection);
        return false;
    }
    return true;
}

void Installer::InstalaTablas() {
    BorraTemporales();
    CreaTablas();
    for (const QString& tabla : tablasCadenaVacia())
        PermiteCadenaVacia(tabla);
    CargaParametros();
}

int runProgram(Options options) {
    ui::ConsoleShell console;
    ui::ScopedShell scoped(console);
    Installer installer(std::move(options));
    return static_cast<int>(installer.Main());
}

} // namespace installer
