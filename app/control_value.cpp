#include "app/control_value.h"

#include "platform/text/cp1252.h"
#include "platform/text/vb_date.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"

#include <QDate>
#include <QDateTime>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace app {
namespace {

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
        return vb::isPlainNumber(text) ? numberText(text.toDouble()) : QString();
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
    return date && date->isValid() ? date->toString(QStringLiteral("yyyyMMdd")) : QString();
}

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
    double numeric = 0.0;
    long long weighted = 0;
    for (qsizetype i = 0; i + 1 < count; ++i) {
        const QString text = TextoControl(table.columns[static_cast<std::size_t>(i)], row[i]);
        if (i < n) {
            if (vb::isPlainNumber(text))
                numeric += text.toDouble();
            continue;
        }
        const QByteArray bytes = vb::toCp1252(text);
        for (qsizetype p = 0; p < bytes.size(); ++p)
            weighted += (p + 1) * static_cast<unsigned char>(bytes[p]);
    }
    return QStringLiteral("%1%2")
        .arg(lastThreeDigits(numeric), 3, 10, QLatin1Char('0'))
        .arg(static_cast<int>(weighted % 1000), 3, 10, QLatin1Char('0'));
}

QString NumeroControl(const schema::Table& table, const QVariantList& row) {
    return NumeroControl(table, row, table.controlColumns);
}

} // namespace app
