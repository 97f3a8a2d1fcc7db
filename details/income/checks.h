#pragma once

#include "details/income/boxes.h"
#include "platform/db/database.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

// The ordered checks of the payer header, the voucher and the period, donee and bank entries.
// Each shows the message of the first failing check and names the field that takes the focus.
namespace details::income {

// Box 519 lists at most this many donees.
inline constexpr int kMaxDonatarios = 50;
inline const QString kTopeDonatarios =
    QStringLiteral("Sólo se permite registrar hasta %1 donantes").arg(kMaxDonatarios);

// A payer as the header form holds it. tipo is empty while no type is chosen.
struct Pagador {
    std::optional<int> tipo;
    QString numero;
    // Paternal surname, maternal surname, given names, business name.
    std::array<QString, 4> nombres;
};

enum class CampoCab { Tipo, Numero, Paterno, Nombres, Razon };

// A new payer of the imported type 00 is refused with this.
inline const QString kSoloImportado =
    QStringLiteral("No se permite registrar este tipo de documento de modo interactivo");
// A new payer with no document type chosen is refused with this.
inline const QString kEligeTipo = QStringLiteral("Seleccione el tipo de documento");

// nuevoDecla false, types 80 and 99 pass at once; else RUC of the declarant, length, check digit,
// names. Messages are critical boxes titled with the caption.
std::optional<CampoCab> ValidaCab(db::Database& base, const Pagador& pagador, bool nuevoDecla,
                                  const QString& rucDeclarante, const QString& caption);

// Whether the box already holds a header of that type and number ("0" for type 99); with
// mensaje, says so.
bool Repetido(db::Database& base, const QString& casilla, int tipo, const QString& numero, bool mensaje,
              const QString& caption);

// A voucher of box 107 as its form holds it.
struct Comprobante {
    QString periodo;  // "mm/yyyy"
    QString tipoItem; // the chosen voucher type's item text ("" for none)
    QString serie;
    QString numero;
    QString fecha;   // "dd/mm/yyyy"
    QString importe; // as shown, thousands separators allowed
};

enum class CampoDet { Ninguno, Periodo, Tipo, Serie, Numero, Fecha, Importe };

// The voucher type code of an item ("07  -  NOTA..." gives 7); 0 for none.
int codigoTipoComprobante(const QString& item);

// The eleven checks of a voucher of the payer (tipo, numero) in order. Check 1 runs for a new
// voucher only. A failure gives the field to focus (Ninguno for the duplicate).
std::optional<CampoDet> ValidaDet(db::Database& base, const QString& casilla, int tipoPagador,
                                  const QString& numeroPagador, const Comprobante& c, bool nuevo,
                                  const QDate& today, const QString& caption);

// The donation date: a valid date of 2009 not after today. With bOpc 0 a failure is shown.
bool Valida_FechadeDonacion(const QString& fecha, int bOpc, const QDate& today);

// A period amount, a donee or a bank as its form holds it.
struct OtraEntrada {
    QString ruc;
    QString razon;
    QString periodo; // "mm/yyyy", period-amount boxes
    QString fecha;   // donation date, box 519
    QString monto;
    // Label captions: the number, the name and the amount.
    std::array<QString, 3> etiquetas;
};

enum class CampoOtras { Ruc, Razon, Periodo, Fecha, Monto };

// The checks of one entry; donees is the count of the box's list (the 50-donee limit).
std::optional<CampoOtras> Valida_Datos(const QString& casilla, const OtraEntrada& e, bool nuevo, int donees,
                                       const QString& rucDeclarante, const QDate& today,
                                       const QString& caption);

} // namespace details::income
