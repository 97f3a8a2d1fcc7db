#include "installer/installer.h"
#include "installer/messages.h"
#include "installer/table_lists.h"
#include "platform/profile/family_settings.h"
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

// Why the run stopped inside the install sequence: the statement's own report and what
// the user can do, with the assurance that the database was left as it was.
QString stopText(const db::DbError& e, const QString& path) {
    QString text = db::statementFailureText(e) + QStringLiteral("\n\nLa instalación se detuvo y la base de "
                                                                "datos \"%1\" quedó como estaba.")
                                                     .arg(path);
    if (cannotWrite(e)) {
        text += QStringLiteral(" No se puede escribir en ella: cierre los programas que la tengan abierta, "
                               "compruebe que el archivo y su carpeta se pueden escribir y que queda espacio "
                               "en el disco, y ejecute de nuevo la instalación.");
    }
    return text;
}

} // namespace

bool cannotWrite(const db::DbError& error) {
    switch (error.number()) {
    case db::errc::RecordLocked:
    case db::errc::CannotSaveLocked:
    case db::errc::ExclusiveLock:
    case db::errc::ReadOnly:
    case db::errc::FileNotFound:
    case db::errc::DiskFull:
    case db::errc::DiskError:
    case db::errc::Damaged:
        return true;
    default:
        return false;
    }
}

Installer::Installer(Options options) : options_(std::move(options)) {}

Installer::~Installer() = default;

void Installer::reportFailure(const QString& text, const QString& title) {
    ++failures_;
    ui::showMessage(text, title, ui::Icon::Critical);
}

Outcome Installer::Main() {
    // The session lock lasts for the run, however it ends; the installer itself may outlive it.
    struct FinSesion {
        session::DatabaseLock& bloqueo;
        ~FinSesion() { bloqueo.release(); }
    } finSesion{bloqueo_};
    if (const QString unreadable = profile::unreadableSettingsFile(options_.iniFile); !unreadable.isEmpty()) {
        reportFailure(unreadable, text::kTitleMessage);
        return Outcome::Ended;
    }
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
        // The database cannot be written, or a step without a handler of its own lost
        // it (the catalogue, a reference table that cannot be read): told once, and
        // the installation is rolled back whole.
        const QString path = base_ ? base_->path() : sysPath_;
        cierraBase();
        reportFailure(stopText(e, path), text::kTitleStatement);
        return Outcome::Ended;
    }
    cierraBase();
    return failures_ == 0 ? Outcome::Completed : Outcome::CompletedWithErrors;
}

void Installer::cierraBase() {
    instalacion_.reset();
    base_.reset();
}

bool Installer::AbreBase(const QString& rutaSistema) {
    // Closed before the settings file is read: should that name lead to the database, reading it
    // would drop the engine's locks of an open connection.
    cierraBase();
    // Read at the first opening only: the second one names the file whose session lock the first
    // took, whatever becomes of the settings file meanwhile (a read that failed then would count as
    // no name at all, and the opening would look at the folder).
    if (!dbName_)
        dbName_ = profile::GetPrivateProfileString(kSection, QStringLiteral("DBName"), {}, options_.iniFile);
    const QString ruta = rutaSistema + *dbName_;
    if (!BloqueaBase(ruta))
        return false;
    try {
        base_ = db::Database::open(ruta, {.create = false, .busyTimeoutMs = options_.busyTimeoutMs});
    } catch (const db::NoAccessError& e) {
        // Not the locked base its number would say.
        reportFailure(e.description(), text::kTitleMessage);
        return false;
    } catch (const db::DbError& e) {
        ++failures_;
        ui::showMessage(connectionFailure(e), text::kTitleConnection);
        return false;
    }
    return true;
}

bool Installer::BloqueaBase(const QString& ruta) {
    if (bloqueo_.isHeld())
        return true;
    // A database that is not there takes no lock: its opening fails and says so.
    bloqueo_.acquire(ruta);
    if (const QString problem = session::databaseLockProblem(ruta, bloqueo_); !problem.isEmpty()) {
        reportFailure(problem, text::kTitleMessage);
        return false;
    }
    return true;
}

void Installer::InstalaTablas() {
    // Every statement reports and passes over its own failure, inside one transaction that
    // CargaParametros commits: a run that is killed, or that stops on a database it cannot
    // write, leaves no half-installed module.
    instalacion_ = std::make_unique<db::Database::Transaction>(*base_);
    BorraTemporales();
    CreaTablas();
    if (!ClavesRecortadas())
        RecortaClaves();
    CreaIndices();
    // A table made in this run takes the empty text where its layout says so already.
    QStringList existentes;
    for (const QString& tabla : tablasCadenaVacia()) {
        if (!creadas_.contains(tabla, Qt::CaseInsensitive))
            existentes << tabla;
    }
    PermiteCadenaVacia(existentes);
    CargaParametros();
}

int runProgram(Options options) {
    ui::ConsoleShell console;
    ui::ScopedShell scoped(console);
    Installer installer(std::move(options));
    return static_cast<int>(installer.Main());
}

} // namespace installer
