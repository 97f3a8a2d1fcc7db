#include "app/control_value.h"

#include "platform/text/cp1252.h"
#include "platform/text/vb_date.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"

#include <QDate>
#include <QDateTime>
#include <QVarLengthArray>
#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace app {
namespace {

// The value of a plain number (vb::isPlainNumber) as QString::toDouble reads it. A whole number
// of at most 15 digits, what the columns hold nearly always, is read here: it is exact in a
// double, so the result is the same and the costly general conversion is spared.
double plainNumberValue(QStringView text) {
    const bool negative = !text.isEmpty() && text[0] == u'-';
    qsizetype pos = negative ? 1 : 0;
    const qsizetype digits = text.size() - pos;
    if (digits < 1 || digits > 15)
        return text.toString().toDouble();
    long long n = 0;
    for (; pos < text.size(); ++pos) {
        const char16_t c = text[pos].unicode();
        if (c < u'0' || c > u'9')
            return text.toString().toDouble();
        n = n * 10 + (c - u'0');
    }
    const auto value = static_cast<double>(n);
    return negative ? -value : value;
}

QStringView trimmed(QStringView text) {
    while (!text.isEmpty() && text.front() == u' ')
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    return text;
}

// The sum of each character's windows-1252 code times its position in the text.
long long weighted(QStringView text) {
    long long sum = 0;
    for (qsizetype p = 0; p < text.size(); ++p) {
        const char16_t c = text[p].unicode();
        // Outside these the code page differs from Unicode's first 256 characters.
        if (c >= 0x80 && (c < 0xA0 || c > 0xFF)) {
            sum = 0;
            const QByteArray bytes = vb::toCp1252(text.toString());
            for (qsizetype b = 0; b < bytes.size(); ++b)
                sum += (b + 1) * static_cast<unsigned char>(bytes[b]);
            return sum;
        }
        sum += (p + 1) * c;
    }
    return sum;
}

QString numberText(double value) {
    if (!std::isfinite(value))
        return {};
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qlonglong>(value));
    return QString::number(value, 'g', 15).toUpper();
}

// A number kept as text (bound from a text box): the value it stands for.
QString numericText(QStringView text) {
    const QStringView number = trimmed(text);
    return vb::isPlainNumber(number) ? numberText(plainNumberValue(number)) : QString();
}

QString numericTextOf(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        return {};
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return QString::number(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return numberText(value.toDouble());
    default:
        return numericText(QStringView(value.toString()));
    }
}

// A date of the years 1 to 9999 as the number yyyymmdd; -1 for any other.
int dateNumber(QDate date) {
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    return year < 1 || year > 9999 ? -1 : year * 10000 + month * 100 + day;
}

// The eight digits of yyyymmdd.
void writeDateDigits(int number, char16_t* to) {
    for (int i = 7; i >= 0; --i, number /= 10)
        to[i] = static_cast<char16_t>(u'0' + number % 10);
}

std::optional<QDate> dateOf(QStringView text) {
    std::optional<QDate> date = vb::parseIso(text);
    if (!date)
        date = vb::parseDateText(text);
    if (!date || !date->isValid())
        return std::nullopt;
    return date;
}

QString dateDigits(const std::optional<QDate>& date) {
    if (!date || !date->isValid())
        return {};
    const int number = dateNumber(*date);
    if (number < 0)
        return date->toString(QStringLiteral("yyyyMMdd"));
    // The digits themselves: the general date format costs more than the rest of a row.
    QString text(8, u'0');
    writeDateDigits(number, reinterpret_cast<char16_t*>(text.data()));
    return text;
}

QString dateText(QStringView text) {
    return dateDigits(dateOf(text));
}

QString dateTextOf(const QVariant& value) {
    if (value.typeId() == QMetaType::QDate)
        return dateDigits(value.toDate());
    if (value.typeId() == QMetaType::QDateTime)
        return dateDigits(value.toDateTime().date());
    if (value.typeId() == QMetaType::QString)
        return dateText(QStringView(*static_cast<const QString*>(value.constData())));
    return {};
}

bool isNumeric(const schema::Column& column) {
    return column.type == schema::ColumnType::Byte || column.type == schema::ColumnType::Integer ||
           column.type == schema::ColumnType::Long || column.type == schema::ColumnType::Double;
}

bool isWhole(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
        return true;
    default:
        return false;
    }
}

// A text of at most 15 digits, after a minus sign or none: the whole number it reads as, exact in a
// double, as plainNumberValue reads it. Nothing for any other text.
std::optional<long long> shortWhole(QStringView text) {
    const bool negative = !text.isEmpty() && text[0] == u'-';
    const qsizetype digits = text.size() - (negative ? 1 : 0);
    if (digits < 1 || digits > 15)
        return std::nullopt;
    long long n = 0;
    for (qsizetype pos = negative ? 1 : 0; pos < text.size(); ++pos) {
        const char16_t c = text[pos].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        n = n * 10 + (c - u'0');
    }
    return negative ? -n : n;
}

// A whole number's decimal text, as QString::number writes it, without allocating.
class DecimalDigits {
public:
    explicit DecimalDigits(long long value) {
        unsigned long long rest = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                            : static_cast<unsigned long long>(value);
        do {
            text_[--start_] = static_cast<char16_t>(u'0' + rest % 10);
            rest /= 10;
        } while (rest != 0);
        if (value < 0)
            text_[--start_] = u'-';
    }
    QStringView view() const { return QStringView(text_.data() + start_, text_.size() - start_); }

private:
    std::array<char16_t, 21> text_{};
    std::size_t start_ = 21;
};

int lastThreeDigits(double sum) {
    const double whole = std::fabs(std::round(sum));
    // Exact in a whole number below 2^53, and spared the general remainder.
    if (whole < 9007199254740992.0)
        return static_cast<int>(static_cast<long long>(whole) % 1000);
    return static_cast<int>(std::fmod(whole, 1000.0));
}

// One value of a row, as either source holds it: a QVariant of a row made by the program, or a
// value a statement hands over while it copies rows. Each kind enters the rule the same way
// whichever source it comes from.
struct Cell {
    enum class Kind { Empty, Whole, Real, Text, Other };
    Kind kind = Kind::Empty;
    long long whole = 0;
    double real = 0;
    QStringView text;
    const QVariant* other = nullptr; // a QVariant of any other type, read by its general rules
};

Cell cellOf(const QVariant& value) {
    if (!value.isValid() || value.isNull() || value.typeId() == QMetaType::Bool)
        return {};
    if (isWhole(value))
        return {Cell::Kind::Whole, value.toLongLong()};
    if (value.typeId() == QMetaType::Double)
        return {Cell::Kind::Real, 0, value.toDouble()};
    if (value.typeId() == QMetaType::QString)
        return {Cell::Kind::Text, 0, 0, *static_cast<const QString*>(value.constData())};
    return {Cell::Kind::Other, 0, 0, {}, &value};
}

// The text a cell enters the rule with, by its column's type; `storage` keeps a text made here.
// A whole number in a numeric column has none: see ControlSums::add.
QStringView textOf(const schema::Column& column, const Cell& cell, QString& storage) {
    switch (cell.kind) {
    case Cell::Kind::Empty:
        return {};
    case Cell::Kind::Whole:
        if (column.type == schema::ColumnType::Date)
            return {};
        storage = QString::number(cell.whole);
        return storage;
    case Cell::Kind::Real:
        if (column.type == schema::ColumnType::Date)
            return {};
        storage = isNumeric(column) ? numberText(cell.real) : QVariant(cell.real).toString();
        return storage;
    case Cell::Kind::Text:
        if (column.type == schema::ColumnType::Text)
            return trimmed(cell.text);
        if (column.type == schema::ColumnType::Date) {
            storage = dateText(cell.text);
            return storage;
        }
        storage = numericText(cell.text);
        return storage;
    case Cell::Kind::Other:
        switch (column.type) {
        case schema::ColumnType::Date:
            storage = dateTextOf(*cell.other);
            break;
        case schema::ColumnType::Text:
            storage = vb::Trim(cell.other->toString());
            break;
        default:
            storage = numericTextOf(*cell.other);
        }
        return storage;
    }
    return {};
}

// The two sums of the rule, a row's values added one at a time in the table's column order.
class ControlSums {
public:
    // `counted`: the column is among the leading numeric ones, whose values are summed.
    void add(const schema::Column& column, bool counted, const Cell& cell) {
        // A whole number in a numeric column, as copies read them, needs no text of its own.
        if (cell.kind == Cell::Kind::Whole && isNumeric(column)) {
            addWhole(counted, cell.whole);
            return;
        }
        if (cell.kind == Cell::Kind::Text && column.type != schema::ColumnType::Text &&
            addInPlace(column, counted, cell.text))
            return;
        QString storage;
        const QStringView text = textOf(column, cell, storage);
        if (!counted)
            weighted_ += weighted(text);
        else if (const std::optional<long long> whole = shortWhole(text))
            numeric_ += static_cast<double>(*whole); // as plainNumberValue reads it, sooner
        else if (vb::isPlainNumber(text))
            numeric_ += plainNumberValue(text);
    }

    // Six digits, three of each sum.
    std::array<char, 6> digits() const {
        std::array<char, 6> out{};
        const int parts[2] = {lastThreeDigits(numeric_), static_cast<int>(weighted_ % 1000)};
        for (int part = 0; part < 2; ++part) {
            for (int d = 2, rest = parts[part]; d >= 0; --d, rest /= 10)
                out[static_cast<std::size_t>(part * 3 + d)] = static_cast<char>('0' + rest % 10);
        }
        return out;
    }

private:
    void addWhole(bool counted, long long whole) {
        if (counted)
            numeric_ += static_cast<double>(whole);
        else
            weighted_ += weighted(DecimalDigits(whole).view());
    }

    // A number or a date kept as text, as a copy reads nearly every one, added without a text of
    // its own where that text would give the same; false where it must be made.
    bool addInPlace(const schema::Column& column, bool counted, QStringView text) {
        if (isNumeric(column)) {
            const QStringView number = trimmed(text);
            if (const std::optional<long long> whole = shortWhole(number)) {
                addWhole(counted, *whole);
                return true;
            }
            if (!vb::isPlainNumber(number))
                return true; // no number: the empty text, which adds nothing
            const double value = plainNumberValue(number);
            // A whole number's text is its digits; any other is written to 15 digits first.
            if (value != std::floor(value) || std::fabs(value) >= 1e15)
                return false;
            addWhole(counted, static_cast<long long>(value));
            return true;
        }
        const std::optional<QDate> date = dateOf(text);
        if (!date)
            return true; // no date: the empty text
        const int digits = dateNumber(*date);
        if (digits < 0)
            return false;
        if (counted) {
            numeric_ += digits;
        } else {
            std::array<char16_t, 8> text8{};
            writeDateDigits(digits, text8.data());
            weighted_ += weighted(QStringView(text8.data(), 8));
        }
        return true;
    }

    double numeric_ = 0.0;
    long long weighted_ = 0;
};

std::invalid_argument wrongCount(const schema::Table& table, const char* what, std::size_t count) {
    return std::invalid_argument("NumeroControl: " + table.name.toStdString() + " has " +
                                 std::to_string(table.columns.size()) + " columns, the " + what + " " +
                                 std::to_string(count));
}

// A text a statement hands over, as UTF-16 for the rule: widened in `buffer` when it is ASCII, as
// nearly every value is, else decoded into `storage`.
QStringView widened(QUtf8StringView text, QVarLengthArray<char16_t, 256>& buffer, QString& storage) {
    buffer.resize(text.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (bytes[i] >= 0x80) {
            storage = text.toString();
            return storage;
        }
        buffer[i] = bytes[i];
    }
    return QStringView(buffer.constData(), buffer.size());
}

// NumeroControl as a function of statements: n, then every value of the row but the last.
void controlValueOfArguments(const void* data, const db::FunctionArguments& arguments,
                             db::FunctionResult& result) {
    const auto& table = *static_cast<const schema::Table*>(data);
    const auto count = static_cast<std::size_t>(arguments.size() - 1);
    if (arguments.size() < 1 || count + 1 != table.columns.size())
        throw wrongCount(table, "values", count);
    const auto n = static_cast<int>(arguments.integer(0));
    QVarLengthArray<char16_t, 256> buffer;
    QString decoded; // a text that is not ASCII
    QVariant other;  // a blob
    ControlSums sums;
    for (std::size_t i = 0; i < count; ++i) {
        const int at = static_cast<int>(i) + 1;
        const db::FunctionArguments::Argument argument = arguments.argument(at);
        Cell cell;
        switch (argument.type) {
        case db::FunctionArguments::Type::Null:
            break;
        case db::FunctionArguments::Type::Integer:
            cell = {Cell::Kind::Whole, argument.integer};
            break;
        case db::FunctionArguments::Type::Real:
            cell = {Cell::Kind::Real, 0, argument.real};
            break;
        case db::FunctionArguments::Type::Text:
            cell = {Cell::Kind::Text, 0, 0, widened(argument.text, buffer, decoded)};
            break;
        case db::FunctionArguments::Type::Blob:
            other = arguments.value(at);
            cell = cellOf(other);
            break;
        }
        sums.add(table.columns[i], static_cast<int>(i) < n, cell);
    }
    const std::array<char, 6> digits = sums.digits();
    result.setText(QUtf8StringView(digits.data(), static_cast<qsizetype>(digits.size())));
}

} // namespace

QString NumeroControl(const schema::Table& table, const QVariantList& row, int n) {
    if (row.size() != static_cast<qsizetype>(table.columns.size()))
        throw wrongCount(table, "row", static_cast<std::size_t>(row.size()));
    return controlValueOf(
        table, std::span<const QVariant>(row.constData(), static_cast<std::size_t>(row.size() - 1)), n);
}

QString controlValueOf(const schema::Table& table, std::span<const QVariant> leading, int n) {
    if (leading.size() + 1 != table.columns.size())
        throw wrongCount(table, "values", leading.size());
    ControlSums sums;
    for (std::size_t i = 0; i < leading.size(); ++i)
        sums.add(table.columns[i], static_cast<int>(i) < n, cellOf(leading[i]));
    const std::array<char, 6> digits = sums.digits();
    return QString::fromLatin1(digits.data(), static_cast<qsizetype>(digits.size()));
}

QString NumeroControl(const schema::Table& table, const QVariantList& row) {
    return NumeroControl(table, row, table.controlColumns);
}

void defineNumeroControl(db::Database& database, const QString& name, const schema::Table& table) {
    database.defineFunction(name, static_cast<int>(table.columns.size()), controlValueOfArguments, &table);
}

} // namespace app
