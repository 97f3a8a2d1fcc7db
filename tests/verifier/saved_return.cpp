/*
 * Builds a demo installation in a temporary folder and runs the family's programs on it as child
 * processes. Rows go in through insert, which looks the table up in the schema, matches the given
 * names without letter case and fills every other column from a per-fixture sequence; box and
 * detail fix the return's taxpayer, period and form. Every run goes through start, which sets the
 * settings folder, the private runtime folder and a fixed clock before any caller change, then
 * finish waits and collects the exit code and standard error.
 */
#include "tests/verifier/saved_return.h"

#include "schema/schema.h"
#include "verifier/comparisons.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <csignal>
#include <stdexcept>

namespace verifier::testing {
namespace {

// Text gets the sequence cut from the right to the column's size, so 12345 in a 3-character column
// is "345"; whole numbers get the sequence modulo 200, so row 205 gets 5; dates and doubles are
// constant.
QVariant fillerFor(const schema::Column& column, int sequence) {
    switch (column.type) {
    case schema::ColumnType::Text:
        return QString::number(sequence).right(column.size);
    case schema::ColumnType::Date:
        return QStringLiteral("2009-01-01");
    case schema::ColumnType::Double:
        return 0.0;
    case schema::ColumnType::Byte:
    case schema::ColumnType::Integer:
    case schema::ColumnType::Long:
        return sequence % 200;
    }
    return {};
}

// A linear search because QMap's own lookup is case-sensitive: "doc_id_d" finds a column named
// DOC_ID_D. No match gives an invalid QVariant, which insert takes as a call for filler.
QVariant valueNamed(const QMap<QString, QVariant>& values, const QString& column) {
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (it.key().compare(column, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return {};
}

// A child that runs past 60 seconds or ends by a signal throws instead of giving an exit code.
RunResult finish(QProcess& process, const QString& program) {
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        throw std::runtime_error(program.toStdString() + " did not end normally");
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

SavedReturn::SavedReturn() {
    if (!root_.isValid())
        throw std::runtime_error("no temporary folder");
    runtimeFolder_ = root_.path() + QStringLiteral("/run");
    // The runtime folder must be private to its user, as a session's is.
    if (!QDir().mkpath(runtimeFolder_) ||
        !QFile::setPermissions(runtimeFolder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        throw std::runtime_error("no runtime folder");
    environment_ = familydb::writeDemoEnvironment(root_.path() + QStringLiteral("/zep"));
    database_ = db::Database::open(environment_.databasePath, {.busyTimeoutMs = 2000});
    // The module's tables are created on top of the family database the demo environment wrote.
    familydb::createTables(*database_, schema::moduleTables());
}

void SavedReturn::insert(const QString& tableName, const QMap<QString, QVariant>& values) {
    const schema::Table* table = schema::findTable(tableName);
    if (table == nullptr)
        throw std::runtime_error("no table " + tableName.toStdString());
    // The sequence rises once per row, so the filler columns of one row share a number while two
    // rows never do.
    ++sequence_;
    QVariantList row;
    for (const schema::Column& column : table->columns) {
        const QVariant given = valueNamed(values, column.name);
        row << (given.isValid() ? given : fillerFor(column, sequence_));
    }
    database_->execute(QStringLiteral("INSERT INTO %1 VALUES (%2)")
                           .arg(schema::quoted(table->name), db::placeholders(row.size())),
                       row, db::OnRowError::FailWhole);
}

void SavedReturn::box(const QString& box, const QString& value) {
    insert(QStringLiteral("DET"), {{QStringLiteral("tip_doc_d"), 6},
                                   {QStringLiteral("DOC_ID_D"), kTaxpayer},
                                   {QStringLiteral("PERIODO"), QStringLiteral("2009")},
                                   {QStringLiteral("FORMULARIO"), QStringLiteral("7724")},
                                   {QStringLiteral("SEMANA"), 0},
                                   {QStringLiteral("Casilla"), box},
                                   {QStringLiteral("I_VALOR"), value},
                                   {QStringLiteral("idcasilla"), QStringLiteral("01")},
                                   {QStringLiteral("estado"), 0}});
}

void SavedReturn::detail(const QString& table, const QString& column, const QString& box,
                         const QString& amount) {
    insert(table, {{QStringLiteral("tip_doc_d"), 6},
                   {QStringLiteral("doc_id_d"), kTaxpayer},
                   {QStringLiteral("periodo"), QStringLiteral("2009")},
                   {QStringLiteral("formulario"), QStringLiteral("7724")},
                   {QStringLiteral("casilla"), box},
                   {column, amount}});
}

// Box 005 is written as 0 first; then each comparison gets a detail row and a box of the same
// amount, 100, 101, 102 and on in the order of kComparisons.
void SavedReturn::writeAgreeingReturn() {
    box(QStringLiteral("005"), QStringLiteral("0"));
    int amount = 100;
    for (const Comparison& c : kComparisons) {
        const QString value = QString::number(amount++);
        detail(QString::fromLatin1(c.table), QString::fromLatin1(c.column), QString::fromLatin1(c.box),
               value);
        box(QString::fromLatin1(c.box), value);
    }
}

RunResult SavedReturn::run(const QString& argument) const {
    return runWithPieces({argument});
}

RunResult SavedReturn::runWithPieces(const QStringList& pieces, const std::function<void()>& inChild) const {
    return runProgram(QStringLiteral(VERIFIER_PROGRAM), pieces, {}, inChild);
}

RunResult SavedReturn::runInEnvironment(const std::function<void(QProcessEnvironment&)>& change) const {
    const QString program = QStringLiteral(VERIFIER_PROGRAM);
    QProcess process;
    // The verifier always gets the single argument kArgument here.
    start(process, program, {kArgument}, {}, {}, change);
    return finish(process, program);
}

void SavedReturn::start(QProcess& process, const QString& program, const QStringList& pieces,
                        const QString& windowsFolder, const std::function<void()>& inChild,
                        const std::function<void(QProcessEnvironment&)>& change) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // An empty windowsFolder means the installation's own folder.
    environment.insert(QStringLiteral("WINDIR"),
                       windowsFolder.isEmpty() ? environment_.folder : windowsFolder);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder_);
    environment.insert(QStringLiteral("ZEP_FIXED_NOW"), QStringLiteral("2010-02-01T09:08:07"));
    // The caller's change comes after the defaults, so it can remove or replace any of them.
    if (change)
        change(environment);
    process.setProcessEnvironment(environment);
    // Programs start in the temporary root, so relative paths in the settings resolve against it.
    process.setWorkingDirectory(root_.path());
    if (inChild)
        process.setChildProcessModifier(inChild);
    process.start(program, pieces);
}

bool SavedReturn::runKilled(const QString& program, const QStringList& pieces, int killAfterMs) const {
    QProcess process;
    start(process, program, pieces, {});
    if (!process.waitForStarted())
        throw std::runtime_error(program.toStdString() + " did not start");
    // ended is false only when the wait timed out; the kill goes out only then, and the next wait
    // collects the child either way.
    const bool ended = process.waitForFinished(killAfterMs);
    if (!ended)
        ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
    process.waitForFinished();
    return !ended;
}

RunResult SavedReturn::runProgram(const QString& program, const QStringList& pieces,
                                  const QString& windowsFolder, const std::function<void()>& inChild) const {
    QProcess process;
    start(process, program, pieces, windowsFolder, inChild);
    return finish(process, program);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A short write counts as a failure just as a failed open does.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// Hidden and system entries are included so that dot-files left in a folder show in comparisons.
QStringList folderListing(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                  QDir::Name);
}

} // namespace verifier::testing
