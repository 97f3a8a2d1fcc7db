#pragma once

#include "platform/db/database.h"
#include "returnform/save/box_rows.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// The services a save runs besides the header and the box rows: the copies of the working detail
// tables, the custom-file comparison, the clean-up by income type and the import marker. Each
// runs inside the save's transaction and lets every failure reach it.
namespace returnform::save {

// One copy of a working detail table into its definitive table.
struct TableCopy {
    const char* sTabla;
    const char* sTemporal;
    std::int16_t iIndice;
    std::int16_t iCampoInicial;
    std::int16_t iCampoFinal;
};

// The fifteen copies in the order of the save; the clean-up runs between the fourth and the fifth.
inline constexpr std::array<TableCopy, 15> kCopias = {{
    {"F7712DIVIDEND", "TMP_F7712DIVID", 6, 0, 4},
    {"F7712EXTRANJ", "TMP_F7712EXTRA", 8, 0, 4},
    {"F7714ITF", "TMP_F7714ITF", 5, 0, 2},
    {"F7714RET", "TMP_F7714RET", 7, 0, 4},
    {"F7716DETRTA", "TMP_F7716DETRTA", 8, 0, 5},
    {"F7716FEXT", "TMP_F7716FEXT", 6, 0, 2},
    {"F7716NORMAS", "TMP_F7716NORMAS", 9, 0, 5},
    {"F7716PAGOS", "TMP_F7716PAGOS", 8, 0, 9},
    {"F7718RETCAB", "TMP_F7718RETCAB", 8, 0, 9},
    {"F7716RETDET", "TMP_F7716RETDET", 10, 0, 9},
    {"F7716PAGCTA", "TMP_F7716PAGCTA", 8, 0, 12},
    {"F7716CONDOMI", "TMP_F7716CONDOMI", 6, 0, 1},
    {"F7716FIDEI", "TMP_F7716FIDEI", 10, 0, 8},
    {"F7718CORREL", "TMP_F7718CORREL", 5, 0, 1},
    {"F7718DIFCAS", "TMP_F7718DIFCAS", 5, 0, 3},
}};

// Replaces the return's rows of the definitive table by the working table's rows: the four key
// columns, the working columns iCampoInicial..iCampoFinal in order, and the control value with
// iIndice leading columns. An empty working table leaves the return no rows there.
void Graba_Patrimonial(db::Database& database, const ReturnKey& key, const TableCopy& copy);

// Compares a declared amount with the amount the custom file brought for the box and records the
// outcome in TMP_F7718DIFCAS: true when they differ. A box without an imported amount counts as
// equal.
bool ComparaMontos(db::Database& database, const QString& sCasilla, const QString& sMonto);

// Deletes the return's box rows of the listed boxes (the week takes no part); gives the boxes the
// form must blank, in order.
std::vector<int> BorrarCas_Rectificatoria(db::Database& database, const ReturnKey& key,
                                          const std::vector<QString>& casillas);

// Deletes the working detail rows of the listed boxes from their tables.
void BorrarDetCas_Rectificatoria(db::Database& database, const std::vector<QString>& casillas);

// Deletes the return's saved comparison rows of the listed boxes.
void BorrarDif_Cas(db::Database& database, const ReturnKey& key, const std::vector<QString>& casillas);

// Rewrites the return's saved import marker from the working one.
void Grabo_Importa(db::Database& database, const ReturnKey& key);

} // namespace returnform::save
