#include "import/part_loader.h"

#include "platform/text/vb_date.h"
#include "platform/text/vb_format.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"

#include <QDate>
#include <stdexcept>

namespace custom_import {

namespace {

const QDate kNoDonation(1899, 1, 1);

// A line whose stored form cannot be made: refused like a line the checks refuse.
struct LineRefused {};

vb::Decimal number(const QString& text) {
    try {
        return vb::Val(text);
    } catch (const std::overflow_error&) {
        throw LineRefused{};
    }
}

// An amount field as the checks left it: the empty text, or a plain number.
QString amountField(const QString& text) {
    if (vb::Trim(text).isEmpty())
        return {};
    const auto value = vb::parseNumber(text);
    if (!value)
        throw LineRefused{};
    return amountText(*value);
}

QDate dateField(const QString& yyyymmdd) {
    const auto date = vb::parseYmdCompact(yyyymmdd);
    if (!date)
        throw LineRefused{};
    return *date;
}

int wholeField(const QString& text) {
    return static_cast<int>(number(text).toInt64());
}

bool refusedByTable(const db::DbError& error) {
    return error.number() == db::errc::DuplicateKey || error.number() == db::errc::NullInKey ||
           error.number() == db::errc::ZeroLength;
}

void addTo(TotalesParte& totales, int row, const vb::Decimal& value) {
    QString& amount = totales.amount.at(static_cast<std::size_t>(row));
    amount = vb::CStr(number(amount) + value);
}

class Loader {
public:
    Loader(const LoadContext& context, int part, TotalesParte& totales)
        : c_(context), db_(context.database), part_(part), box_(partBox(part, context.income)),
          totales_(totales) {}

    // Checks and stores one line; false when it was refused.
    bool line(Campos& f) {
        if (!ValImporta(grupo(), box_, f, c_.checks))
            return false;
        try {
            // A savepoint keeps the line whole: its row and its header, or nothing.
            db::Database::Transaction line(db_);
            TotalesParte after = totales_;
            store(f, after);
            line.commit();
            totales_ = std::move(after);
            return true;
        } catch (const LineRefused&) {
            return false;
        } catch (const db::DbError& error) {
            if (refusedByTable(error))
                return false;
            throw;
        }
    }

private:
    Grupo grupo() const {
        switch (part_) {
        case 1:
        case 12:
            return Grupo::Pagos;
        case 3:
            return Grupo::Recibos;
        case 8:
            return Grupo::PagosCuenta;
        case 13:
            return Grupo::Monto13;
        case 14:
            return Grupo::Monto14;
        default:
            return Grupo::Retenciones;
        }
    }

    static const QString& at(const Campos& f, int k) { return f.at(static_cast<std::size_t>(k)); }

    void store(Campos& f, TotalesParte& t) {
        switch (part_) {
        case 1:
        case 12:
            pagos(f, t);
            break;
        case 3:
            recibo(f, t);
            break;
        case 4:
        case 5:
        case 10:
        case 11:
            retencion(f, t);
            break;
        case 6:
            entidad(f, t);
            break;
        case 8:
            pagoCuenta(f, t);
            break;
        case 13:
        case 14:
            t.amount.at(static_cast<std::size_t>(part_)) = vb::CStr(number(at(f, 1)));
            break;
        default:
            throw std::logic_error("part " + std::to_string(part_) + " is never loaded");
        }
    }

    void pagos(const Campos& f, TotalesParte& t) {
        const QString form = at(f, 2);
        const QString trib = amountField(at(f, 5));
        const vb::Decimal total = number(at(f, 6)) + number(at(f, 5));
        QVariant gravado;
        vb::Decimal taxable;
        if (part_ == 1) {
            if (form == u"7746" || form == u"7756") {
                gravado = amountField(at(f, 7));
                taxable = number(at(f, 7));
            } else {
                taxable = number(trib) / vb::Decimal::fromRaw(500); // the tax is 5 % of it
                gravado = amountText(taxable);
            }
        }
        db_.execute(
            QStringLiteral("INSERT INTO [TMP_F7716PAGOS] ([casilla], [per_tri], [num_for], [num_ord], "
                           "[fec_pago], [mto_trib], [mto_int], [mto_tot_pag], [mto_gravado], "
                           "[ind_importa]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '1')"),
            {box_, at(f, 1), form, vb::CStr(number(at(f, 3))), dateField(at(f, 4)), trib,
             amountField(at(f, 6)), amountText(total), part_ == 1 ? gravado : QVariant()});
        if (part_ == 1) {
            addTo(t, 1, taxable);
            addTo(t, 15, number(at(f, 5)));
        } else {
            addTo(t, 12, number(at(f, 5)));
        }
    }

    void recibo(Campos& f, TotalesParte& t) {
        const int tipoCp = wholeField(at(f, 5));
        if (tipoCp == 7)
            f.at(9) = vb::CStr(-number(at(f, 9)));
        const validation::cValidacion& util = *c_.checks.util;
        db_.execute(
            QStringLiteral("INSERT INTO [TMP_F7716RETDET] ([casilla], [tip_doc_ret], [num_doc_ret], "
                           "[per_tri], [tip_cp], [num_serie_cp], [num_cp], [fec_emision_cp], "
                           "[mto_imp_cp], [ind_importa]) VALUES ('107', ?, ?, ?, ?, ?, ?, ?, ?, '1')"),
            {wholeField(at(f, 1)), at(f, 2), at(f, 4), tipoCp,
             util.RellenaIzquierda(at(f, 6), 4, QStringLiteral("0")),
             util.RellenaIzquierda(at(f, 7), 8, QStringLiteral("0")), dateField(at(f, 8)),
             amountField(at(f, 9))});
        addTo(t, 3, number(at(f, 9)));
        InsertaPadron(db_, QStringLiteral("107"), wholeField(at(f, 1)), at(f, 2), at(f, 3), {}, {}, {},
                      at(f, 9));
    }

    void retencion(const Campos& f, TotalesParte& t) {
        db_.execute(QStringLiteral("INSERT INTO [TMP_F7716DETRTA] ([casilla], [tip_doc_ret], [num_RUC], "
                                   "[per_tri], [mto_retenido], [ind_importa]) VALUES (?, ?, ?, ?, ?, '1')"),
                    {box_, wholeField(at(f, 1)), at(f, 2), at(f, 4), amountField(at(f, 5))});
        addTo(t, part_, number(at(f, 5)));
        InsertaPadron(db_, box_, wholeField(at(f, 1)), at(f, 2), at(f, 3), {}, {}, {}, at(f, 5));
    }

    void entidad(const Campos& f, TotalesParte& t) {
        db_.execute(
            QStringLiteral("INSERT INTO [TMP_F7718RETCAB] ([casilla], [tip_doc_ret], [num_doc_ret], "
                           "[fec_donacion], [des_razon], [des_ape_pat], [des_ape_mat], [des_nombres], "
                           "[mto_total], [ind_importa]) VALUES ('522', ?, ?, ?, ?, '', '', '', ?, '1')"),
            {wholeField(at(f, 1)), at(f, 2), kNoDonation, at(f, 3), amountField(at(f, 5))});
        addTo(t, 6, number(at(f, 5)));
    }

    void pagoCuenta(const Campos& f, TotalesParte& t) {
        vb::Decimal trib;
        for (int k = 5; k <= 8; ++k)
            trib += number(at(f, k));
        db_.execute(
            QStringLiteral("INSERT INTO [TMP_F7716PAGCTA] ([casilla], [per_tri], [num_for], [num_ord], "
                           "[fec_pago], [mto_sal], [mto_com], [mto_otr], [mto_sin_int], [mto_trib], "
                           "[mto_int], [mto_tot_pag], [ind_importa]) "
                           "VALUES ('127', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '1')"),
            {at(f, 1), at(f, 2), vb::CStr(number(at(f, 3))), dateField(at(f, 4)), amountField(at(f, 5)),
             amountField(at(f, 6)), amountField(at(f, 7)), amountField(at(f, 8)), amountText(trib),
             amountText(vb::Decimal(0)), amountText(trib)});
        addTo(t, 8, trib);
    }

    const LoadContext& c_;
    db::Database& db_;
    int part_;
    QString box_;
    TotalesParte& totales_;
};

} // namespace

QString amountText(const vb::Decimal& value) {
    return vb::Format(value, "#########0.#0");
}

bool InsertaPadron(db::Database& database, const QString& box, int tipo, const QString& numero,
                   const QString& nombre, const QString& apePat, const QString& apeMat,
                   const QString& nombres, const QString& monto) {
    const db::Recordset found = database.query(
        QStringLiteral("SELECT rowid, [mto_total] FROM [TMP_F7718RETCAB] WHERE [casilla] = ? AND "
                       "[tip_doc_ret] = ? AND [num_doc_ret] = ? ORDER BY rowid LIMIT 1"),
        {box, tipo, numero});
    if (found.empty()) {
        QString razon = nombre;
        if ((box == u"107" || box == u"108") && (tipo == 0 || tipo == 80) &&
            vb::Trim(razon).toUpper() == u"NULL")
            razon = QStringLiteral("SIN RUC");
        database.execute(
            QStringLiteral("INSERT INTO [TMP_F7718RETCAB] ([casilla], [tip_doc_ret], [num_doc_ret], "
                           "[fec_donacion], [des_razon], [des_ape_pat], [des_ape_mat], "
                           "[des_nombres], [mto_total], [ind_importa]) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '1')"),
            {box, tipo, numero, kNoDonation, razon, apePat, apeMat, nombres, amountField(monto)});
        return true;
    }
    const QVariantList& row = found.row(0);
    const vb::Decimal total = number(row.at(1).toString()) + number(monto);
    database.execute(QStringLiteral("UPDATE [TMP_F7718RETCAB] SET [mto_total] = ? WHERE rowid = ?"),
                     {amountText(total), row.at(0)});
    return true;
}

PartCounts TraDatos(const LoadContext& context, const QString& path, int part, TotalesParte& totales) {
    for (int n = 1; n <= kPartCount; ++n)
        totales.box.at(static_cast<std::size_t>(n)) = partBox(n, context.income);
    Loader loader(context, part, totales);
    PartCounts counts;
    PartReader reader(path);
    QString text;
    while (reader.next(text)) {
        if (vb::Trim(text).isEmpty())
            break;
        Campos fields = splitFields(text);
        if (loader.line(fields))
            ++counts.stored;
        else
            ++counts.refused;
    }
    return counts;
}

} // namespace custom_import
