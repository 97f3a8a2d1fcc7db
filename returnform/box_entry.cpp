/*
 * Sorts each box into an entry group from its catalogue format, with the credit flag taking
 * precedence, and derives the rest from that group: the maximum lengths while focused and after
 * leaving, the plain-digit editing text, the separated display text, and what each typed key
 * becomes. The key filters share one cValidacion object, and most of them see the key in capitals
 * first. Numbers that are not boxes fall into Other.
 */
#include "returnform/box_entry.h"

#include "platform/text/vb_format.h"
#include "platform/text/vb_number.h"
#include "platform/validation/validacion.h"
#include "returnform/form_controls.h"

namespace returnform {

namespace {

const validation::cValidacion kFilters;

char16_t upper(char16_t key) {
    return kFilters.FiltraTeclaMayuscula(key);
}

bool isDigit(char16_t key) {
    return key >= u'0' && key <= u'9';
}

} // namespace

EntryGroup entryGroup(int n) {
    // Anything that is not a box is Other rather than an error, so boxInfo is never called with a
    // number it would reject.
    const BoxInfo* info = isBox(n) ? &boxInfo(n) : nullptr;
    if (!info)
        return EntryGroup::Other;
    // The credit flag is tested before the format, so a credit box is a CreditAmount whatever
    // format it carries.
    if (info->credit)
        return EntryGroup::CreditAmount;
    switch (info->format) {
    case Format::WholeAmount:
        return EntryGroup::WholeAmount;
    case Format::RefundChoice:
        return EntryGroup::RefundChoice;
    case Format::AmountToPay:
        return EntryGroup::AmountToPay;
    case Format::DocumentNumber:
        return EntryGroup::DocumentNumber;
    case Format::TaxpayerNumber:
        return EntryGroup::TaxpayerNumber;
    case Format::Name:
        return EntryGroup::Name;
    case Format::Amount:
        break;
    }
    return EntryGroup::Other;
}

// While focused a box takes only digits, so the limits count digits: 12 for plain, whole and
// credit amounts, and 13 for an amount to pay.
int focusedMaxLength(int n, int current) {
    switch (entryGroup(n)) {
    case EntryGroup::RefundChoice:
        return 1;
    case EntryGroup::AmountToPay:
        return 13;
    case EntryGroup::TaxpayerNumber:
        return 11;
    case EntryGroup::DocumentNumber:
    case EntryGroup::Name:
        return current;
    default:
        return n == 200 || n == 201 ? current : 12;
    }
}

// After leaving, the limit must hold the formatted text: 12 digits with three separators make 15,
// and a 12-digit credit in parentheses or a 13-digit amount to pay with four separators makes 17.
int leftMaxLength(int n, int current) {
    switch (entryGroup(n)) {
    case EntryGroup::WholeAmount:
    case EntryGroup::CreditAmount:
    case EntryGroup::AmountToPay:
        return 17;
    case EntryGroup::RefundChoice:
        return 1;
    case EntryGroup::TaxpayerNumber:
        return 11;
    case EntryGroup::DocumentNumber:
    case EntryGroup::Name:
        return current;
    case EntryGroup::Other:
        return 15;
    }
    return current;
}

QString editingText(int n, const QString& text) {
    const QString trimmed = text.trimmed();
    switch (entryGroup(n)) {
    case EntryGroup::WholeAmount:
        // The whole number in plain digits: a zero amount reads "0", never the empty text
        // "##########" alone would give it.
        if (const auto value = vb::parseNumber(text))
            return vb::Format(*value, "0");
        return text;
    case EntryGroup::CreditAmount:
        if (const auto value = vb::parseNumber(text))
            return vb::Format(value->abs(), "###########0");
        return text;
    case EntryGroup::AmountToPay:
        return vb::Format(text, "###########0");
    case EntryGroup::RefundChoice:
    case EntryGroup::TaxpayerNumber:
    case EntryGroup::DocumentNumber:
        return text;
    case EntryGroup::Name:
        // Name boxes numbered 890 and above are edited like Other boxes, as plain digits; lower
        // name boxes keep their text.
        if (n < 890)
            return text;
        [[fallthrough]];
    case EntryGroup::Other:
        return trimmed.isEmpty() ? text : vb::Format(text, "###########0");
    }
    return text;
}

QString displayText(int n, const QString& text) {
    const QString trimmed = text.trimmed();
    switch (entryGroup(n)) {
    case EntryGroup::WholeAmount:
        // A negative amount (only code writes one) keeps its sign between parentheses, as Forma
        // shows it: leaving a box never turns a deduction into income.
        if (const auto value = vb::parseNumber(text))
            return vb::Format(value->abs(), value->isNegative() ? "(#,###,###,##0)" : "#,###,###,##0");
        return text;
    case EntryGroup::CreditAmount: {
        if (trimmed.isEmpty())
            return text;
        // A text whose whole value (as Vale reads it) is 0 shows "0", whatever its fraction; any
        // other text that is not a number stays as it is.
        const auto value = vb::parseNumber(text);
        // "0.4" parses and rounds to 0, so it shows "0"; a text that does not parse counts as zero
        // when Val finds no leading number, as in "abc".
        if ((value ? value->round(0) : vb::Val(text)).isZero())
            return QStringLiteral("0");
        // Every nonzero credit shows in parentheses whatever its sign: "-1234" and "1234" both
        // become "(1,234)".
        return value ? vb::Format(value->abs(), "(#,###,###,##0)") : text;
    }
    case EntryGroup::RefundChoice:
    case EntryGroup::TaxpayerNumber:
    case EntryGroup::DocumentNumber:
    case EntryGroup::Name:
        return text;
    case EntryGroup::AmountToPay:
    case EntryGroup::Other:
        return trimmed.isEmpty() ? text : vb::Format(text, "###,###,###,##0");
    }
    return text;
}

KeyOutcome filterBoxKey(int n, char16_t key, const QString& docTypeItem) {
    const bool enter = key == validation::kEnter;
    // A box filled by a detail form never receives a character; Enter or a digit opens its form
    // instead of moving on.
    if (isAssistedBox(n))
        return {0, false, enter || isDigit(key)};
    switch (entryGroup(n)) {
    case EntryGroup::RefundChoice: {
        const char16_t kept = kFilters.FiltraTeclaNumero(upper(key));
        // When the number filter drops the key, only Enter still acts, and it moves the focus on.
        if (kept == 0)
            return {0, enter, false};
        // Of the keys the filter keeps, only 1, 2 and Backspace are typed; any other digit is
        // dropped without moving on.
        return {kept == u'1' || kept == u'2' || kept == validation::kBackspace ? kept : char16_t{0}, false,
                false};
    }
    case EntryGroup::DocumentNumber: {
        // Character 71 (index 70) of the chosen combo item decides whether the document type takes
        // letters; any other value keeps the box to digits.
        const bool letters = docTypeItem.mid(70, 1) == QLatin1String("0");
        const char16_t u = upper(key);
        return {letters ? kFilters.FiltraTeclaAlfanumerico(u) : kFilters.FiltraTeclaNumero(u), enter, false};
    }
    case EntryGroup::TaxpayerNumber:
        return {kFilters.FiltraTeclaNumero(upper(key)), enter, false};
    case EntryGroup::Name:
        return {kFilters.FiltraTeclaTexto(upper(key), true), enter, false};
    default:
        return {kFilters.FiltraTeclaNumero(upper(key)), enter, false};
    }
}

bool boxKeyDownAllowed(int n, bool isDeleteKey, bool bothIncomeTypes) {
    // Controls that are not boxes never have a key cancelled.
    if (!isBox(n))
        return true;
    switch (boxInfo(n).deletable) {
    case Deletable::WithBothIncomeTypes:
        // Every key, not only Delete, is cancelled here unless both income types are declared.
        return bothIncomeTypes;
    case Deletable::No:
        return !isDeleteKey;
    case Deletable::Yes:
        break;
    }
    return true;
}

// Mail keys keep their case: a space is dropped, a second @ is refused, Enter moves on, and the
// underscore is typed without going through the text filter.
KeyOutcome filterMailKey(char16_t key, const QString& text) {
    if (key == u' ')
        return {};
    if (key == u'@')
        return {text.contains(u'@') ? char16_t{0} : key, false, false};
    if (key == validation::kEnter)
        return {0, true, false};
    if (key == u'_')
        return {key, false, false};
    return {kFilters.FiltraTeclaTexto(key, false), false, false};
}

KeyOutcome filterPhoneKey(char16_t key) {
    const char16_t kept = kFilters.FiltraTeclaNumero(key);
    return {kept, kept == 0 && key == validation::kEnter, false};
}

KeyOutcome filterOrderKey(char16_t key) {
    if (key == validation::kEnter)
        return {0, true, false};
    return {isDigit(key) || key == validation::kBackspace ? key : char16_t{0}, false, false};
}

} // namespace returnform
