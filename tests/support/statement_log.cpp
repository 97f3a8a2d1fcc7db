/*
 * Records the SQL statements some work runs on an SQLite connection and judges their plans.
 * StatementLog hooks sqlite3_trace_v2 while it lives. A statement's start adds its text once, in
 * first-run order, and its profile event adds its virtual-machine steps and one run. fullScans
 * re-plans each kept statement to find whole-table reads, and costlierThan compares step counts
 * with an earlier log. checkPlans runs the work, checks the named reads and plans, grows the
 * family by 300 rows per table and runs the work again to compare costs.
 */
#include "tests/support/statement_log.h"

#include "schema/schema.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QVariantMap>
#include <algorithm>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

namespace testkit {
namespace {

// The Qt SQLite driver hands out its sqlite3* in a QVariant whose type name is "sqlite3*". Any
// other handle throws before the cast.
sqlite3* handleOf(db::Database& database) {
    const QVariant handle = database.connection().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw std::runtime_error("not an SQLite connection");
    return *static_cast<sqlite3* const*>(handle.constData());
}

QStringList planOf(sqlite3* handle, const QString& sql) {
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = (QStringLiteral("EXPLAIN QUERY PLAN ") + sql).toUtf8();
    QStringList lines;
    if (sqlite3_prepare_v2(handle, text.constData(), -1, &statement, nullptr) != SQLITE_OK)
        return {QStringLiteral("cannot plan: ") + QString::fromUtf8(sqlite3_errmsg(handle))};
    while (sqlite3_step(statement) == SQLITE_ROW)
        lines << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 3)));
    sqlite3_finalize(statement);
    return lines;
}

// The table a name of a plan's line stands for: itself, or the table the statement gave that
// alias ("FROM [CAB] h", "CONT AS B").
QString tableNamed(const QString& sql, const QString& name) {
    // A name, bracketed or not, then an optional AS, then the alias as a whole word. For "FROM
    // [CAB] h" and alias h the capture is CAB.
    const QRegularExpression alias(QStringLiteral("\\[?([A-Za-z_][A-Za-z_0-9]*)\\]?\\s+(?:AS\\s+)?%1\\b")
                                       .arg(QRegularExpression::escape(name)),
                                   QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = alias.match(sql);
    return m.hasMatch() ? m.captured(1) : name;
}

bool mayReadWhole(const QString& table) {
    // Temporary TMP_ tables and the schema table may be read whole without being reported.
    return table.startsWith(u"TMP_", Qt::CaseInsensitive) ||
           table.compare(u"sqlite_master", Qt::CaseInsensitive) == 0 ||
           table.compare(u"sqlite_schema", Qt::CaseInsensitive) == 0;
}

} // namespace

StatementLog::StatementLog(db::Database& database) : handle_(handleOf(database)) {
    // STMT fires as a statement starts and PROFILE when it ends. `this` is the context, so the
    // destructor removes the hook before the log goes away.
    sqlite3_trace_v2(handle_, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, &StatementLog::onTrace, this);
}

StatementLog::~StatementLog() {
    sqlite3_trace_v2(handle_, 0, nullptr, nullptr);
}

int StatementLog::onTrace(unsigned kind, void* context, void* statement, void*) {
    auto* log = static_cast<StatementLog*>(context);
    auto* s = static_cast<sqlite3_stmt*>(statement);
    const char* text = sqlite3_sql(s);
    if (text == nullptr)
        return 0;
    const QString sql = QString::fromUtf8(text).trimmed();
    if (sql.startsWith(u"--"))
        return 0;
    if (kind == SQLITE_TRACE_STMT && !log->statements_.contains(sql))
        log->statements_ << sql;
    if (kind == SQLITE_TRACE_PROFILE) {
        // Passing 1 resets the statement's counter after reading it, so each profile event adds
        // only that run's steps even when a prepared statement is reused.
        log->steps_[sql] += sqlite3_stmt_status(s, SQLITE_STMTSTATUS_VM_STEP, 1);
        ++log->runs_[sql];
    }
    return 0;
}

QStringList StatementLog::fullScans() const {
    static const QRegularExpression scan(QStringLiteral("^SCAN (\\S+)"));
    QStringList out;
    for (const QString& sql : statements_) {
        const QStringList plan = planOf(handle_, sql);
        for (const QString& line : plan) {
            const QRegularExpressionMatch m = scan.match(line);
            // "SCAN (" lines are subqueries and CONSTANT a constant row, so neither names a table.
            // A statement is reported once, with its whole plan indented beneath it.
            if (line.startsWith(u"cannot plan") ||
                (m.hasMatch() && !m.captured(1).startsWith(u'(') && m.captured(1) != u"CONSTANT" &&
                 !mayReadWhole(tableNamed(sql, m.captured(1))))) {
                out << sql + QStringLiteral("\n    ") + plan.join(QStringLiteral("\n    "));
                break;
            }
        }
    }
    return out;
}

QStringList StatementLog::costlierThan(const StatementLog& before) const {
    // A statement passes if its steps grew by at most 2 per run: 40 steps before and 60 now in 10
    // runs passes, since 60 is not above 40 + 20, while 61 is reported. A statement absent earlier
    // counts from 0.
    constexpr qint64 kSearchSlack = 2;
    QStringList out;
    for (auto it = steps_.constBegin(); it != steps_.constEnd(); ++it) {
        const qint64 earlier = before.steps_.value(it.key(), 0);
        if (it.value() > earlier + kSearchSlack * runs_.value(it.key()))
            out << QStringLiteral("%1 -> %2 steps in %3 runs: %4")
                       .arg(earlier)
                       .arg(it.value())
                       .arg(runs_.value(it.key()))
                       .arg(it.key());
    }
    return out;
}

namespace {

// A row of the table with every column given a value of its type, distinct by `n`, and the named
// columns as given.
void insertFilled(db::Database& database, const QString& name, int n, const QVariantMap& given) {
    // The name must be a table that schema::findTable knows, and given names match columns
    // case-insensitively.
    const schema::Table& table = *schema::findTable(name);
    QStringList columns;
    QVariantList values;
    for (const schema::Column& c : table.columns) {
        columns << schema::quoted(c.name);
        const auto found = std::find_if(given.keyValueBegin(), given.keyValueEnd(), [&](const auto& kv) {
            return kv.first.compare(c.name, Qt::CaseInsensitive) == 0;
        });
        if (found != given.keyValueEnd())
            values << found->second;
        else if (c.type == schema::ColumnType::Text)
            values << QString::number(n).right(c.size);
        else if (c.type == schema::ColumnType::Date)
            values << QStringLiteral("2009-01-01");
        else
            values << n % 100;
    }
    database.execute(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(schema::quoted(table.name), columns.join(u", "), db::placeholders(values.size())),
        values, db::OnRowError::FailWhole);
}

} // namespace

void growFamily(db::Database& database, int rows) {
    // All rows go in within one transaction, committed once at the end.
    db::Database::Transaction transaction(database);
    const QVariantMap returnKey = {{QStringLiteral("tip_doc_d"), 6},
                                   {QStringLiteral("periodo"), QStringLiteral("2009")},
                                   {QStringLiteral("formulario"), QStringLiteral("7724")}};
    for (int i = 0; i < rows; ++i) {
        // Numbers of eleven digits, none of them a taxpayer of the tests.
        const QString other = QStringLiteral("3%1").arg(i, 10, 10, QLatin1Char('0'));
        insertFilled(database, QStringLiteral("PARAM"), i,
                     {{QStringLiteral("Numero"), QStringLiteral("X%1").arg(i % 100, 2, 10, QLatin1Char('0'))},
                      {QStringLiteral("Argumento"), QStringLiteral("K%1").arg(i)}});
        insertFilled(database, QStringLiteral("CONT"), i,
                     {{QStringLiteral("Tip_doc_d"), 6}, {QStringLiteral("Doc_id_d"), other}});
        for (const char* header : {"CAB", "HCAB"}) {
            insertFilled(database, QLatin1String(header), i,
                         {{QStringLiteral("tip_doc_d"), 6},
                          {QStringLiteral("DOC_ID_D"), other},
                          {QStringLiteral("FORMULARIO"), QStringLiteral("0621")},
                          {QStringLiteral("estado"), 1}});
        }
        for (const char* boxes : {"DET", "HDET"}) {
            insertFilled(database, QLatin1String(boxes), i,
                         {{QStringLiteral("tip_doc_d"), 6},
                          {QStringLiteral("DOC_ID_D"), other},
                          {QStringLiteral("FORMULARIO"), QStringLiteral("0621")},
                          {QStringLiteral("Casilla"), QStringLiteral("107")}});
        }
        for (const char* detail :
             {"F7718RETCAB", "F7716RETDET", "F7716DETRTA", "F7716PAGOS", "HF7716RETDET"}) {
            QVariantMap values = returnKey;
            values.insert(QStringLiteral("doc_id_d"), other);
            values.insert(QStringLiteral("casilla"), QStringLiteral("107"));
            insertFilled(database, QLatin1String(detail), i, values);
        }
    }
    transaction.commit();
}

bool StatementLog::ran(const QString& fragment) const {
    for (const QString& sql : statements_) {
        if (sql.contains(fragment, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

qint64 StatementLog::runs(const QString& fragment) const {
    qint64 total = 0;
    for (auto it = runs_.constBegin(); it != runs_.constEnd(); ++it) {
        if (it.key().contains(fragment, Qt::CaseInsensitive))
            total += it.value();
    }
    return total;
}

std::string PlanCheck::faults() const {
    QString out;
    // Each non-empty list goes under its heading, so no faults give an empty string.
    for (const auto& [heading, found] : {std::pair{"not run", &notRun},
                                         {"whole table read", &fullScans},
                                         {"costlier with the family grown", &costlier}}) {
        if (!found->isEmpty())
            out += QLatin1String(heading) + QStringLiteral(":\n") + found->join(u'\n') + u'\n';
    }
    return out.toStdString();
}

PlanCheck checkPlans(db::Database& database, const std::function<void()>& work,
                     std::initializer_list<const char*> reads) {
    // The log exists only around the work, so it holds just what the work ran.
    const auto logged = [&] {
        auto log = std::make_unique<StatementLog>(database);
        work();
        return log;
    };
    PlanCheck check;
    const auto before = logged();
    for (const char* read : reads) {
        if (!before->ran(QString::fromLatin1(read)))
            check.notRun << QString::fromLatin1(read);
    }
    // Plans are judged on the installed template's tables, before the family grows.
    check.fullScans = before->fullScans();
    growFamily(database, 300);
    // A fresh log after growFamily starts empty, and its steps are compared with the first run's.
    check.costlier = logged()->costlierThan(*before);
    return check;
}

} // namespace testkit
