/*
 * Shared helpers for the import tests. ImportDatabase builds a family database holding each
 * working table the import writes. partBytes turns lines into part bytes, and both writeFile and
 * archiveEntries take those bytes, so a part on disk and a part inside an archive hold the same
 * bytes. engineFor gives a return engine bound to that same database for the declarant, so loaded
 * rows and applied totals meet in one place.
 */
#pragma once

#include "import/parts.h"
#include "platform/db/database.h"
#include "platform/text/cp1252.h"
#include "platform/validation/validacion.h"
#include "platform/zip/zip_write.h"
#include "returnform/return_engine.h"
#include "schema/schema.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/testkit.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <map>
#include <memory>
#include <stdexcept>

namespace importtest {

// A taxpayer number: the ten digits and their check digit.
inline QString ruc(const char* firstTen) {
    const QString digits = QString::fromLatin1(firstTen);
    return digits + QString::number(validation::checkDigitModulo11(digits));
}

// These are computed once, when the program starts. kAgente and kOtroAgente differ, so tests can
// keep two agents' header rows apart from each other and from the declarant's own number.
inline const QString kDeclarante = ruc("1040404040");
inline const QString kAgente = ruc("2010000000");
inline const QString kOtroAgente = ruc("2020000000");

// ImportDatabase creates these tables and rows() sums them. A name here that has no schema layout
// makes the constructor throw.
inline constexpr const char* kWorkingTables[] = {"TMP_F7716PAGOS",  "TMP_F7716RETDET", "TMP_F7716DETRTA",
                                                 "TMP_F7718RETCAB", "TMP_F7716PAGCTA", "TMP_F7716IMPORTA",
                                                 "TMP_F7718DIFCAS"};

// A family database with the import's working tables.
class ImportDatabase {
public:
    ImportDatabase() {
        for (const char* name : kWorkingTables) {
            const schema::Table* table = schema::findTable(QString::fromLatin1(name));
            // The constructor throws instead of skipping the table. A table missing from the
            // schema then fails at setup, not later as an SQL error about a missing table.
            if (table == nullptr)
                throw std::logic_error(std::string("no layout for ") + name);
            family_.database().execute(schema::createTableSql(*table));
        }
    }
    db::Database& database() { return family_.database(); }
    const QString& folder() const { return family_.folder(); }

    long long count(const QString& table) {
        // The table name is spliced into the SQL, not bound, because SQL cannot bind an
        // identifier. Callers pass names from kWorkingTables.
        return database().scalar(QStringLiteral("SELECT count(*) FROM [%1]").arg(table)).toLongLong();
    }
    // Rows in all the import's working tables.
    long long rows() {
        long long n = 0;
        for (const char* t : kWorkingTables)
            n += count(QString::fromLatin1(t));
        return n;
    }
    QVariant value(const QString& sql, const QVariantList& values = {}) {
        return database().scalar(sql, values);
    }

private:
    testkit::FamilyFixture family_;
};

// The lines of a part as the producer writes them: 8-bit, CR LF after each line.
inline QByteArray partBytes(const QStringList& lines) {
    // Every line is encoded to cp1252 and followed by CR LF, the last line included. For example,
    // {"0.40|"} gives "0.40|\r\n", and an empty list gives no bytes.
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += vb::toCp1252(line) + "\r\n";
    return bytes;
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // A short write counts as a failure as well, so no test runs on a truncated part.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// The fourteen parts of a custom file: empty unless given.
using PartLines = std::map<int, QStringList>;

inline std::vector<archive::Entry> archiveEntries(const QString& key, const PartLines& parts) {
    std::vector<archive::Entry> entries;
    // Parts run from 1 to kPartCount, and a part not given still gets an entry with no bytes. For
    // example, {{4, lines}, {14, {"0.40|"}}} yields every part name, and only parts 4 and 14 are
    // filled.
    for (int n = 1; n <= custom_import::kPartCount; ++n) {
        const auto it = parts.find(n);
        entries.push_back(
            {custom_import::partFileName(key, n), it == parts.end() ? QByteArray() : partBytes(it->second)});
    }
    return entries;
}

// An engine on the database for an existing return of the declarant.
inline std::unique_ptr<returnform::ReturnEngine> engineFor(db::Database& database, int tipoRenta = 3) {
    // The context is fixed: period "2009", the declarant's number, a fixed clock, and a document
    // length of 8 for any type. The default tipoRenta of 3 is the same option the loader tests
    // pass to IncomeChoice::fromOption.
    returnform::ReturnContext context;
    context.uit = vb::Decimal(3550);
    context.operacion = 2;
    context.ruc = kDeclarante;
    context.reloj = testkit::relojFijo();
    context.database = &database;
    context.periodo = QStringLiteral("2009");
    context.LongitudDocumento = [](const QString&) { return std::int16_t{8}; };
    auto engine = std::make_unique<returnform::ReturnEngine>(context);
    engine->controls().setChosen(returnform::OptionGroup::optTipoRenta, tipoRenta);
    return engine;
}

} // namespace importtest
