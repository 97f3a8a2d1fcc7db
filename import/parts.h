#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <optional>
#include <vector>

// The fourteen parts of the custom file: their names, line structure and the boxes they feed.
namespace custom_import {

inline constexpr int kPartCount = 14;
// The fields a line's checks and load read: index 0 unused, then one for each bar of the widest
// part's lines.
inline constexpr std::size_t kFieldSlots = 10;

// The income types chosen on the return form (optTipoRenta: 1 capital, 2 work, 3 both).
struct IncomeChoice {
    bool capital = false;
    bool work = false;
    static IncomeChoice fromOption(std::optional<int> optTipoRenta);
    bool any() const { return capital || work; }
};

// Bars on every line of part n (1 to 14).
int barsPerLine(int part);
// The box of part n ("152" or "169" for part 13 by the income type).
QString partBox(int part, IncomeChoice income);
// The parts loaded for the income type, in loading order.
std::vector<int> partsToLoad(IncomeChoice income);
// The entry name of part n: the key, ".0" and n in two digits ("KEY.001").
QString partFileName(const QString& key, int part);
// Every part's entry name, parts 1 to 14.
QStringList partFileNames(const QString& key);

// Reads an 8-bit part line by line without holding it whole. A line ends at a carriage return,
// alone or followed by a line feed; a line feed alone stays inside the line.
class PartReader {
public:
    // Throws std::runtime_error when the file cannot be opened.
    explicit PartReader(const QString& path);
    // Reads the open file from its start; the descriptor stays open. Throws std::runtime_error
    // when it cannot be read.
    explicit PartReader(int descriptor);
    // Reads a part held in memory.
    explicit PartReader(const QByteArray& bytes);
    // The next line without its end, in the file's bytes, valid until the next reading; false at
    // the end of the file.
    bool next(QByteArrayView& line);

private:
    bool fill();

    QFile file_;
    QByteArray buffer_;
    qsizetype position_ = 0; // the start of the line being read
    qsizetype scanned_ = 0;  // bytes from position_ up to here hold no line end
    bool atEnd_ = false;
};

// CuentaPye: true when every line up to the first blank one ends with "|" and holds exactly
// `bars` bars. Throws std::runtime_error when the part cannot be read.
bool CuentaPye(PartReader& reader, int bars);

// The fields of a line of the part's own bytes as the loader reads them, into `fields`: index 0
// unused, field k at index k, each the text before its bar in capitals of the code page
// (vb::toUpperCp1252) and trimmed of blanks; a rest without a bar is dropped. At least kFieldSlots
// entries (the rest empty). The room of each text is used again from one line to the next wherever
// nothing else holds it.
void splitFields(QByteArrayView line, std::vector<QString>& fields);

} // namespace custom_import
