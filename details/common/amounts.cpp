/*
 * Converts an amount box's text between what it shows focused, unfocused and stored, and filters
 * its keys, all on plain strings so a widget only calls these from its events. Numbers are parsed
 * through vb::parseNumber. Depending on the function, a text that fails to parse is kept,
 * normalized or turned into zero. Period and date texts are also converted between the masked box
 * form and the stored column form.
 */
#include "details/common/amounts.h"

#include "app/input_checks.h"
#include "platform/text/vb_date.h"
#include "platform/text/vb_format.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"

namespace details {

QString textoAlEntrar(const QString& text, const AmountBoxRules& rules) {
    if (vacio(text))
        return rules.blankBecomesZero ? QStringLiteral("0.00") : text;
    const std::optional<vb::Decimal> value = vb::parseNumber(text);
    // A text that does not parse is only normalized, not reformatted.
    if (!value)
        return app::NormalizaMonto(text);
    // The sign goes and cents are rounded before the patterns run: -1234.567 becomes 1234.57.
    const QString plain = vb::Format(value->round(2).abs(), "#########0.##0");
    return vb::Format(app::NormalizaMonto(plain), "#0.#0");
}

QString textoAlSalir(const QString& text) {
    if (vacio(text))
        return text;
    const std::optional<vb::Decimal> value = vb::parseNumber(text);
    // Both an unparseable text and a zero leave as "0.00", so a focused box never leaves text that
    // is no number.
    if (!value || value->isZero())
        return QStringLiteral("0.00");
    // For example, 1234567.5 leaves as "1,234,567.50".
    return vb::Format(*value, "###,###,###0.00");
}

validation::Key teclaMonto(const QString& text, validation::Key key) {
    // The check is on the whole text, so a second point is always dropped.
    if (key == u'.' && text.contains(u'.'))
        return 0;
    return validation::cValidacion().FiltraTeclaNumero(key, true, 0, 0);
}

bool enterAvanza(const QString& text, const AmountBoxRules& rules) {
    if (!app::ValidaDigitos(text, kDigitosEnteros, 0, QString()))
        return false;
    // vb::Val reads an unparseable text as 0, so with enterNeedsValue such a text also keeps the
    // focus.
    return !rules.enterNeedsValue || !vb::Val(vb::Trim(text)).isZero();
}

std::optional<QString> correccionAlCambiar(const QString& text, const AmountBoxRules& rules) {
    // No correction when the variant is off, the text is blank or it already reads as a number.
    if (!rules.fixNonNumeric || vacio(text) || vb::IsNumeric(text))
        return std::nullopt;
    return QStringLiteral("0.");
}

bool vacio(const QString& text) {
    return vb::Trim(text).isEmpty();
}

vb::Decimal valeMonto(const QString& text) {
    if (vacio(text))
        return {};
    const std::optional<vb::Decimal> value = vb::parseNumber(text);
    // An unparseable text counts as the default Decimal, like a blank.
    return value ? value->round(2).abs() : vb::Decimal();
}

QString montoAlmacenado(const QString& text, const char* pattern) {
    if (vacio(text))
        return QString();
    const std::optional<vb::Decimal> value = vb::parseNumber(text);
    // A text that does not parse is stored as typed.
    return value ? vb::Format(*value, pattern) : text;
}

QString montoMostrado(const QVariant& stored, const char* pattern) {
    const std::optional<vb::Decimal> value = vb::parseNumber(stored.toString());
    // Null, unparseable and negative stored values all show as an empty box.
    if (stored.isNull() || !value || value->isNegative())
        return QString();
    return vb::Format(*value, pattern);
}

QString periodoAlmacenado(const QString& masked) {
    // "03/2024" becomes "2024" + "03" = "202403".
    return vb::Right(masked, 4) + vb::Left(masked, 2);
}

QString periodoMostrado(const QString& stored) {
    // vb::Mid counts from 1: "202403" gives "03" + "/" + "2024" = "03/2024".
    return vb::Mid(stored, 5, 2) + QLatin1Char('/') + vb::Left(stored, 4);
}

QString periodoVacio(const QString& periodo) {
    return QStringLiteral("__/") + periodo;
}

QString fechaMostrada(const QVariant& stored) {
    if (stored.isNull())
        return QString();
    // Tried in order: a real date value, ISO text, any other date text; otherwise the raw text is
    // shown.
    if (stored.typeId() == QMetaType::QDate)
        return vb::formatDmy(stored.toDate());
    const QString text = stored.toString();
    if (const auto iso = vb::parseIso(text))
        return vb::formatDmy(*iso);
    if (const auto date = vb::parseDateText(text))
        return vb::formatDmy(*date);
    return text;
}

QVariant fechaAlmacenada(const QString& dmy) {
    const std::optional<QDate> date = vb::parseDmy(dmy);
    // A text that is no date stores as a null QVariant.
    return date ? QVariant(vb::formatIso(*date)) : QVariant();
}

} // namespace details
