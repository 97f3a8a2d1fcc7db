#pragma once

#include "platform/db/cursor.h"
#include "printing/printed_return/report_run.h"

#include <QString>
#include <QStringView>
#include <algorithm>
#include <array>
#include <span>

// The annexes of the printed return: the legal-text page of exempt and non-taxable income and the
// listings of the detail tables behind boxes. Listings read the definitive tables of a saved
// return, or the history twins of the chosen sending for a sent one.
namespace printing {

void ImprimeAnexoExoneradasInafectas(ReportRun& run);
// The listing of one box of a detail table (box "107"), or of a whole table (box "").
void ImprimeAnexoCasilla(ReportRun& run, const QString& table, const QString& title, const QString& box);
// The dividends listing.
void ImprimeAnexoTabla(ReportRun& run, const QString& table, const QString& title);

// Where the dividends listing writes the withheld amounts, its rows' and its total: its 15
// characters end inside the listing's frame.
inline constexpr int kRetenidoDividendoX = 9700;
// Where the dividends listing writes the payers' names: apart from their eleven-digit numbers.
inline constexpr int kRazonDividendoX = 1300;

// Listing pieces, each written on line y of the run's current page.
void pTitulosColumnasCasilla(ReportRun& run, const QString& box, const QString& table);
void pTitulosColumnasTabla(ReportRun& run, int y, const QString& table);

// Exactly N characters held in place, the text given cut or filled on the right with blanks: a
// listing's cell, made and written without an allocation.
template <std::size_t N> class Celda {
public:
    Celda() { chars_.fill(u' '); }
    explicit Celda(QStringView text) : Celda() {
        std::copy_n(text.utf16(), std::min(static_cast<std::size_t>(text.size()), N), chars_.begin());
    }
    std::span<char16_t, N> chars() { return chars_; }
    operator QStringView() const { return QStringView(chars_.data(), static_cast<qsizetype>(N)); }

private:
    std::array<char16_t, N> chars_;
};

// The rows of one listing (of a table, of one box): the return's rows of the detail table (of one
// box when box is not blank), from the history twin of the sending for a sent return. They are read
// one at a time as they are written, so that a listing of any length costs the same per row, with
// the columns each row is read by found once for the listing rather than by name for every row.
class FilasAnexo {
public:
    // Every column a listing prints, of whichever table.
    enum class Col {
        cod_pais,
        des_entpagadora,
        des_tip_fideicomiso,
        des_tip_patrimonio,
        fec_donacion,
        fec_emision_cp,
        fec_pago,
        fec_retenida,
        mto_com,
        mto_distribuido,
        mto_gravado,
        mto_imp_cp,
        mto_int,
        mto_otr,
        mto_retenido,
        mto_sal,
        mto_saldo,
        mto_sin_int,
        mto_tot_pag,
        mto_total,
        mto_trib,
        num_cp,
        num_doc_fideicomitente,
        num_doc_fiduciario,
        num_doc_ret,
        num_for,
        num_nor,
        num_ord,
        num_ruc,
        num_serie_cp,
        per_tri,
        tip_cp,
        tip_doc_con,
        tip_doc_fideicomitente,
        tip_doc_fiduciario,
        tip_doc_ret,
        tip_fideicomiso,
        tip_nor,
        tip_patrimonio,
    };

    // Throws DbError.
    FilasAnexo(const PrintedReturn& r, QString table, QString box);
    // Moves to the next row; false after the last. Throws DbError.
    bool next();
    // Rows moved to so far.
    int count() const { return count_; }
    const QString& table() const { return table_; }
    const QString& box() const { return box_; }
    // The column's value in the current row as text; "" for Null or a column the table lacks.
    // Valid until the column is read again.
    const QString& text(Col column);
    // That text cut, or filled on the right with blanks, to exactly N characters.
    template <std::size_t N> Celda<N> fitted(Col column) {
        Celda<N> cell;
        fitInto(column, cell.chars());
        return cell;
    }

private:
    static constexpr std::array<QStringView, 39> kColumnNames = {
        u"cod_pais",
        u"des_entpagadora",
        u"des_tip_fideicomiso",
        u"des_tip_patrimonio",
        u"fec_donacion",
        u"fec_emision_cp",
        u"fec_pago",
        u"fec_retenida",
        u"mto_com",
        u"mto_distribuido",
        u"mto_gravado",
        u"mto_imp_cp",
        u"mto_int",
        u"mto_otr",
        u"mto_retenido",
        u"mto_sal",
        u"mto_saldo",
        u"mto_sin_int",
        u"mto_tot_pag",
        u"mto_total",
        u"mto_trib",
        u"num_cp",
        u"num_doc_fideicomitente",
        u"num_doc_fiduciario",
        u"num_doc_ret",
        u"num_for",
        u"num_nor",
        u"num_ord",
        u"num_ruc",
        u"num_serie_cp",
        u"per_tri",
        u"tip_cp",
        u"tip_doc_con",
        u"tip_doc_fideicomitente",
        u"tip_doc_fiduciario",
        u"tip_doc_ret",
        u"tip_fideicomiso",
        u"tip_nor",
        u"tip_patrimonio",
    };

    // Writes the column's text over the first characters of `out`, as many as fit.
    void fitInto(Col column, std::span<char16_t> out);

    QString table_;
    QString box_;
    db::Cursor rows_;
    int count_ = 0;
    std::array<int, kColumnNames.size()> columns_{};
    // Each column's text of the current row, in room used again from row to row.
    std::array<QString, kColumnNames.size()> texts_;
};

// The current row of a listing on line y of the run's current page.
void pGrabaFilaAnexo(ReportRun& run, int y, FilasAnexo& filas);

// Sum of an amount column over the return's rows (of one box), as the shortest number text; "0"
// when there is no row or the sum is negative.
QString SumaColumnaCasilla(const PrintedReturn& r, const QString& table, const QString& column,
                           const QString& box);
QString SumaColumnaTabla(const PrintedReturn& r, const QString& table, const QString& column);

// Characters 1 to 40 of the PARAM row's value, untrimmed; "" without a row.
QString DescripcionParam(db::Database& base, const QString& numero, const QString& argumento);
// The trimmed name of the payer, donee or bank of the box in the return's headers; "" without one.
QString NombreAgente(const PrintedReturn& r, const QString& box, const QString& tipDoc,
                     const QString& numDoc);

} // namespace printing
