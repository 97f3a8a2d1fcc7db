/*
 * Reads one return into DatosEnvio. claveDe turns the cut argument into the query key, LeeCabecera
 * fills the payment from the CAB header row, LeeCasillas files each stored box into one of two
 * arrays, and LeeNombre looks up the taxpayer's name. Where a value is required but the column is
 * null, the read throws a TechnicalError that names the null value, so every such message reads
 * alike. All readers fill the caller's DatosEnvio in place, so fields set before a throw stay set.
 */
#include "sendreport/return_data.h"

#include "app/param_lookups.h"
#include "app/stored_boxes.h"
#include "platform/db/collation.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"
#include "schema/param_codes.h"
#include "sendreport/technical_error.h"

namespace sendreport {
namespace {

// Bound as a parameter beside the taxpayer number, never written into the SQL text.
constexpr qint64 kTaxpayerNumber = 6;

QString nullFailure(const QString& what) {
    return QStringLiteral("%1 está vacío (Null)").arg(what);
}

// The value of a column that must hold a text.
QString textOf(const db::Recordset& rows, int row, const QString& column, const QString& what) {
    // A null is refused here rather than read by toString as an empty text.
    const QVariant& value = rows.value(row, column);
    if (value.isNull())
        throw TechnicalError(errnum::InvalidUseOfNull, nullFailure(what));
    return value.toString();
}

} // namespace

// Any number outside 1-700 and 800-999 gets the shared empty text, so callers need no range check:
// casilla(800) reads casillas800[0], casilla(750) reads none.
const QString& DatosEnvio::casilla(int box) const {
    static const QString none;
    if (box >= 1 && box <= 700)
        return casillas[static_cast<std::size_t>(box - 1)];
    if (box >= 800 && box <= 999)
        return casillas800[static_cast<std::size_t>(box - 800)];
    return none;
}

ClaveDeclaracion claveDe(const companion::Argument& argument) {
    // The week must be whole: "3" gives 3, while "3.5" fails because rounding changes it, and a
    // text with no number gives no value.
    const std::optional<vb::Decimal> week = vb::parseNumber(argument.week);
    if (!week || week->round(0) != *week)
        throw TechnicalError(
            errnum::TypeMismatch,
            QStringLiteral("la semana \"%1\" del argumento no es un número").arg(argument.week));
    // Only the key trims the taxpayer number; DatosEnvio::numDoc keeps the argument's blanks.
    return {.ruc = argument.trimmedTaxpayer(),
            .periodo = argument.year,
            .formulario = argument.form,
            .semana = week->toInt64()};
}

bool LeeCabecera(const db::Database& database, const ClaveDeclaracion& clave, DatosEnvio& datos) {
    const db::Recordset rows = database.query(
        QStringLiteral("SELECT nrocheque, bcolibrad FROM CAB WHERE ") + clave.condition(), clave.values());
    if (rows.empty())
        return false;
    datos.nroCheque = vb::Trim(rows.text(0, QStringLiteral("nrocheque")));
    // An empty cheque number after trimming means a cash payment.
    datos.efectivo = datos.nroCheque.isEmpty();
    // Cleared first, so a cash payment keeps no bank from an earlier fill of the same datos.
    datos.banco.clear();
    if (!datos.efectivo) {
        // Only a cheque payment reads bcolibrad, so a null bank code fails only then.
        datos.banco = DescripcionBanco(
            database, textOf(rows, 0, QStringLiteral("bcolibrad"), QStringLiteral("el banco del cheque")));
    }
    return true;
}

QString DescripcionBanco(const db::Database& database, const QString& code) {
    const QVariant funcion =
        app::ValorFuncionParam(database, schema::param::kBancos, code, app::BlancosClave::Todos);
    // No PARAM row gives an empty bank name, while a row whose value is null is an error.
    if (!funcion.isValid())
        return {};
    if (funcion.isNull())
        throw TechnicalError(errnum::InvalidUseOfNull,
                             nullFailure(QStringLiteral("el nombre del banco ") + code));
    return vb::Trim(vb::Left(funcion.toString(), 36));
}

void LeeCasillas(const db::Database& database, const ClaveDeclaracion& clave, DatosEnvio& datos) {
    app::LeeCasillasGuardadas(database, clave, [&datos](const QString& casilla, const QVariant& valor) {
        // Val reads the box's text and the result is rounded, so "12" and "12.4" both go to box
        // 12, and "800" goes to casillas800[0].
        const vb::Decimal number = vb::Val(casilla).round(0);
        // These rows are dropped before the range check, so they never raise an error.
        if (number == vb::Decimal(721) || number == vb::Decimal(722) || number == vb::Decimal(790))
            return;
        const bool first = number >= vb::Decimal(1) && number <= vb::Decimal(700);
        const bool second = number >= vb::Decimal(800) && number <= vb::Decimal(999);
        // Boxes filed by earlier rows stay in datos when this throws.
        if (!first && !second)
            throw TechnicalError(errnum::SubscriptOutOfRange,
                                 QStringLiteral("la casilla \"%1\" no es de la declaración").arg(casilla));
        // The range check comes first, so an out-of-range box with a null value reports the range
        // error.
        if (valor.isNull())
            throw TechnicalError(errnum::InvalidUseOfNull,
                                 nullFailure(QStringLiteral("el valor de la casilla ") + casilla));
        const auto box = static_cast<int>(number.toInt64());
        if (first)
            datos.casillas[static_cast<std::size_t>(box - 1)] = valor.toString();
        else
            datos.casillas800[static_cast<std::size_t>(box - 800)] = valor.toString();
    });
}

std::optional<QString> LeeNombre(const db::Database& database, const QString& taxpayer) {
    const QVariant nombre = database.scalar(QStringLiteral("SELECT Nombre FROM CONT WHERE ") +
                                                db::trimmedKeyEquals(QStringLiteral("Doc_id_d")) +
                                                QStringLiteral(" AND Tip_doc_d = ?"),
                                            {taxpayer, kTaxpayerNumber});
    // No CONT row gives no value, but a row whose Nombre is null is an error.
    if (!nombre.isValid())
        return std::nullopt;
    if (nombre.isNull())
        throw TechnicalError(errnum::InvalidUseOfNull,
                             nullFailure(QStringLiteral("el nombre del contribuyente")));
    return nombre.toString();
}

} // namespace sendreport
