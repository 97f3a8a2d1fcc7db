#pragma once

#include "platform/db/recordset.h"
#include "printing/printed_return/report_run.h"

#include <QString>

// The annexes of the printed return: the legal-text page of exempt and non-taxable income and the
// listings of the detail tables behind boxes. Listings read the definitive tables of a saved
// return, or the history twins of the chosen sending for a sent one.
namespace printing {

void ImprimeAnexoExoneradasInafectas(ReportRun& run);
// The listing of one box of a detail table (box "107"), or of a whole table (box "").
void ImprimeAnexoCasilla(ReportRun& run, const QString& table, const QString& title, const QString& box);
// The dividends listing.
void ImprimeAnexoTabla(ReportRun& run, const QString& table, const QString& title);

// Listing pieces, each written on line y of the run's current page.
void pTitulosColumnasCasilla(ReportRun& run, const QString& box, const QString& table);
void pTitulosColumnasTabla(ReportRun& run, int y, const QString& table);
void pGrabaFilaAnexo(ReportRun& run, int y, const db::Recordset& rs, int row, const QString& table,
                     const QString& box);

// Sum of an amount column over the return's rows (of one box), as the shortest number text; "0"
// when there is no row or the sum is negative.
QString SumaColumnaCasilla(const PrintedReturn& r, const QString& table, const QString& column,
                           const QString& box);
QString SumaColumnaTabla(const PrintedReturn& r, const QString& table, const QString& column);

// Every column of the return's rows of the detail table (of one box when box is not blank), from
// the history twin of the sending for a sent return.
db::Recordset consultaAnexo(const PrintedReturn& r, const QString& table, const QString& box);

// Characters 1 to 40 of the PARAM row's value, untrimmed; "" without a row.
QString DescripcionParam(const QString& numero, const QString& argumento);
// The trimmed name of the payer, donee or bank of the box in the return's headers; "" without one.
QString NombreAgente(const PrintedReturn& r, const QString& box, const QString& tipDoc,
                     const QString& numDoc);

} // namespace printing
