/*
 * Provides the shared setup for the income grid tests. Each test gets its own installed database
 * with its test shell, and a return engine built over that database for the 2009 period with a
 * fixed clock. contexto() hands dialogs the engine, the fixed today and a refresh callback that
 * counts into refrescos, so tests can check how often a dialog asked for its grid to be shown
 * again. The other helpers read back the last message, the row counts and a stored row.
 */
#pragma once

#include "details/income/grids/grids_context.h"
#include "platform/validation/validacion.h"
#include "returnform/return_engine.h"
#include "tests/support/installed_database.h"

#include <QDate>
#include <gtest/gtest.h>
#include <memory>

namespace details::income::grids::fixtures {

// The same fixed date serves as the engine's clock and as each context's today.
inline QDate hoy() {
    return QDate(2009, 6, 30);
}

// A RUC with its check digit.
inline QString ruc(const QString& diez) {
    return validation::cValidacion().AgregaDigitoControl(diez);
}

// An installed database, the test shell, an engine of a 2009 return (rate 0.041) and a
// fixed "today" of 30/06/2009.
class GridsFixture : public ::testing::Test {
protected:
    // The constructor body runs after every member is built, so the installed database and
    // declarante are ready when it uses them.
    GridsFixture() {
        returnform::ReturnContext c;
        c.uit = vb::Decimal(3550);
        c.tasaDividendos = vb::Decimal::fromRaw(410);
        c.operacion = 1;
        c.ruc = declarante;
        c.reloj = testkit::relojFijo(QDateTime(hoy(), QTime(10, 0)));
        c.database = &installed.database();
        c.periodo = QStringLiteral("2009");
        engine = std::make_unique<returnform::ReturnEngine>(c);
    }

    InstalledDatabase installed;
    const QString declarante = ruc(QStringLiteral("2010007097"));
    std::unique_ptr<returnform::ReturnEngine> engine;
    int refrescos = 0;

    // Defaults to a new entry with no stored row; passing Modifica and a row from primeraFila
    // opens that row to modify.
    GridContext contexto(Modo modo = Modo::Nuevo, std::optional<StoredRow> fila = std::nullopt) {
        GridContext c;
        c.modo = modo;
        c.fila = std::move(fila);
        c.engine = engine.get();
        c.today = hoy;
        c.refrescaGrid = [this] { ++refrescos; };
        return c;
    }
    // Patrimony types 1 and 7, trust types 2 and 7 (7: other, with a free description).
    void cargaTiposFideicomiso() {
        // The existing rows of both parameters are deleted first, so the combos list exactly these
        // types.
        installed.deleteParam(QStringLiteral("678"));
        installed.deleteParam(QStringLiteral("679"));
        installed.insertParam(QStringLiteral("678"), QStringLiteral("1"),
                              QStringLiteral("DINERO").leftJustified(69) + QStringLiteral("1"));
        installed.insertParam(QStringLiteral("678"), QStringLiteral("7"),
                              QStringLiteral("OTROS").leftJustified(69) + QStringLiteral("1"));
        installed.insertParam(QStringLiteral("679"), QStringLiteral("2"), QStringLiteral("DE GARANTIA"));
        installed.insertParam(QStringLiteral("679"), QStringLiteral("7"), QStringLiteral("OTROS"));
    }
    ui::TestShell& shell() { return installed.shell(); }
    // Returns the text of the most recent message, or an empty string when there is none.
    QString ultimo() {
        const auto& m = shell().messages();
        return m.empty() ? QString() : m.back().text;
    }
    int filas(const QString& table) {
        return installed.database().scalar(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(table)).toInt();
    }
    // Copies the table's first row, keyed by column name, as a context opened to modify expects;
    // tests call it only once a row has been stored.
    StoredRow primeraFila(const QString& table) {
        const db::Recordset rs = installed.database().query(QStringLiteral("SELECT * FROM [%1]").arg(table));
        StoredRow row;
        for (int c = 0; c < rs.columnCount(); ++c)
            row.insert(rs.columns().at(c), rs.value(0, c));
        return row;
    }
};

} // namespace details::income::grids::fixtures
