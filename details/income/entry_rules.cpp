/*
 * Key filters and text formatting for the payer, voucher and entry fields, all built on one shared
 * cValidacion whose filters return 0 to drop a key. The tecla functions return the key to insert
 * and, for some fields, whether the focus moves on. The AlEntrar and AlSalir functions rewrite a
 * field's whole text when the focus arrives or leaves. The enter functions show an error box and
 * return false, so the form keeps the focus.
 */
#include "details/income/entry_rules.h"

#include "app/input_checks.h"
#include "app/messages.h"
#include "platform/text/vb_date.h"
#include "platform/text/vb_format.h"
#include "platform/text/vb_number.h"
#include "platform/validation/validacion.h"

namespace details::income {

namespace {

// Every function here uses this one instance, so only its const members are called.
const validation::cValidacion kUtil;

// Whitespace-only text counts as empty, so "   " shows the message and returns false.
bool enterConTexto(const QString& text, const QString& mensaje, const QString& caption) {
    if (!text.trimmed().isEmpty())
        return true;
    app::MensajeError(mensaje, caption);
    return false;
}

} // namespace

Key teclaDocumento(Key key, bool alfanumerico) {
    key = kUtil.FiltraTeclaMayuscula(key);
    return alfanumerico ? kUtil.FiltraTeclaAlfanumerico(key) : kUtil.FiltraTeclaNumero(key);
}

Key teclaNombre(Key key) {
    return kUtil.FiltraTeclaTexto(kUtil.FiltraTeclaMayuscula(key), true);
}

TeclaConMovida teclaRazon(const QString& text, int maxLength, Key key) {
    key = kUtil.FiltraTeclaMayuscula(key);
    // The move test uses the uppercased key before the text filter runs, and with maxLength 0 or
    // less only Enter moves on. For example, with maxLength 10 and 10 characters typed, any
    // further key other than Backspace sets mueve.
    const bool mueve = key == validation::kEnter ||
                       (key != validation::kBackspace && maxLength > 0 && text.size() >= maxLength);
    return {kUtil.FiltraTeclaTexto(key, true), mueve};
}

bool enterSerie(const QString& text, const QString& caption) {
    return enterConTexto(text, QStringLiteral("Debe ingresar el Número de Serie"), caption);
}

bool enterNumero(const QString& text, const QString& caption) {
    return enterConTexto(text, QStringLiteral("Debe ingresar el número del comprobante de pago"), caption);
}

bool enterFechaEmision(const QString& text, const QDate& today, const QString& caption) {
    // The upper bound is today formatted dd/mm/yyyy, so a future date fails.
    if (kUtil.ValidaRangoFecha(text, QStringLiteral("01/01/1850"), vb::formatDmy(today)))
        return true;
    app::MensajeError(QStringLiteral("La fecha de emisión no es válida "), caption);
    return false;
}

Key teclaSerie(const QString& text, Key key) {
    key = kUtil.FiltraTeclaMayuscula(key);
    if (key == u'.')
        return 0;
    // Only one E is accepted: with "E1" already typed, a second E returns 0.
    if (key == u'E')
        return text.contains(QLatin1Char('E')) ? Key{0} : key;
    // The filter's result only decides pass or drop, and the uppercased key itself is returned.
    return kUtil.FiltraTeclaNumero(key, true) == 0 ? Key{0} : key;
}

QString serieAlSalir(const QString& text) {
    const QString trimmed = text.trimmed();
    // For example, "12" becomes "0012", while "E001" and blank text stay as they are.
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('E')))
        return text;
    return kUtil.RellenaIzquierda(text, 4, QStringLiteral("0"));
}

Key teclaNumero(Key key) {
    return kUtil.FiltraTeclaNumero(key, false);
}

QString numeroAlSalir(const QString& text, int tipoComprobante) {
    if (text.trimmed().isEmpty())
        return text;
    // For example, "45" becomes "00000045" for most types and a 15-digit text for type 99.
    return kUtil.RellenaIzquierda(text, tipoComprobante == 99 ? 15 : 8, QStringLiteral("0"));
}

int largoImporte(int tipoComprobante) {
    return tipoComprobante == 7 ? 14 : 15;
}

QString importeAlEntrar(const QString& text) {
    QString copy = text;
    return app::SinComas(copy);
}

TeclaConMovida teclaImporte(const QString& text, Key key, int tipoComprobante) {
    // Each limit plus the point and two decimals gives largoImporte: 11 + 1 + 2 = 14 and 12 + 1 +
    // 2 = 15.
    const qsizetype enteros = tipoComprobante == 7 ? 11 : 12;
    // At the integer limit the point is supplied in place of the typed key. After 12 digits,
    // typing "5" inserts "." instead.
    if (text.size() == enteros && !text.contains(QLatin1Char('.')) && key != validation::kBackspace)
        return {u'.', false};
    if (key == u'.' && text.contains(QLatin1Char('.')))
        return {};
    if (const Key passed = kUtil.FiltraTeclaNumero(key, true); passed != 0)
        return {passed, false};
    // Only keys the number filter drops reach this line. Enter is one of them, so it moves the
    // focus on without inserting a character.
    return {0, key == validation::kEnter};
}

QString importeAlSalir(const QString& text) {
    if (text.trimmed().isEmpty())
        return text;
    return vb::Format(text, "###,###,##0.#0");
}

bool vaciaImporteAlElegir(const QString& text, int tipoComprobante) {
    // For example, "123456789012" formats as "123456789012.00", which is 15 characters and over
    // the credit note's limit of 14, so it is emptied.
    return tipoComprobante == 7 && vb::IsNumeric(text) && vb::Format(text, "###########0.#0").size() >= 15;
}

QString movimientoBancario(const QString& monto) {
    const auto value = vb::parseNumber(monto);
    if (monto.trimmed().isEmpty() || !value)
        return QString();
    // Multiplying by 10000 and dividing by 6 equals dividing by 0.0006, so "6" gives "10,000.00".
    return vb::Format(*value * vb::Decimal(10000) / vb::Decimal(6), "###,###,###,##0.#0");
}

} // namespace details::income
