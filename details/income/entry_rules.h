#pragma once

#include "platform/validation/validacion.h"

#include <QDate>
#include <QString>

// What the fields of the payer, voucher and entry forms take while they are typed and how they
// read when left.
namespace details::income {

using validation::Key;

// A filtered key and whether the focus moves on (a 0 key is dropped).
struct TeclaConMovida {
    Key key = 0;
    bool mueve = false;
};

// The payer's document number: capitals, then letters and digits for a type that takes letters,
// digits only otherwise.
Key teclaDocumento(Key key, bool alfanumerico);
// A name part of the payer: capitals, then what a name may hold.
Key teclaNombre(Key key);
// The name of a donee or bank: capitals; Enter, or any key but Backspace once the text is full,
// moves on; then what a name may hold.
TeclaConMovida teclaRazon(const QString& text, int maxLength, Key key);

// Enter in the voucher's series or number: true when the focus moves on; an empty field shows
// its message instead.
bool enterSerie(const QString& text, const QString& caption);
bool enterNumero(const QString& text, const QString& caption);
// Enter in the issue date: true for a valid date from 01/01/1850 to today; else its message.
bool enterFechaEmision(const QString& text, const QDate& today, const QString& caption);

// The series key: capitals, no ".", a second "E" refused, digits and one "E". 0 drops the key.
// Enter is handled by the form (it moves on or shows its message).
Key teclaSerie(const QString& text, Key key);
// Leaving the series: a series not beginning with "E" is filled with "0" to 4 characters.
QString serieAlSalir(const QString& text);
// The number key: digits only.
Key teclaNumero(Key key);
// Leaving the number: filled with "0" to 8 characters (15 for the voucher type "99").
QString numeroAlSalir(const QString& text, int tipoComprobante);

// The amount's length limit: 14 for a credit note, 15 otherwise.
int largoImporte(int tipoComprobante);
// Entering the amount: the plain number, no separators.
QString importeAlEntrar(const QString& text);
// The amount key with the whole text: at 11 integer digits (credit note) or 12 (others) without
// a point, any key but Backspace becomes the point; a second point is dropped; digits and
// Backspace pass; anything else is dropped, and Enter then moves on.
TeclaConMovida teclaImporte(const QString& text, Key key, int tipoComprobante);
// Leaving the amount: "###,###,##0.#0" (a text that is no number stays as it is).
QString importeAlSalir(const QString& text);
// Choosing the credit note empties an amount whose "###########0.#0" form has 15 characters.
bool vaciaImporteAlElegir(const QString& text, int tipoComprobante);

// The bank movement of box 522: the amount divided by 0.0006, "###,###,###,##0.#0"; "" for none.
QString movimientoBancario(const QString& monto);

} // namespace details::income
