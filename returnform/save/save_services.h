#pragma once

#include "platform/db/database.h"
#include "returnform/save/box_rows.h"

#include <QString>
#include <cstdint>
#include <vector>

// The services a save runs besides the header and the box rows: the copies of the working detail
// tables, the custom-file comparison, the clean-up by income type and the import marker. Each
// runs inside the save's transaction and lets every failure reach it.
namespace returnform::save {

// One copy of a working detail table into its definitive table.
struct TableCopy {
    QString sTabla;
    QString sTemporal;
    std::int16_t iIndice;
    std::int16_t iCampoInicial;
    std::int16_t iCampoFinal;
};

// The copies of the save, one per detail family with data columns but the sent-only ones,
// which only a sent return shows: each copies every data column and computes the family's
// control value. The clean-up of the income type not declared runs after the first
// kCopiasAntesDeLimpiar of them (the dividend, foreign, ITF and withheld-tax tables).
const std::vector<TableCopy>& copias();
inline constexpr std::size_t kCopiasAntesDeLimpiar = 4;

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
