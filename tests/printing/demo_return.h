/*
 * Seeds one saved 2009 return on form 7724 for the taxpayer kRuc into a test database, along with
 * the reference rows its print reads. seedReturn writes, in order, PARAM lookups unless a matching
 * row is there already, the CONT taxpayer row, the CAB header, one DET row per box, and the agent
 * and voucher rows of boxes 107 and 111. Every row goes through insertRow. detailRow first
 * prepends the key columns that tie an annex row to the CAB header.
 */
#pragma once

#include "platform/db/database.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <utility>
#include <vector>

// A saved return of a taxpayer with labour and capital income, its payers' vouchers and
// withholdings, and the reference rows its print looks up.
namespace demo {

// The taxpayer's document number, paired with document type 6 in every seeded row.
inline const QString kRuc = QStringLiteral("10412345678");
// The user written into CONT; the demo test sets the session's sysUser to this same value.
inline const QString kUsuario = QStringLiteral("DEMO");

// Builds a parameterised INSERT with one "?" per column and the names bracketed, so columns and
// values must match in count and order; {"A","B"} on table T gives INSERT INTO [T] ([A], [B])
// VALUES (?,?).
inline void insertRow(db::Database& base, const QString& table, const QStringList& columns,
                      const QVariantList& values) {
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    base.execute(QStringLiteral("INSERT INTO [%1] ([%2]) VALUES (%3)")
                     .arg(table, columns.join(QStringLiteral("], [")), marks.join(u',')),
                 values);
}

// Columns and values are taken by value, so prepending the key leaves the caller's lists
// untouched.
inline void detailRow(db::Database& base, const QString& table, QStringList columns, QVariantList values) {
    // These five key columns match the CAB row's type, document, period, form and number, which
    // links each annex row to the return.
    columns = QStringList{"tip_doc_d", "doc_id_d", "periodo", "formulario", "cnumero"} + columns;
    values = QVariantList{6, kRuc, QStringLiteral("2009"), QStringLiteral("7724"), QStringLiteral("000000")} +
             values;
    insertRow(base, table, columns, values);
}

// Not safe to call twice: only the param rows check for an existing row, and every other insert
// runs again.
inline void seedReturn(db::Database& base) {
    // Rows the installer loaded already stay as they are.
    const auto param = [&](const char* numero, const char* argumento, const QString& funcion) {
        // The match is on Numero and Argumento only, so an existing row keeps its Funcion even
        // when its text differs.
        if (base.scalar(QStringLiteral("SELECT COUNT(*) FROM [PARAM] WHERE [Numero] = ? AND [Argumento] = ?"),
                        {QString::fromLatin1(numero), QString::fromLatin1(argumento)})
                .toInt() > 0)
            return;
        insertRow(base, QStringLiteral("PARAM"), {"Numero", "Argumento", "Funcion", "Correl_Param"},
                  {QString::fromLatin1(numero), QString::fromLatin1(argumento), funcion, QString()});
    };
    // The name is padded with blanks to 37 characters, so the short code always starts at
    // character 38 whatever the name's length.
    param("004", "02", QStringLiteral("BANCO DE CREDITO DEL PAIS").leftJustified(37) + QStringLiteral("BCP"));
    param("979", "15", QStringLiteral("INGENIERO DE SISTEMAS"));
    // The two document-type rows pad their names to 31 characters, putting their codes at
    // character 32.
    param("044", "1",
          QStringLiteral("DOCUMENTO NACIONAL DE IDENTIDAD").leftJustified(31) + QStringLiteral("DNI"));
    param("044", "6",
          QStringLiteral("REGISTRO UNICO DE CONTRIBUYENTES").leftJustified(31) + QStringLiteral("RUC"));
    param("233", "02", QStringLiteral("RECIBO POR HONORARIOS"));
    // The demo test expects the written report's uit to be 3550, the value this row holds.
    param("404", "20090101", QStringLiteral("3550"));

    insertRow(base, QStringLiteral("CONT"), {"Tip_doc_d", "Doc_id_d", "Tipo_Ingreso", "Usuario", "NOMBRE"},
              {6, kRuc, 3, kUsuario, QStringLiteral("PEREZ LOPEZ JUAN CARLOS")});
    // The header's key uses the same type, document, period, form and number as the DET and annex
    // rows.
    insertRow(base, QStringLiteral("CAB"),
              {"tip_doc_d", "DOC_ID_D", "PERIODO", "FORMULARIO", "SEMANA", "fec_pro", "bcolibrad",
               "nrocheque", "cheque", "efectivo", "rectifica", "estado", "cNumero"},
              {6, kRuc, "2009", "7724", 0, "31/03/2010", " ", " ", "0", "398", "0", 0, "000000"});
    // The amounts agree with one another. For example, 24000 less 4800 gives 19200, 60000 less
    // 12000 gives 48000, 48000 plus 36000 gives 84000, 84000 less 24850 gives 59150, and 59150
    // less 500 gives 58650. Box 819 holds the first 15 characters of a name and box 829 holds the
    // rest.
    const std::vector<std::pair<int, QString>> boxes = {{5, "0"},
                                                        {25, "15"},
                                                        {27, "1"},
                                                        {28, "014445566"},
                                                        {100, "24000"},
                                                        {501, "24000"},
                                                        {502, "4800"},
                                                        {503, "19200"},
                                                        {515, "19200"},
                                                        {107, "60000"},
                                                        {507, "12000"},
                                                        {508, "48000"},
                                                        {509, "48000"},
                                                        {111, "36000"},
                                                        {510, "84000"},
                                                        {511, "24850"},
                                                        {512, "59150"},
                                                        {519, "500"},
                                                        {513, "58650"},
                                                        {517, "58650"},
                                                        {153, "1152"},
                                                        {155, "1152"},
                                                        {133, "1152"},
                                                        {120, "8798"},
                                                        {130, "4800"},
                                                        {131, "3600"},
                                                        {158, "8798"},
                                                        {142, "398"},
                                                        {168, "398"},
                                                        {598, "398"},
                                                        {171, "3"},
                                                        {599, "E"},
                                                        {554, "0"},
                                                        {580, "jperez@correo."},
                                                        {581, "example.com"},
                                                        {556, "1"},
                                                        {811, "PEREZ"},
                                                        {812, "LOPEZ"},
                                                        {813, "JUAN CARLOS"},
                                                        {301, "1"},
                                                        {302, "10203040"},
                                                        {560, "0"},
                                                        {561, "0"},
                                                        {559, "0"},
                                                        {819, "INMOBILIARIA LO"},
                                                        {829, "S PINOS SAC"},
                                                        {204, "06"},
                                                        {208, "20100070970"},
                                                        {212, "12000"},
                                                        {118, "0"},
                                                        {518, "84000"}};
    // Box numbers are zero-padded to three digits, so 5 becomes "005" and 100 stays "100".
    for (const auto& [box, value] : boxes)
        insertRow(base, QStringLiteral("DET"),
                  {"tip_doc_d", "DOC_ID_D", "PERIODO", "FORMULARIO", "SEMANA", "Casilla", "I_VALOR",
                   "idcasilla", "estado", "cNumero"},
                  {6, kRuc, "2009", "7724", 0, QStringLiteral("%1").arg(box, 3, 10, QLatin1Char('0')), value,
                   "01", 0, "000000"});

    // The agent of box 107 has a total of 60000, the sum of the three 20000 vouchers below.
    detailRow(base, QStringLiteral("F7718RETCAB"),
              {"casilla", "tip_doc_ret", "num_doc_ret", "des_razon", "des_ape_pat", "des_ape_mat",
               "des_nombres", "mto_total", "fec_donacion"},
              {"107", 6, "20100070970", "CONSULTORES ANDINOS SAC", "", "", "", "60000", "1899-01-01"});
    // The "0%1" patterns give well-formed periods, voucher numbers and dates only for one-digit
    // months; month 2 gives 200902, 00000102 and 2009-02-28.
    for (int month = 1; month <= 3; ++month)
        detailRow(base, QStringLiteral("F7716RETDET"),
                  {"casilla", "tip_doc_ret", "num_doc_ret", "per_tri", "tip_cp", "num_serie_cp", "num_cp",
                   "fec_emision_cp", "mto_imp_cp"},
                  {"107", 6, "20100070970", QStringLiteral("20090%1").arg(month), 2, "0001",
                   QStringLiteral("0000010%1").arg(month), QStringLiteral("2009-0%1-28").arg(month),
                   "20000"});
    // The agent of box 111 has a total of 36000, twelve withholdings of 3000.
    detailRow(base, QStringLiteral("F7718RETCAB"),
              {"casilla", "tip_doc_ret", "num_doc_ret", "des_razon", "des_ape_pat", "des_ape_mat",
               "des_nombres", "mto_total", "fec_donacion"},
              {"111", 6, "20512345678", "INDUSTRIAS DEL SUR SA", "", "", "", "36000", "1899-01-01"});
    // Months are padded to two digits, giving periods 200901 through 200912.
    for (int month = 1; month <= 12; ++month)
        detailRow(
            base, QStringLiteral("F7716DETRTA"),
            {"casilla", "tip_doc_ret", "num_RUC", "per_tri", "mto_retenido"},
            {"111", 6, "20512345678", QStringLiteral("2009%1").arg(month, 2, 10, QLatin1Char('0')), "3000"});
}

} // namespace demo
