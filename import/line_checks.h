#pragma once

#include "platform/text/vb_decimal.h"
#include "platform/validation/validacion.h"
#include "schema/return_key.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <vector>

// Whether an imported line may be stored, and the rewriting of its fields on the way.
namespace custom_import {

// The fields of the line being loaded, field k at index k (index 0 unused).
using Campos = std::vector<QString>;

// What the checks read beyond the line.
struct CheckContext {
    QString ruc;     // the declarant's own number
    QString periodo; // the open return's
    QDate today;     // upper bound of payment and issue dates
    const validation::cValidacion* util = nullptr;
};

// The check groups, by the parts they serve.
enum class Grupo {
    Pagos = 1,       // parts 1 and 12
    Retenciones = 2, // parts 4, 5, 10, 11 and 6
    Recibos = 3,     // part 3
    PagosCuenta = 4, // part 8
    Monto13 = 5,     // part 13
    Monto14 = 6,     // part 14
};

// The checks of the lines of one import: what every line's checks share (the months of the fiscal
// year) is worked out once.
class LineChecks {
public:
    explicit LineChecks(const CheckContext& context);
    // True when the line may be stored. Every check of the group runs (their rewritings with
    // them) except after a period of part 3 that is not six characters long; a line that fails
    // sinControles is refused as well. Rewrites: a document type may become "80", a name loses
    // the characters it may not hold, amounts lose their commas, a credit note's amount becomes
    // positive, part 8's fields follow its payment form.
    bool ValImporta(Grupo grupo, const QString& box, Campos& campos) const;

    const CheckContext& context() const { return context_; }

    // A period "yyyymm" is a month of the fiscal year. A file's lines name the fiscal year's
    // months over and over: each of those is judged once; any other period, refused on every line
    // that names it, is judged where it stands.
    bool periodoDelEjercicio(const QString& yyyymm) const;

private:
    bool judgePeriodo(QStringView yyyymm) const;

    const CheckContext& context_;
    QString firstMonth_;           // "01/yyyy" of the fiscal year
    std::optional<QDate> lastDay_; // the fiscal year's last day
    // The verdicts on the periods of the fiscal year followed by two digits, by those digits: what
    // nearly every line names, found without hashing.
    mutable std::array<std::optional<bool>, 100> monthsOfYear_{};
};

// A control character of the 8-bit page (below the blank, DEL, and 0x80 to 0x9F as the page's
// undefined bytes read).
constexpr bool esControl(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// No field of the line but a name holds a control character. Such a character has no place in a
// number, a code, a date or an amount, and the engine's comparison of keys stops at a NUL: two
// agents' numbers that differ only after one would meet as one header. A line that holds one is
// refused, whatever its group's checks say; a name's own check turns them into blanks.
bool sinControles(Grupo grupo, const Campos& campos);

// The number an imported amount holds: the one reading by which a line's amounts are checked,
// stored and added. The whole field is read, blanks around it allowed: digits with "," between
// thousands and one "." before the decimals, a negative amount with a leading "-" or between
// parentheses ("1,500" 1500, "(150)" -150); the blank field is 0. Anything else is no number
// ("12A45", "1234.5A", "1E3").
std::optional<vb::Decimal> valorMonto(QStringView field);

// NumValor: field `index` is an acceptable amount; its commas are removed on the way.
bool NumValor(Campos& campos, int index, bool emptyAllowed, bool zeroAllowed, const CheckContext& context);

// Valida_Decimal_S: at most `integers` digits before the first point and `decimals` after it (0
// means 2). An empty text becomes "0.00" and passes.
bool Valida_Decimal_S(QString& text, int integers, int decimals);

// Cadena_Todos_rem: every character a name may not hold becomes a blank; the changed name is
// written into field 3. True when field 3, trimmed, is not empty.
bool Cadena_Todos_rem(QString& name, bool keepEnie, Campos& campos);

} // namespace custom_import
