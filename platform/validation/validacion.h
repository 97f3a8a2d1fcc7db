#pragma once

#include <QDate>
#include <QString>

namespace validation {

// A typed character as the forms hand it to a key filter: its 16-bit code; 0 drops the key.
using Key = char16_t;

inline constexpr Key kBackspace = 8;
inline constexpr Key kEnter = 13;

// The family's validation and formatting component. It keeps no state: one instance serves the
// whole run. Flags and options the callers pass as 0 are accepted and have no effect unless
// said otherwise.
class cValidacion {
public:
    // True when path names an existing file (a folder is not a file).
    bool ExisteArchivoFisico(const QString& path) const;

    // True for a taxpayer number: exactly eleven digits whose last is the check digit of the
    // first ten (see checkDigitModulo11).
    bool ValidaRUC(QStringView number) const;

    // The text followed by the check digit of its digits (other characters take no part).
    QString AgregaDigitoControl(const QString& text) const;

    // The text left-aligned and filled with blanks to width characters; a longer text comes
    // back whole.
    QString RellenaDerecha(const QString& text, int width) const;

    // True when date is a valid "dd/mm/yyyy" text between the two bounds, both included. The
    // bounds are date texts ("dd/mm/yyyy" or year first); an invalid bound accepts nothing.
    bool ValidaRangoFecha(const QString& date, const QString& lower, const QString& upper) const;
    bool ValidaRangoFecha(const QString& date, const QDate& lower, const QDate& upper) const;

    // True for an acceptable document number of a type that takes letters: one or more ASCII
    // letters and digits, nothing else. A caller that ignores blanks around it trims them first.
    bool ValidaAlfanumerico(const QString& text, int option1 = 0, int option2 = 0) const;

    // Digits and Backspace; with decimalPoint also ".". Anything else, Enter included, gives 0.
    Key FiltraTeclaNumero(Key key, bool decimalPoint = false, int option1 = 0, int option2 = 0) const;

    // ASCII letters, digits and Backspace; with blankAllowed also a blank. Enter gives 0.
    Key FiltraTeclaAlfanumerico(Key key, bool blankAllowed = false, int option = 0) const;

    // Digits only (flag False), or an amount (flag True): digits with thousands separators "," in
    // the whole part and at most one decimal point, no sign; a text without digits is refused. A
    // blank of any kind (a no-break space too) is no digit: a caller that ignores blanks around the
    // text trims them first (vb::Trim).
    bool ValidaNumero(const QString& text, bool decimalPoint = false, int option1 = 0, int option2 = 0) const;

    // The text cut, or filled on the right with the first character of fill (a blank when fill is
    // empty), to exactly width characters.
    QString AjustaAncho(const QString& text, int width, const QString& fill = QStringLiteral(" ")) const;

    // The text right-aligned in width characters, filled on the left with the first character of
    // fill. A longer text is returned whole: cutting it would lose digits of a number.
    QString RellenaIzquierda(const QString& text, int width, const QString& fill = QStringLiteral(" ")) const;

    // The key to use in place of the typed one: letters become capitals (ñ, vowels with accents
    // and ü included); every other key is returned unchanged.
    Key FiltraTeclaMayuscula(Key key) const;

    // Shows a modal message box with the message and title; returns when it is closed. The three
    // options choose nothing here: every box has one OK button and the information icon.
    void MuestraMensaje(const QString& message, const QString& title, int option1 = 1, int option2 = 1,
                        int option3 = 1) const;

    // True when period is a valid "mm/yyyy" month from the month lower ("mm/yyyy") to the month of
    // upper, both included.
    bool ValidaRangoPeriodo(const QString& period, const QString& lower, const QDate& upper) const;
    // The same with the upper bound as a date text.
    bool ValidaRangoPeriodo(const QString& period, const QString& lower, const QString& upper) const;
    // The form with the answer passed back through result.
    void ValidaRangoPeriodo(const QString& period, const QString& lower, const QDate& upper,
                            bool& result) const;

    // flag True (names of people and entities): letters A-Z in either case, Ñ and ñ, digits, the
    // blank and . , - & ' ( ) — what the family's files hold in a name. flag False (the e-mail):
    // what an address ValidaCorreo accepts can hold, letters A-Z in either case, digits and
    // _ - . @. Backspace passes; Enter and other control keys give 0.
    Key FiltraTeclaTexto(Key key, bool names) const;
};

// The modulus-11 check digit of a string of digits; characters that are not ASCII digits take no
// part. Weights 2, 3, 4, 5, 6, 7, 2, 3, ... run from the rightmost digit leftwards; with S the
// weighted sum, r = 11 - (S mod 11), and r = 10 gives 0, r = 11 gives 1. For the ten leading
// digits of a taxpayer number the weights are 5,4,3,2,7,6,5,4,3,2 from the left.
int checkDigitModulo11(QStringView digits);

} // namespace validation
