#include "platform/db/database.h"

#include "platform/db/collation.h"

#include <QAtomicInteger>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <sqlite3.h>

namespace db {
namespace {

QString nextConnectionName() {
    static QAtomicInteger<int> counter;
    return QStringLiteral("db%1").arg(counter.fetchAndAddRelaxed(1));
}

DbError errorFrom(const QSqlError& error) {
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return DbError(mapSqliteError(ok ? code : 0, text), text);
}

// Opening errors read differently from statement errors: a busy file is held by
// another program, not a locked row.
DbError openErrorFrom(const QSqlError& error, const QString& path) {
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
        return DbError(errc::ExclusiveLock, QStringLiteral("'%1': %2").arg(path, text));
    if (code == SQLITE_NOTADB)
        return DbError(errc::UnrecognizedFormat, QStringLiteral("'%1': %2").arg(path, text));
    if (code == SQLITE_CANTOPEN || code == SQLITE_PERM || code == SQLITE_READONLY)
        return DbError(errc::ExclusiveLock, QStringLiteral("'%1': %2").arg(path, text));
    return DbError(mapSqliteError(ok ? code : 0, text), QStringLiteral("'%1': %2").arg(path, text));
}

// The original engine skips the rows it cannot insert or change unless asked to
// fail; SQLite does the same with OR IGNORE.
QString withPassOver(const QString& sql) {
    static const QRegularExpression verb(QStringLiteral("^(\\s*)(insert|update)\\b(?!\\s+or\\b)"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString out = sql;
    return out.replace(verb, QStringLiteral("\\1\\2 OR IGNORE"));
}

QSqlQuery prepared(const QSqlDatabase& connection, const QString& sql, const QVariantList& params) {
    QSqlQuery q(connection);
    if (!q.prepare(sql))
        throw errorFrom(q.lastError());
    for (const QVariant& p : params) {
        // A null QString is still a text: only an empty QVariant stands for Null.
        if (p.typeId() == QMetaType::QString && p.toString().isNull())
            q.addBindValue(QStringLiteral(""));
        else
            q.addBindValue(p);
    }
    return q;
}

// A read statement run forward-only: Qt SQL then keeps no row behind the one being read.
QSqlQuery selected(const QSqlDatabase& connection, const QString& sql, const QVariantList& params) {
    QSqlQuery q = prepared(connection, sql, params);
    q.setForwardOnly(true);
    if (!q.exec())
        throw errorFrom(q.lastError());
    return q;
}

// Hands each row to onRow in one list that is filled again for the next.
template <typename OnRow> void readRows(QSqlQuery& q, const OnRow& onRow) {
    const int count = q.record().count();
    QVariantList row(count);
    while (q.next()) {
        for (int i = 0; i < count; ++i)
            row[i] = q.value(i);
        onRow(row);
    }
    if (q.lastError().isValid())
        throw errorFrom(q.lastError());
}

} // namespace

QString placeholders(qsizetype count) {
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(u", ");
}

struct Database::Token {};

Database::Database(const Token&, QString path, QString connectionName)
    : path_(std::move(path)), connectionName_(std::move(connectionName)) {}

Database::~Database() {
    {
        QSqlDatabase c = QSqlDatabase::database(connectionName_, false);
        c.close();
    }
    QSqlDatabase::removeDatabase(connectionName_);
}

std::unique_ptr<Database> Database::open(const QString& path, const OpenOptions& options) {
    const QFileInfo info(path);
    if (path.isEmpty() || info.isDir())
        throw DbError(errc::InvalidPath, QStringLiteral("'%1' no es una ruta válida.").arg(path));
    if (!info.exists() && !options.create)
        throw DbError(errc::FileNotFound, QStringLiteral("No se encuentra el archivo '%1'.").arg(path));

    auto db = std::make_unique<Database>(Token{}, info.absoluteFilePath(), nextConnectionName());
    QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), db->connectionName_);
    QString connectOptions = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(options.busyTimeoutMs);
    if (options.create) {
        c.setDatabaseName(info.absoluteFilePath());
    } else {
        // mode=rw: never create a file the settings name by mistake.
        connectOptions += QStringLiteral(";QSQLITE_OPEN_URI");
        c.setDatabaseName(QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded) +
                          QStringLiteral("?mode=rw"));
    }
    c.setConnectOptions(connectOptions);
    if (!c.open())
        throw openErrorFrom(c.lastError(), path);
    db->configure(options);
    return db;
}

void Database::configure(const OpenOptions&) {
    QSqlDatabase c = connection();
    const QVariant handle = c.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw DbError(errc::Reserved, QStringLiteral("Controlador de base de datos inesperado."));
    sqlite3* raw = *static_cast<sqlite3* const*>(handle.constData());
    if (!registerTextCollation(raw))
        throw DbError(errc::Reserved, QStringLiteral("No se pudo registrar la comparación de textos."));

    // The first statements touch the file: a file held by another program or not
    // a database shows here.
    for (const char* pragma :
         {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", "SELECT count(*) FROM sqlite_master"}) {
        QSqlQuery q(c);
        if (!q.exec(QString::fromLatin1(pragma)))
            throw openErrorFrom(q.lastError(), path_);
    }
}

QSqlDatabase Database::connection() const {
    return QSqlDatabase::database(connectionName_, false);
}

int Database::execute(const QString& sql, const QVariantList& params, OnRowError onRowError) {
    QSqlQuery q =
        prepared(connection(), onRowError == OnRowError::PassOver ? withPassOver(sql) : sql, params);
    if (!q.exec())
        throw errorFrom(q.lastError());
    return q.numRowsAffected();
}

Recordset Database::query(const QString& sql, const QVariantList& params) const {
    QSqlQuery q = selected(connection(), sql, params);
    const QSqlRecord record = q.record();
    QStringList columns;
    for (int i = 0; i < record.count(); ++i)
        columns << record.fieldName(i);
    std::vector<QVariantList> rows;
    readRows(q, [&rows](const QVariantList& row) { rows.push_back(row); });
    return Recordset(std::move(columns), std::move(rows));
}

void Database::forEachRow(const QString& sql, const QVariantList& params,
                          const std::function<void(const QVariantList& row)>& onRow) const {
    QSqlQuery q = selected(connection(), sql, params);
    readRows(q, onRow);
}

QVariant Database::scalar(const QString& sql, const QVariantList& params) const {
    const Recordset rs = query(sql, params);
    return rs.empty() || rs.columnCount() == 0 ? QVariant() : rs.value(0, 0);
}

QStringList Database::tableNames() const {
    const Recordset rs =
        query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
    QStringList names;
    for (int i = 0; i < rs.rowCount(); ++i)
        names << rs.text(i, 0);
    return names;
}

bool Database::tableExists(const QString& name) const {
    return tableNames().contains(name, Qt::CaseInsensitive);
}

std::vector<ColumnInfo> Database::columns(const QString& table) const {
    QString escaped = table;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    const Recordset rs = query(QStringLiteral("PRAGMA table_info(\"%1\")").arg(escaped));
    std::vector<ColumnInfo> out;
    for (int i = 0; i < rs.rowCount(); ++i) {
        out.push_back({rs.text(i, QStringLiteral("name")), rs.text(i, QStringLiteral("type")),
                       rs.value(i, QStringLiteral("notnull")).toInt() != 0,
                       rs.value(i, QStringLiteral("pk")).toInt()});
    }
    return out;
}

Database::Transaction::Transaction(Database& db)
    : db_(db), name_(QStringLiteral("sp%1").arg(++db.savepointDepth_)) {
    try {
        db_.execute(QStringLiteral("SAVEPOINT ") + name_, {}, OnRowError::FailWhole);
    } catch (...) {
        --db_.savepointDepth_;
        throw;
    }
}

void Database::Transaction::commit() {
    db_.execute(QStringLiteral("RELEASE ") + name_, {}, OnRowError::FailWhole);
    done_ = true;
    --db_.savepointDepth_;
}

Database::Transaction::~Transaction() {
    if (done_)
        return;
    --db_.savepointDepth_;
    // A destructor cannot report; a failed rollback leaves the connection to close
    // the transaction when it ends, which also discards the changes.
    try {
        db_.execute(QStringLiteral("ROLLBACK TO ") + name_, {}, OnRowError::FailWhole);
        db_.execute(QStringLiteral("RELEASE ") + name_, {}, OnRowError::FailWhole);
    } catch (const DbError&) {
    }
}

} // namespace db
