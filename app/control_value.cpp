#include "app/control_value.h"

#include "platform/text/cp1252.h"
#include "platform/text/vb_date.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"

#include <QDate>
#include <QDateTime>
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

QString numericText(const QVariant& value) {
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
    default: {
        // A number kept as text (bound from a text box): the value it stands for.
        const QString text = vb::Trim(value.toString());
        return vb::isPlainNumber(text) ? numberText(plainNumberValue(text)) : QString();
    }
    }
}

QString dateText(const QVariant& value) {
    std::optional<QDate> date;
    if (value.typeId() == QMetaType::QDate)
        date = value.toDate();
    else if (value.typeId() == QMetaType::QDateTime)
        date = value.toDateTime().date();
    else if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        date = vb::parseIso(text);
        if (!date)
            date = vb::parseDateText(text);
    }
    if (!date || !date->isValid())
        return {};
    if (date->year() < 1 || date->year() > 9999)
        return date->toString(QStringLiteral("yyyyMMdd"));
    // The digits themselves: the general date format costs more than the rest of a row.
    const int digits = date->year() * 10000 + date->month() * 100 + date->day();
    QString text(8, u'0');
    for (int i = 7, rest = digits; i >= 0; --i, rest /= 10)
        text[i] = QChar(u'0' + rest % 10);
    return text;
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
    return static_cast<int>(std::fmod(std::fabs(std::round(sum)), 1000.0));
}

} // namespace

QString TextoControl(const schema::Column& column, const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return {};
    switch (column.type) {
    case schema::ColumnType::Byte:
    case schema::ColumnType::Integer:
    case schema::ColumnType::Long:
    case schema::ColumnType::Double:
        return numericText(value);
    case schema::ColumnType::Date:
        return dateText(value);
    case schema::ColumnType::Text:
        return value.typeId() == QMetaType::Bool ? QString() : vb::Trim(value.toString());
    }
    return {};
}

QString NumeroControl(const schema::Table& table, const QVariantList& row, int n) {
    const qsizetype count = static_cast<qsizetype>(table.columns.size());
    if (row.size() != count)
        throw std::invalid_argument("NumeroControl: " + table.name.toStdString() + " has " +
                                    std::to_string(count) + " columns, the row " +
                                    std::to_string(row.size()));
    return controlValueOf(table,
                          std::span<const QVariant>(row.constData(), static_cast<std::size_t>(count - 1)), n);
}

QString controlValueOf(const schema::Table& table, std::span<const QVariant> leading, int n) {
    if (leading.size() + 1 != table.columns.size())
        throw std::invalid_argument("NumeroControl: " + table.name.toStdString() + " has " +
                                    std::to_string(table.columns.size()) + " columns, the values " +
                                    std::to_string(leading.size()));
    double numeric = 0.0;
    long long weightedSum = 0;
    for (std::size_t i = 0; i < leading.size(); ++i) {
        const schema::Column& column = table.columns[i];
        const QVariant& value = leading[i];
        const bool leadingNumber = static_cast<int>(i) < n;
        // A whole number in a numeric column, as copies read them, needs no text of its own.
        if (isNumeric(column) && isWhole(value)) {
            const long long whole = value.toLongLong();
            if (leadingNumber)
                numeric += static_cast<double>(whole);
            else
                weightedSum += weighted(DecimalDigits(whole).view());
            continue;
        }
        // A text column's text is the value itself, trimmed: looked at in place.
        const bool inPlace = column.type == schema::ColumnType::Text && value.typeId() == QMetaType::QString;
        const QString converted = inPlace ? QString() : TextoControl(column, value);
        const QStringView text =
            inPlace ? trimmed(*static_cast<const QString*>(value.constData())) : converted;
        if (leadingNumber) {
            if (vb::isPlainNumber(text))
                numeric += plainNumberValue(text);
            continue;
        }
        weightedSum += weighted(text);
    }
    // Six digits, three of each sum, written directly: this runs once per row written.
    QString out(6, u'0');
    const int parts[2] = {lastThreeDigits(numeric), static_cast<int>(weightedSum % 1000)};
    for (int part = 0; part < 2; ++part) {
        for (int d = 2, rest = parts[part]; d >= 0; --d, rest /= 10)
            out[part * 3 + d] = QChar(u'0' + rest % 10);
    }
    return out;
}

QString NumeroControl(const schema::Table& table, const QVariantList& row) {
    return NumeroControl(table, row, table.controlColumns);
}

} // namespace app
