#include "import/line_checks.h"

#include "app/input_checks.h"
#include "import/parts.h"
#include "platform/text/amount_format.h"
#include "platform/text/cp1252.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace custom_import {

namespace {

// A field's characters as they stand. Fields are compared with short literals on every line: in
// place, the sizes first, instead of through the toolkit's out-of-line comparison.
std::u16string_view chars(QStringView text) {
    return {text.utf16(), static_cast<std::size_t>(text.size())};
}

bool is(QStringView text, std::u16string_view value) {
    return chars(text) == value;
}

bool oneOf(QStringView text, std::initializer_list<std::u16string_view> values) {
    return std::find(values.begin(), values.end(), chars(text)) != values.end();
}

bool inPaymentFormList(QStringView box, QStringView form) {
    if (is(box, u"133"))
        return oneOf(form, {u"7742", u"7744", u"7745", u"7746", u"7747", u"7748", u"7749", u"7750", u"7751",
                            u"7752", u"7753", u"7754", u"7755", u"7756", u"7757"});
    if (is(box, u"128"))
        return oneOf(form, {u"7744", u"7745", u"7747", u"7748", u"7749", u"7750", u"7751", u"7752", u"7753",
                            u"7754", u"7755"});
    if (is(box, u"127"))
        return oneOf(form, {u"7741", u"7742", u"7743", u"7744", u"7745", u"7747", u"7748", u"7749", u"7750",
                            u"7751", u"7752", u"7753", u"7754", u"7755", u"7757"});
    return false;
}

// The whole-number value of a text as the run-time reads it; beyond the range it is no number.
vb::Decimal valueOf(const QString& text) {
    try {
        return vb::Val(text);
    } catch (const std::overflow_error&) {
        return vb::Decimal(-1);
    }
}

class Checker {
public:
    Checker(Campos& campos, const LineChecks& checks) : f_(campos), c_(checks.context()), checks_(checks) {}

    QString& f(int k) { return f_[static_cast<std::size_t>(k)]; }
    const validation::cValidacion& util() const { return *c_.util; }

    bool periodo(int k) { return checks_.periodoDelEjercicio(f(k)); }

    bool fecha(int k) {
        const QString& d = f(k);
        return util().ValidaRangoFecha(vb::Mid(d, 7, 2) + u'/' + vb::Mid(d, 5, 2) + u'/' + vb::Mid(d, 1, 4),
                                       QDate(1900, 1, 1), c_.today);
    }

    bool numeroOrden() {
        const QString& o = f(3);
        if (o.isEmpty() || o.size() > 10 || !util().ValidaNumero(o, false))
            return false;
        const vb::Decimal value = valueOf(vb::Trim(o));
        return !value.isZero() && value > vb::Decimal(0) && value <= vb::Decimal(2147483647);
    }

    bool declarante() { return chars(vb::TrimView(f(2))) != chars(c_.ruc); }

    bool nombre() {
        const qsizetype length = vb::TrimView(f(3)).size(); // before the name is cleaned
        QString cleaned = f(3);
        const bool kept = Cadena_Todos_rem(cleaned, true, f_);
        return kept && length > 0 && length <= 40;
    }

    bool tipoDocumento() { return oneOf(f(1), {u"0", u"00", u"6", u"06"}); }

    // The document type of an agent of box 108 or a payer of box 107: an invalid taxpayer number
    // of type 6, or a number of digits of type 0, becomes type 80.
    bool tipoOchenta() {
        const QString& tipo = f(1);
        const QString& numero = f(2);
        if ((is(tipo, u"06") && numero.size() == 11) || is(tipo, u"6")) {
            if (!util().ValidaRUC(vb::TrimView(numero)))
                f(1) = QStringLiteral("80");
            return true;
        }
        if (!((is(tipo, u"00") && numero.size() == 8) || is(tipo, u"0")))
            return false;
        if (util().ValidaNumero(vb::Trim(numero), false))
            f(1) = QStringLiteral("80");
        return true;
    }

    bool monto(int k, bool emptyAllowed, bool zeroAllowed) {
        return NumValor(f_, k, emptyAllowed, zeroAllowed, c_);
    }

    bool pagos(const QString& box) {
        bool ok = periodo(1);
        ok = inPaymentFormList(box, vb::TrimView(f(2))) && ok;
        ok = numeroOrden() && ok;
        ok = fecha(4) && ok;
        ok = monto(5, false, false) && ok;
        ok = monto(6, true, true) && ok;
        return ok;
    }

    bool retenciones(const QString& box) {
        const bool box108 = is(box, u"108");
        bool ok = tipoDocumento();
        if (!box108)
            ok = util().ValidaRUC(vb::TrimView(f(2))) && f(2).size() == 11 && ok;
        ok = declarante() && ok;
        if (box108)
            ok = tipoOchenta() && ok;
        ok = nombre() && ok;
        if (!is(box, u"522"))
            ok = periodo(4) && ok;
        ok = monto(5, false, false) && ok;
        return ok;
    }

    bool recibos() {
        bool ok = tipoDocumento();
        if (oneOf(f(1), {u"06", u"6"}))
            ok = f(2).size() == 11 && ok;
        if (oneOf(f(1), {u"0", u"00"}))
            ok = f(2).size() == 8 && ok;
        ok = tipoOchenta() && ok;
        ok = declarante() && ok;
        ok = nombre() && ok;
        if (f(4).size() != 6)
            return false;
        ok = periodo(4) && ok;
        // A voucher type that is no number would stop the load of its row: refused here.
        ok = oneOf(vb::TrimView(f(5)), {u"7", u"07", u"2", u"02"}) && ok;
        ok = f(6).size() == 4 && ok;
        ok = util().ValidaNumero(f(7), false) && f(7).size() <= 8 && ok;
        if (fecha(8))
            ok = !(valueOf(f(4)) < valueOf(f(8).left(6))) && ok;
        else
            ok = false;
        const QString issued = f(8);
        if (issued < QStringLiteral("20081020"))
            ok = util().ValidaNumero(f(6), false) && ok;
        else if (f(6).contains(u'E'))
            ok = f(6).startsWith(u'E') && ok;
        if (valueOf(vb::Trim(f(5))) == vb::Decimal(7)) {
            // A credit note's amount that is no number refuses the line; its text stays for
            // NumValor, which refuses it too.
            if (const std::optional<vb::Decimal> value = valorMonto(f(9)))
                f(9) = vb::CStr(value->abs());
            else
                ok = false;
        }
        ok = monto(9, false, false) && ok;
        return ok;
    }

    bool pagosCuenta() {
        bool ok = periodo(1);
        const QString form = vb::Trim(f(2));
        ok = inPaymentFormList(u"127", form) && ok;
        ok = numeroOrden() && ok;
        ok = fecha(4) && ok;
        if (is(form, u"7741") || is(form, u"7743")) {
            if (vb::Trim(f(8)).isEmpty())
                f(8) = QStringLiteral("0");
            ok = monto(5, true, true) && ok;
            ok = monto(6, true, true) && ok;
            ok = monto(7, true, true) && ok;
            ok = monto(8, false, true) && ok;
            ok = monto(9, true, true) && ok;
        } else {
            f(5).clear();
            f(6).clear();
            f(7).clear();
            ok = monto(8, false, false) && ok;
            ok = monto(9, true, true) && ok;
        }
        return ok;
    }

private:
    Campos& f_;
    const CheckContext& c_;
    const LineChecks& checks_;
};

} // namespace

std::optional<vb::Decimal> valorMonto(QStringView field) {
    bool digits = false;
    bool point = false;
    for (const QChar c : field) {
        if (c.unicode() >= u'0' && c.unicode() <= u'9')
            digits = true;
        else if (c == u'.')
            point = true;
        else if (c == u',' && point)
            return std::nullopt; // thousands stand before the decimals
        else if (!QStringView(u" ,-+()").contains(c))
            return std::nullopt; // an exponent, a letter, a tab: not how an amount is written
    }
    if (!digits)
        return vb::Trim(field.toString()).isEmpty() ? std::optional(vb::Decimal(0)) : std::nullopt;
    return vb::parseNumber(field);
}

namespace {

// Valida_Decimal_S's digit counts on a text that is not empty.
bool digitCountsFit(QStringView text, int integers, int decimals) {
    const std::u16string_view c = chars(text);
    const std::size_t point = c.find(u'.');
    if (point == std::u16string_view::npos)
        return text.size() <= integers;
    return static_cast<qsizetype>(point) <= integers &&
           static_cast<qsizetype>(c.size() - point - 1) <= (decimals == 0 ? 2 : decimals);
}

} // namespace

bool Valida_Decimal_S(QString& text, int integers, int decimals) {
    if (text.isEmpty()) {
        text = QStringLiteral("0.00");
        return true;
    }
    return digitCountsFit(text, integers, decimals);
}

bool NumValor(Campos& campos, int index, bool emptyAllowed, bool zeroAllowed, const CheckContext& context) {
    QString& field = campos.at(static_cast<std::size_t>(index));
    // An amount written as it is stored ("1500.25") is a number with nothing to normalise: only
    // its zero and its digits remain to be judged, by Valida_Decimal_S's counts (it is never empty).
    if (vb::isPlainCents(field))
        return (zeroAllowed || !is(field, u"0.00")) && digitCountsFit(field, 10, 2);
    const bool blank = vb::TrimView(field).isEmpty();
    if (!(emptyAllowed && blank)) {
        if (blank)
            return false;
        if (!context.util->ValidaNumero(field, true))
            return false;
        const std::optional<vb::Decimal> value = valorMonto(field);
        if (!value || (!zeroAllowed && value->isZero()))
            return false;
    }
    QString normalised = app::NormalizaMonto(field);
    return Valida_Decimal_S(normalised, 10, 2);
}

namespace {

// The bytes of the code page a name keeps; the rest become blanks.
constexpr std::array<bool, 256> nameBytes(bool keepEnie) {
    std::array<bool, 256> kept{};
    for (int c = 0; c < 256; ++c) {
        const bool forbidden = c == 124 || c == 92 || c == 47 || c == 34;
        const bool allowed = c == 8 || c == 13 || (c >= 32 && c <= 93) || c == 95 || (c >= 97 && c <= 125);
        const bool enie = c == 164 || c == 165 || c == 209 || c == 241;
        kept[static_cast<std::size_t>(c)] = !forbidden && (allowed || (keepEnie && enie));
    }
    return kept;
}
constexpr std::array<bool, 256> kNameBytes = nameBytes(false);
constexpr std::array<bool, 256> kNameBytesWithEnie = nameBytes(true);

} // namespace

bool Cadena_Todos_rem(QString& name, bool keepEnie, Campos& campos) {
    // Most names come without blanks around them and with nothing to blank: no copy is made then.
    if (const QStringView trimmed = vb::TrimView(name); trimmed.size() != name.size())
        name = trimmed.toString();
    const std::array<bool, 256>& kept = keepEnie ? kNameBytesWithEnie : kNameBytes;
    // Below 128 a character's code in the page is its own: a name of those needs no conversion,
    // and one the name keeps whole, nearly every name, is left as it is.
    const std::u16string_view given = chars(name);
    const auto keptAscii = [&kept](char16_t c) { return c < 0x80 && kept[c]; };
    if (std::all_of(given.begin(), given.end(), keptAscii))
        return !vb::TrimView(campos.at(3)).isEmpty();
    const bool ascii = std::all_of(given.begin(), given.end(), [](char16_t c) { return c < 0x80; });
    const QByteArray codes = ascii ? QByteArray() : vb::toCp1252(name);
    const qsizetype count = ascii ? name.size() : std::min(name.size(), codes.size());
    bool blanked = false;
    for (qsizetype i = 0; i < count; ++i) {
        // Character i is read before it may be blanked; only those before it have changed.
        const int c = ascii ? name.at(i).unicode() : static_cast<unsigned char>(codes.at(i));
        if (!kept[static_cast<std::size_t>(c)]) {
            name[i] = u' ';
            blanked = true;
        }
    }
    // Field 3 takes the name only when a character was blanked.
    QString& stored = campos.at(3);
    if (blanked)
        stored = name;
    return !vb::TrimView(stored).isEmpty();
}

namespace {

// The two characters after the year of a period "yyyymm" of that year, when they are digits, as
// their number.
std::optional<std::size_t> monthOfYear(std::u16string_view yyyymm, std::u16string_view year) {
    const auto digit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    if (year.size() != 4 || yyyymm.size() != 6 || !yyyymm.starts_with(year) || !digit(yyyymm[4]) ||
        !digit(yyyymm[5]))
        return std::nullopt;
    return static_cast<std::size_t>((yyyymm[4] - u'0') * 10 + (yyyymm[5] - u'0'));
}

} // namespace

LineChecks::LineChecks(const CheckContext& context)
    : context_(context), firstMonth_(QStringLiteral("01/") + context.periodo),
      lastDay_(schema::finEjercicio(context.periodo)) {}

bool LineChecks::periodoDelEjercicio(const QString& yyyymm) const {
    if (yyyymm.size() != 6 || !lastDay_)
        return false;
    const std::optional<std::size_t> month = monthOfYear(chars(yyyymm), chars(context_.periodo));
    if (!month)
        return judgePeriodo(yyyymm);
    std::optional<bool>& known = monthsOfYear_[*month];
    if (!known)
        known = judgePeriodo(yyyymm);
    return *known;
}

bool LineChecks::judgePeriodo(QStringView yyyymm) const {
    QString month; // "mm/yyyy"
    month.reserve(7);
    month.append(yyyymm.sliced(4, 2)).append(u'/').append(yyyymm.first(4));
    return context_.util->ValidaRangoPeriodo(month, firstMonth_, *lastDay_);
}

bool LineChecks::ValImporta(Grupo grupo, const QString& box, Campos& campos) const {
    if (campos.size() < kFieldSlots)
        campos.resize(kFieldSlots);
    Checker check(campos, *this);
    const bool clean = sinControles(grupo, campos);
    switch (grupo) {
    case Grupo::Pagos:
        return check.pagos(box) && clean;
    case Grupo::Retenciones:
        return check.retenciones(box) && clean;
    case Grupo::Recibos:
        return check.recibos() && clean;
    case Grupo::PagosCuenta:
        return check.pagosCuenta() && clean;
    case Grupo::Monto13:
    case Grupo::Monto14:
        return check.monto(1, false, false) && clean;
    }
    return false;
}

bool sinControles(Grupo grupo, const Campos& campos) {
    // A name's own check turns such characters into blanks.
    const bool conNombre = grupo == Grupo::Retenciones || grupo == Grupo::Recibos;
    for (std::size_t k = 1; k < campos.size(); ++k) {
        if (conNombre && k == 3)
            continue;
        for (const char16_t c : chars(campos[k])) {
            if (c >= 0x20 && c < 0x7F)
                continue; // printable ASCII, nearly every character: one comparison
            if (esControl(c))
                return false;
        }
    }
    return true;
}

} // namespace custom_import
