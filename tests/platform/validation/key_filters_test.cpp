/*
 * Tests the key filters of cValidacion. Each filter takes a typed key code and returns either that
 * same code, letting the key through, or zero, dropping it. FiltraTeclaMayuscula instead returns
 * the code of the key's capital. Table rows only say kept or dropped, and checkTable turns that
 * into the exact code expected before comparing.
 */
#include "platform/validation/validacion.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using validation::Key;

// Only a marker. checkTable swaps it for the row's own key, so it is never compared with a real
// code.
constexpr Key kKept = 1; // marker: the filter returns the key itself
constexpr Key kDropped = 0;

struct FilterCase {
    Key key;
    bool flag;
    Key expected; // kKept or kDropped
};

// Labels a failing row with its numeric code and flag, since some keys cannot be printed.
std::string describe(Key key, bool flag) {
    return "key " + std::to_string(key) + (flag ? " flag True" : " flag False");
}

template <typename Filter> void checkTable(const FilterCase* begin, const FilterCase* end, Filter filter) {
    for (const FilterCase* c = begin; c != end; ++c) {
        // For example, {u'.', true, kKept} expects 46, the code of '.', and {u'.', false,
        // kDropped} expects 0.
        const Key expected = c->expected == kKept ? c->key : Key{0};
        EXPECT_EQ(filter(c->key, c->flag), expected) << describe(c->key, c->flag);
    }
}

// Digits and backspace pass whatever the flag. The point passes only with the flag. Comma, minus,
// letters, space, Enter, the Arabic-Indic digit and control code 22 are always dropped.
TEST(FiltraTeclaNumero, DigitsBackspaceAndThePointWhenAllowed) {
    const FilterCase cases[] = {
        {u'0', false, kKept},
        {u'9', false, kKept},
        {validation::kBackspace, false, kKept},
        {u'.', false, kDropped},
        {u'.', true, kKept},
        {u',', true, kDropped},
        {u'-', true, kDropped},
        {u'a', false, kDropped},
        {u' ', false, kDropped},
        {validation::kEnter, false, kDropped},
        {validation::kEnter, true, kDropped},
        {u'٣', false, kDropped},
        {22, false, kDropped},
    };
    const validation::cValidacion util;
    checkTable(std::begin(cases), std::end(cases),
               [&](Key k, bool f) { return util.FiltraTeclaNumero(k, f, 0, 0); });
}

// The flag lets a space through. Ñ, the point and the hyphen are dropped either way.
TEST(FiltraTeclaAlfanumerico, LettersDigitsAndBackspace) {
    const FilterCase cases[] = {
        {u'A', false, kKept},    {u'z', false, kKept},
        {u'5', false, kKept},    {validation::kBackspace, false, kKept},
        {u' ', false, kDropped}, {u' ', true, kKept},
        {u'-', false, kDropped}, {u'Ñ', false, kDropped},
        {u'.', false, kDropped}, {validation::kEnter, false, kDropped},
    };
    const validation::cValidacion util;
    checkTable(std::begin(cases), std::end(cases),
               [&](Key k, bool f) { return util.FiltraTeclaAlfanumerico(k, f, 0); });
}

// With the flag, the rows expect letters including Ñ and ñ, digits, space and . & ' - ( to pass,
// and accented capitals, @ _ | " / to be dropped. Without it, only address characters pass: ASCII
// letters, digits, @ _ . and -. Backspace passes in both and Enter in neither.
TEST(FiltraTeclaTexto, NamesAndTheEmailKeepWhatTheirChecksAccept) {
    const FilterCase cases[] = {
        {u'A', true, kKept},
        {u'z', true, kKept},
        {u'Ñ', true, kKept},
        {u'ñ', true, kKept},
        {u'7', true, kKept},
        {u' ', true, kKept},
        {u'.', true, kKept},
        {u'&', true, kKept},
        {u'\'', true, kKept},
        {u'-', true, kKept},
        {u'(', true, kKept},
        {u'Á', true, kDropped},
        {u'@', true, kDropped},
        {u'_', true, kDropped},
        {u'|', true, kDropped},
        {u'"', true, kDropped},
        {u'/', true, kDropped},
        {validation::kBackspace, true, kKept},
        {validation::kEnter, true, kDropped},
        // The e-mail: only what an address can hold.
        {u'@', false, kKept},
        {u'_', false, kKept},
        {u'.', false, kKept},
        {u'-', false, kKept},
        {u'q', false, kKept},
        {u'0', false, kKept},
        {u'<', false, kDropped},
        {u'!', false, kDropped},
        {u'>', false, kDropped},
        {u' ', false, kDropped},
        {u'Á', false, kDropped},
        {u'ñ', false, kDropped},
        {u'¿', false, kDropped},
        {u'|', false, kDropped},
        {u'\\', false, kDropped},
        {u'"', false, kDropped},
        {u'€', false, kDropped},
        {9, false, kDropped},
        {validation::kEnter, false, kDropped},
        {validation::kBackspace, false, kKept},
    };
    const validation::cValidacion util;
    checkTable(std::begin(cases), std::end(cases),
               [&](Key k, bool f) { return util.FiltraTeclaTexto(k, f); });
}

// ASCII lowercase, ñ, the accented vowels and ü are raised. Capitals, digits, punctuation, Enter
// and Backspace come back unchanged, and so do ÿ and µ.
TEST(FiltraTeclaMayuscula, TurnsLettersToCapitals) {
    struct Case {
        Key typed;
        Key expected;
    };
    const Case cases[] = {
        {u'a', u'A'},
        {u'z', u'Z'},
        {u'ñ', u'Ñ'},
        {u'á', u'Á'},
        {u'é', u'É'},
        {u'í', u'Í'},
        {u'ó', u'Ó'},
        {u'ú', u'Ú'},
        {u'ü', u'Ü'},
        {u'A', u'A'},
        {u'Ñ', u'Ñ'},
        {u'5', u'5'},
        {u'.', u'.'},
        {validation::kEnter, validation::kEnter},
        {validation::kBackspace, validation::kBackspace},
        {u'ÿ', u'ÿ'},
        {u'µ', u'µ'},
    };
    const validation::cValidacion util;
    for (const Case& c : cases) {
        EXPECT_EQ(util.FiltraTeclaMayuscula(c.typed), c.expected) << "key " << int(c.typed);
    }
}

} // namespace
