#pragma once

#include <QString>

// The suffixes and fault lines the tests expect, written out as the list must hold them.
namespace validation_test::lines {

// Reads the literal as UTF-8, so that the accented letters in this source come out as the same
// characters the code under test produces. Every constant below goes through it.
inline QString s(const char* text) {
    return QString::fromUtf8(text);
}

inline const QString A = s("(dato ubicado en el rubro Identificación)");
inline const QString B = s(" (casilla ubicada en el rubro Determinación de la deuda) ");
// The double blank before the dash is part of the expected text. C closes the co-ownership faults
// r6, r7, r8 and r27.
inline const QString C =
    s(" (casilla ubicada en el rubro Información Complementaria  - Alquileres Pagados/Condóminos)");
inline const QString D =
    s(" (casilla ubicada en el asistente de la casilla 156 - Rubro Determinación de la deuda)");
inline const QString E = s(" (casilla ubicada en el rubro Rentas de Trabajo y/o Fuente Extranjera)");
// F differs from E only in the singular "Renta" and a trailing blank. F closes r23, while E closes
// r21.
inline const QString F = s(" (casilla ubicada en el rubro Renta de Trabajo y/o Fuente Extranjera) ");
inline const QString G =
    s(" (casilla ubicada en el asistente de la casilla 125 - Rubro Determinación de la deuda)");
// H is the plural form of G. r26, which asks for two boxes, uses H, while r24, which asks for one,
// uses G.
inline const QString H =
    s(" (casillas ubicadas en el asistente de la casilla 125 - Rubro Determinación de la deuda)");
inline const QString I =
    s(" (casilla ubicada en el rubro Información complementaria - Datos Contri./Rep. Legal/Cónyuge) ");
inline const QString J =
    s(" (casilla ubicada en el rubro Información Complementaria  - Datos Contri./Rep. Legal/Cónyuge)");
// K reads "dato" and L reads "casilla". Unanswered questions end with K, while missing amounts in
// boxes 200 and 201 end with L.
inline const QString K = s(" (dato ubicado en el rubro: Información complementaria - Otros ingresos) ");
inline const QString L = s(" (casilla ubicada en el rubro: Información complementaria - Otros ingresos) ");
inline const QString M = s("(dato ubicado en el rubro de Información Complementaria)");
inline const QString N =
    s(" (casilla ubicada en el rubro Información Complementaria  - Detalle de alquileres pagados.)");
inline const QString P =
    s(" (casilla ubicada en el rubro Información Complementaria  - Datos del Representante legal / Cónyuge)");
inline const QString Q = s(" (dato ubicado en el rubro Determinación de la Deuda)");
inline const QString kIdent = s(" (dato ubicado en el rubro Identificación)");

// No blank separates the fault from A, so the line reads "...electrónico(dato...".
inline const QString r1 = s("Ingrese correctamente el correo electrónico") + A;
inline const QString r2 =
    s("Ingrese información por lo menos en una de estas casillas 100 y 102 (casillas ubicadas en "
      "el rubro Rentas de Capital)");
inline const QString r3 = s("Ingrese el importe a pagar de Rentas de Capital - Casilla 166") + B;
inline const QString r4 =
    s("El Importe a pagar por Rentas de Capital (casilla 166) no puede ser mayor al saldo de la "
      "deuda tributaria (casilla 164) (casillas ubicadas en el rubro Determinación de la deuda)");
// r5 carries its section inside the message, rather than taking a suffix, and ends with two
// blanks.
inline const QString r5 =
    s("Seleccione Indicador de Utilización de Saldo a Favor de Rentas de Capital casilla 160 "
      "(casilla ubicada en el rubro Determinación de la deuda - Rentas de Capital)  ");
inline const QString r6 =
    s("Debe indicar si las rentas declaradas de primera categoría, incluyen la obtenida en condominio") + C;
inline const QString r7 = s("Debe indicar los condóminos") + C;
inline const QString r8 =
    s("No debe indicar condóminos ya que no ha ingresado información de primera categoría") + C;
// r9 has no suffix, only a trailing blank.
inline const QString r9 = s("Indique si la declaración es personal o sociedad conyugal ");
inline const QString r10 = s("Debe registrar valor en la casilla 566") + D;
inline const QString r11 = s("Ingrese la ocupación del declarante ") + A;
inline const QString r12 =
    s("Ingrese información en las casillas 107 o 108 (casillas ubicadas en el rubro Rentas de "
      "Trabajo y/o Fuente Extranjera)");
inline const QString r13 =
    s("Ingrese información por lo menos en una de estas casillas 107, 108 y 116 (casillas "
      "ubicadas en el rubro Rentas de Trabajo)");
inline const QString r14 =
    s("Ingrese el importe a pagar de Rentas de Trabajo y/o Fuente Extranjera - Casilla 168") + B;
inline const QString r15 =
    s("El Importe a pagar por Rentas de Trabajo (casilla 168) no puede ser mayor al saldo de la "
      "deuda tributaria (casilla 146) (casillas ubicadas en el rubro Determinación de la deuda).");
// The limit arrives as text so that each test writes exactly what it expects to be printed. For
// example, "0" is passed when no limit was built up, and "1328", without a thousands separator, is
// passed for the traced case in rules_test.
inline QString r16(const char* limit) {
    return s("El valor de la casilla 122 no puede ser mayor a S/. ") + s(limit) + B;
}
inline const QString r17 =
    s("Si ha ingresado crédito por fuente extranjera debe ingresar un valor en la casilla 116 "
      "(casilla ubicada en el rubro Rentas de Trabajo y/o Fuente extranjera)");
// r18a and r18b are the two lines one fault produces. Both have double blanks around "cero".
inline const QString r18a =
    s("El valor de la casilla 122 no puede ser mayor a  cero  (casilla ubicada en el rubro "
      "Determinación de la deuda)");
inline const QString r18b =
    s("El valor de la casilla 116 no puede ser cero  (casilla ubicada en el rubro Rentas de "
      "Trabajo y/o Fuente extranjera)");
// r19 differs from r18b only in the capital F of "Fuente" and the trailing blank.
inline const QString r19 =
    s("El valor de la casilla 116 no puede ser cero  (casilla ubicada en el rubro Rentas de "
      "Trabajo y/o Fuente Extranjera) ");
inline const QString r20 =
    s("Seleccione Indicador de Utilización de Saldo a Favor de Rentas de Trabajo casilla 140 "
      "(casilla ubicada en el rubro Determinación de la deuda - Rentas de Trabajo y/o fuente "
      "extranjera) ");
// The limit follows "--> S/. " and comes before suffix E. Unlike r16, rules_test passes it with a
// thousands separator, as in "12,346".
inline QString r21(const char* limit) {
    return s("El valor ingresado en la casilla 519 no puede ser mayor al 10% del valor consignado en la "
             "casilla 517 "
             "--> S/. ") +
           s(limit) + E;
}
inline const QString r22 =
    s("Ingrese información en la casilla 111 (casilla ubicada en el rubro Rentas de Trabajo y/o "
      "fuente extranjera)");
// The amount of box 509 is spliced in after the arrow, and suffix F follows it.
inline QString r23(const char* value509) {
    return s("El valor ingresado en la casilla 522(ITF) no puede ser mayor a la Renta de cuarta categoría "
             "(casilla "
             "509) --> S/. ") +
           s(value509) + F;
}
inline const QString r24 = s("Debe registrar valor en la casilla 567") + G;
// r25 names both sections inside its own text and takes no suffix.
inline const QString r25 =
    s("Debe registrar el total de pérdidas de ejercicios anteriores en la casilla 151(Rubro "
      "Rentas de Capital) o en la casilla 115 (Rubro Rentas de Trabajo), NO en ambas casillas.");
inline const QString r26 = s("Debe registrar valor en la casilla 566 y casilla 567") + H;
// r27 is the shorter co-ownership fault that the tests expect on returns with work income only.
inline const QString r27 = s("No debe indicar condóminos") + C;

} // namespace validation_test::lines
