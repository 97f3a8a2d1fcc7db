#pragma once

#include "platform/text/vb_decimal.h"
#include "printing/printed_return/printed_return.h"
#include "printing/report_writer.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <stdexcept>

// The printed return's report run: the state the page and annex writers share while one report
// file is written, and the small helpers of every page.
namespace printing {

// A run-time error that stops the report run with the technical-error message: its number and the
// number's standard description.
class ErrorTecnico : public std::runtime_error {
public:
    ErrorTecnico(int number, const QString& description);
    int number() const { return number_; }
    // "Error Técnico : (" the number with a blank for its plus sign ") " and the description.
    QString mensaje() const;

private:
    int number_;
    QString description_;
};

// The technical-error message of a failure that stopped a report run: an ErrorTecnico's own, any
// other failure's text after "Error Técnico : ".
QString mensajeTecnico(const std::exception& e);

// The stored text read as a number where the page must have one (the tax unit, the income type);
// a text that is none, the empty text included, stops the run with the conversion error (13).
vb::Decimal numeroObligatorio(const QString& text);

// Right-aligns the text to width characters with blanks before it (at most 80); a text of width
// characters or more comes back unchanged.
QString AlineaDerecha(const QString& text, int width);

// The amount cell of a box's stored text: grouped by thousands, a negative amount between
// parentheses, right-aligned to 15 characters (16 for a negative amount, so that the digits of
// both stand in the same columns). An empty text gives 15 blanks.
QString montoCasilla(const QString& stored);

// The room a value of a listing may take on its line, in twips: from the end of what stands before
// it, kept apart, to where its column ends.
struct Columna {
    int left;
    int right;
};

// What keeps two values of a line apart, in twips: more than the room between two letters of a word.
inline constexpr int kHuecoColumnas = 40;

// Where the letters of a text of `letters` characters written at x in the size end, in the report
// fonts, whose letters all advance alike (0.6 em; 0.602 in the widest of them).
int finDeTexto(int x, qsizetype letters, int size);

// Short name of a bank (PARAM "004", characters 38 to 49) and name of a profession (PARAM "979",
// characters 1 to 36), trimmed; "" without a row. The row's code is compared trimmed at both ends.
QString NombreBanco(db::Database& base, const QString& code);
QString NombreProfesion(db::Database& base, const QString& code);

// Answers looked up while one report is written, each looked up once: a listing of thousands of
// rows names the same few codes and agents again and again. Keyed by the lookup's own arguments.
template <typename Key> class Memo {
public:
    template <typename Lookup> const QString& get(const Key& key, Lookup&& lookup) {
        auto found = values_.constFind(key);
        if (found == values_.constEnd())
            found = values_.insert(key, lookup());
        return found.value();
    }

private:
    QHash<Key, QString> values_;
};

class ReportRun {
public:
    ReportRun(ReportWriter& writer, const PrintedReturn& printed) : writer_(writer), return_(printed) {}

    const PrintedReturn& declaracion() const { return return_; }
    ReportWriter& writer() { return writer_; }

    // Index of the page whose header was written last; -1 before the first.
    std::int16_t ultimaPagina = -1;
    // Base font size of the annex listings.
    int letraAnexo = 8;
    // PARAM descriptions and agents' names of this report.
    Memo<std::pair<QString, QString>> descripciones;               // numero, argumento
    Memo<std::pair<QString, std::pair<QString, QString>>> agentes; // box, type, number

    // Starts a page: the page break and orientation line (not before the first page), then the
    // page header with every x moved by origin. Returns the new page's index.
    std::int16_t pCabeceraHoja(int origin);

    // The directive lines each page of the return begins with; the page count only on page 1.
    void directivasPagina(bool conNumeroHojas);

    // Positioned text and rectangle on the page, size 8 unless given.
    void texto(int x, int y, QStringView text, bool bold = false, int size = 8);
    void cuadro(int x1, int y1, int x2, int y2);
    // A value in its column on line y: written as given, at x in the size, where its letters
    // stand inside the column; otherwise without its blanks, ending where the column ends, in the
    // largest size that keeps it inside, on the baseline of the size given.
    void textoEnColumna(int x, int y, QStringView text, Columna columna, int size = 8);
    // The box number as three digits at x and the box's amount cell at amountX, on y.
    void casillaMonto(int numberX, int amountX, int y, int box);

    std::int16_t pagina() const { return pagina_; }

private:
    ReportWriter& writer_;
    const PrintedReturn& return_;
    std::int16_t pagina_ = 0; // page index the commands carry
};

// Three digits with leading zeros ("015").
QString numeroCasilla(int box);

} // namespace printing
