#pragma once

#include "details/common/context.h"

#include <QString>

// The boxes of the payer, donee and bank lists and where each keeps its rows.
namespace details::income {

using details::BoxSink;
using details::Clock;
using details::Modo;
using details::StoredRow;
using details::storedText;

inline const QString kCabecera = QStringLiteral("TMP_F7718RETCAB");
inline const QString kComprobantes = QStringLiteral("TMP_F7716RETDET");
inline const QString kPeriodos = QStringLiteral("TMP_F7716DETRTA");
inline const QString kCorrelativos = QStringLiteral("TMP_F7718CORREL");

// Payer types that are not typed: a generated number, the consolidated payer, the imported one.
inline constexpr int kSinRuc = 80;
inline constexpr int kConsolidado = 99;
inline constexpr int kImportado = 0;
inline constexpr int kRuc = 6;

// Voucher types of box 107.
inline constexpr int kRecibo = 2;
inline constexpr int kNotaCredito = 7;

// 107: receipts and credit notes; 108, 111, 130, 131: period amounts; 519, 522: the header alone.
enum class Clase { Comprobantes, Periodos, SoloCabecera };
Clase claseDe(const QString& casilla);

// The detail table of a box with header and details, its payer-number and amount columns.
QString tablaDetalle(const QString& casilla);
QString columnaNumero(const QString& casilla);
QString columnaMonto(const QString& casilla);

// A consolidated payer is stored and searched with the number "0".
QString numeroAlmacenado(int tipo, const QString& numero);

// The flag position of the document types a box offers.
int posicionTipos(const QString& casilla);
// Whether the header shows its type list (107, 108); the others take "06" for a new payer.
bool muestraTipo(const QString& casilla);

} // namespace details::income
