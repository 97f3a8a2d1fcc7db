/*
 * Prepares a temporary installation for installer tests and offers helpers that read and seed its
 * database. The constructor writes the INI settings and the send file before any run. run builds a
 * new Installer each time, replacing the previous one, while snapshot and rowsOf render database
 * contents as strings for comparison.
 */
#include "tests/installer/install_environment.h"

#include "platform/profile/profile.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

// Initializers run in declaration order, so family_ exists before windowsFolder_ reads its folder,
// and shell_ exists before scopedShell_ takes it.
InstallEnvironment::InstallEnvironment() : windowsFolder_(family_.folder()), scopedShell_(shell_) {
    setIni(QStringLiteral("SysPath"), family_.folder());
    setIni(QStringLiteral("DBName"), QFileInfo(family_.databasePath()).fileName());
    // A missing shipped file aborts construction, so no test starts without a send configuration.
    QFile shipped(QStringLiteral(ENV7724_PATH));
    if (!shipped.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " ENV7724_PATH);
    writeSendFile(shipped.readAll());
}

installer::Outcome InstallEnvironment::run() {
    // installer() dereferences this pointer, so it may be called only after a run.
    installer_ = std::make_unique<installer::Installer>(installer::Options{.busyTimeoutMs = 200});
    return installer_->Main();
}

void InstallEnvironment::setIni(const QString& key, const QString& value) {
    // The path is built by plain concatenation, so folder() must end with a separator.
    if (!profile::WritePrivateProfileString(QStringLiteral("Options"), key, value,
                                            folder() + QStringLiteral("QZ000.INI")))
        throw std::runtime_error("cannot write the INI file");
}

void InstallEnvironment::writeSendFile(const QByteArray& content) {
    QDir(folder()).mkpath(QStringLiteral("tmp"));
    QFile file(folder() + QStringLiteral("tmp/env7724.txt"));
    // A short write counts as a failure, just as a failed open does.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        throw std::runtime_error("cannot write the send configuration");
}

QStringList InstallEnvironment::messageTexts() const {
    QStringList out;
    for (const ui::Message& m : shell_.messages())
        out << m.text;
    return out;
}

QStringList rowsOf(db::Database& database, const QString& sql) {
    const db::Recordset rs = database.query(sql);
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r) {
        QStringList values;
        for (int c = 0; c < rs.columnCount(); ++c)
            values << rs.text(r, c);
        out << values.join(u'|');
    }
    return out;
}

QStringList snapshot(db::Database& database) {
    QStringList out;
    const db::Recordset tables = database.query(
        QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    for (int t = 0; t < tables.rowCount(); ++t) {
        const QString name = tables.text(t, 0);
        out << QStringLiteral("table ") + name + QLatin1Char(' ') + tables.text(t, 1);
        QString escaped = name;
        // Doubling any double quote keeps the quoted identifier valid whatever the table name, and
        // ordering by rowid makes two snapshots of equal contents compare equal.
        escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        out << rowsOf(database, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(escaped));
    }
    return out;
}

void insertRow(db::Database& database, const QString& table, const QString& column, const QVariant& value) {
    QStringList names;
    QVariantList values;
    for (const db::ColumnInfo& c : database.columns(table)) {
        names << QLatin1Char('[') + c.name + QLatin1Char(']');
        // The column match ignores case. Every other column gets a filler chosen by its declared
        // type: a fixed date, the text "1", or the integer 1.
        if (!column.isEmpty() && c.name.compare(column, Qt::CaseInsensitive) == 0)
            values << value;
        else if (c.declaredType == u"DATE")
            values << QStringLiteral("2009-01-01");
        else if (c.declaredType.startsWith(u"TEXT"))
            values << QStringLiteral("1");
        else
            values << 1;
    }
    database.execute(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                         .arg(table, names.join(u','), db::placeholders(values.size())),
                     values, db::OnRowError::FailWhole);
}
