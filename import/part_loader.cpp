#include "import/part_loader.h"

#include "platform/db/cursor.h"
#include "platform/text/amount_format.h"
#include "platform/text/vb_date.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"
#include "schema/schema.h"

#include <QDate>
#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <unordered_map>

namespace custom_import {

namespace {

const QDate kNoDonation(1899, 1, 1);

// A line whose stored form cannot be made: refused like a line the checks refuse.
struct LineRefused {};

// A whole-number field (document or voucher type, order number) the checks have made digits.
vb::Decimal entero(const QString& text) {
    try {
        return vb::Val(text);
    } catch (const std::overflow_error&) {
        throw LineRefused{};
    }
}

int wholeField(const QString& text) {
    // A type code of a few digits, the usual field, is its own number.
    if (!text.isEmpty() && text.size() <= 9 &&
        std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        int value = 0;
        for (const QChar c : text)
            value = value * 10 + (c.unicode() - u'0');
        return value;
    }
    return static_cast<int>(entero(text).toInt64());
}

// An amount by the one reading the checks use; not a number refuses the line.
vb::Decimal monto(const QString& text) {
    const std::optional<vb::Decimal> value = valorMonto(text);
    if (!value)
        throw LineRefused{};
    return *value;
}

// An amount field as its column stores it: the value to the cent, what the part's sums and the
// agents' header totals add, so that every total is the sum of what is stored; and the column's
// text, the empty text for a blank field, else the amount text of the value (the field itself,
// lent, where it is written so already, as nearly every amount is).
struct Importe {
    vb::Decimal value;
    db::Value column;
};

Importe importe(const QString& text) {
    if (vb::isPlainCents(text)) {
        if (const std::optional<vb::Decimal> value = vb::parseNumber(text))
            return {*value, QStringView(text)};
    }
    const vb::Decimal value = monto(text).round(2);
    return {value, vb::TrimView(text).isEmpty() ? db::Value(QString()) : db::Value(amountText(value))};
}

// An amount column for a field whose value nothing adds.
db::Value amountField(const QString& text) {
    return vb::TrimView(text).isEmpty() ? QString() : amountText(monto(text));
}

QDate dateField(const QString& yyyymmdd) {
    const auto date = vb::parseYmdCompact(yyyymmdd);
    if (!date)
        throw LineRefused{};
    return *date;
}

bool refusedByTable(const db::DbError& error) {
    return error.number() == db::errc::DuplicateKey || error.number() == db::errc::NullInKey ||
           error.number() == db::errc::ZeroLength;
}

// The header an agent's line adds to, as the line finds it, and what the line makes of it. Its
// texts are the line's, lent while the line is stored.
struct Cabecera;

struct Padron {
    QStringView box;
    int tipo = 0;
    QStringView numero;
    QStringView nombre;
    std::optional<qint64> rowid; // the first existing header; none: one is created
    vb::Decimal total;           // the header's total once the line is added
    Cabecera* met = nullptr;     // the header as an earlier line of the agent left it
};

// A header a part's lines have met: its total as its stored text reads (to the cent), and whether
// a line grew it, whose total is then written once, when the part ends.
struct Cabecera {
    vb::Decimal total;
    bool grown = false;
};
using Cabeceras = std::map<qint64, Cabecera>; // by row id

// An agent's header in TMP_F7718RETCAB is looked up first, in the box and by its key's order (the
// key's index serves both the search and the order): the line's amount is added to the first one
// found, whose other columns stay as they are. Nothing is written.
Padron buscaPadron(db::Database& database, Padron p, const vb::Decimal& amount, const Cabeceras& met) {
    p.total = amount;
    const std::array<db::Value, 3> key{p.box, qint64{p.tipo}, p.numero};
    db::Cursor found(database, kConsultaPadron, key);
    if (found.next()) {
        p.rowid = found.whole(0);
        const auto known = met.find(*p.rowid);
        p.total = (known != met.end() ? known->second.total : monto(found.textOf(1))) + amount;
    }
    return p;
}

// Whether a total's text (whole digits, a point, two places, a sign when negative) fits the header
// table's column. Checked at every line that grows a total: the widest totals that fit are worked
// out once from the column's width, and a total is compared with them rather than written out.
bool totalFits(const vb::Decimal& total) {
    static const auto [smallest, largest] = [] {
        const schema::Table* header = schema::findTable(QStringLiteral("TMP_F7718RETCAB"));
        if (!header)
            throw std::logic_error("no header table");
        for (const schema::Column& column : header->columns) {
            if (column.name.compare(u"mto_total", Qt::CaseInsensitive) != 0)
                continue;
            const auto nines = [](int digits) {
                return *vb::Decimal::parse(QString(digits, u'9') + QStringLiteral(".99"));
            };
            return std::pair{-nines(column.size - 4), nines(column.size - 3)};
        }
        throw std::logic_error("the header table has no total column");
    }();
    const vb::Decimal rounded = total.round(2);
    return rounded >= smallest && rounded <= largest;
}

void escribeTotal(db::Database& database, qint64 rowid, const vb::Decimal& total) {
    const std::array<db::Value, 2> values{amountText(total), rowid};
    database.executeLent(QStringLiteral("UPDATE [TMP_F7718RETCAB] SET [mto_total] = ? WHERE rowid = ?"),
                         values);
}

// Then the header is written: created with the line's amount, or its total grown.
void escribePadron(db::Database& database, const Padron& p) {
    if (p.rowid) {
        escribeTotal(database, *p.rowid, p.total);
        return;
    }
    QStringView razon = p.nombre;
    if ((p.box == u"107" || p.box == u"108") && (p.tipo == 0 || p.tipo == 80) &&
        vb::TrimView(razon).compare(u"NULL", Qt::CaseInsensitive) == 0)
        razon = u"SIN RUC";
    const std::array<db::Value, 6> values{p.box, p.tipo, p.numero, kNoDonation, razon, amountText(p.total)};
    database.executeLent(
        QStringLiteral("INSERT INTO [TMP_F7718RETCAB] ([casilla], [tip_doc_ret], [num_doc_ret], "
                       "[fec_donacion], [des_razon], [des_ape_pat], [des_ape_mat], "
                       "[des_nombres], [mto_total], [ind_importa]) "
                       "VALUES (?, ?, ?, ?, ?, '', '', '', ?, '1')"),
        values);
}

// One line made ready to store: its row, the part's sums it adds to and its agent's header. Every
// value is worked out before anything is written, so a line that cannot be stored leaves nothing.
// The row's texts taken from the line as they stand are lent from its fields.
struct Linea {
    QString sql;
    std::array<db::Value, 11> values; // the row's, the first `count`
    std::size_t count = 0;
    std::array<std::pair<int, vb::Decimal>, 2> sums; // rows of the part totals and what they gain
    std::size_t sumCount = 0;
    std::optional<QString> replaces; // parts 13 and 14: the amount of the row
    std::optional<Padron> padron;
    QString undo;            // deletes the row again when its header cannot be created
    std::size_t undoKey = 0; // the row's leading values that undo binds

    template <typename... V> void row(QString statement, V&&... v) {
        static_assert(sizeof...(V) <= std::tuple_size_v<decltype(values)>);
        sql = std::move(statement);
        count = 0;
        ((values.at(count++) = std::forward<V>(v)), ...);
    }
    std::span<const db::Value> rowValues() const { return std::span(values).first(count); }
    void adds(int totalRow, const vb::Decimal& value) { sums.at(sumCount++) = {totalRow, value}; }
    std::span<const std::pair<int, vb::Decimal>> added() const { return std::span(sums).first(sumCount); }
};

// An agent as its lines name it: the document type and number as given.
struct Agente {
    int tipo = 0;
    QStringView numero;
    bool operator==(const Agente&) const = default;
};
struct AgenteKept {
    int tipo = 0;
    QString numero;
    operator Agente() const { return {tipo, numero}; } // NOLINT: looked up by its view
};
struct AgenteHash {
    using is_transparent = void;
    std::size_t operator()(Agente a) const { return qHash(a.numero, static_cast<std::size_t>(a.tipo)); }
};
struct AgenteIgual {
    using is_transparent = void;
    bool operator()(Agente a, Agente b) const { return a == b; }
};

class Loader {
public:
    Loader(const LoadContext& context, int part, TotalesParte& totales)
        : c_(context), checks_(context.checks), db_(context.database), part_(part),
          box_(partBox(part, context.income)), totales_(totales) {}

    // Checks and stores one line; false when it was refused.
    bool line(Campos& f) {
        if (!checks_.ValImporta(grupo(), box_, f))
            return false;
        Linea l;
        if (!preparada(f, l))
            return false;
        if (!l.sql.isEmpty() && !writes(l.sql, l.rowValues()))
            return false;
        if (l.padron && l.padron->rowid) {
            // A grown total is kept and written when the part ends; one its column would refuse
            // refuses the line now, as writing it at once would.
            if (!totalFits(l.padron->total)) {
                undo(l);
                return false;
            }
            meets(*l.padron, *l.padron->rowid, true);
        } else if (l.padron) {
            if (!writes([&] { escribePadron(db_, *l.padron); })) {
                undo(l);
                return false;
            }
            meets(*l.padron, db_.lastInsertedRow(), false);
        }
        for (const auto& [row, value] : l.added())
            addTo(row, value);
        if (l.replaces)
            totales_.amount.at(static_cast<std::size_t>(part_)) = *l.replaces;
        return true;
    }

private:
    // False when the line's fields cannot make its row.
    bool preparada(Campos& f, Linea& l) {
        try {
            prepara(f, l);
            return true;
        } catch (const LineRefused&) {
            return false;
        }
    }

    // False when the table refuses the row (repeated key, empty key, empty text where none is
    // allowed); any other failure reaches the caller, which undoes the whole import.
    template <typename Write> bool writes(Write write) {
        try {
            write();
            return true;
        } catch (const db::DbError& error) {
            if (refusedByTable(error))
                return false;
            throw;
        }
    }
    bool writes(const QString& sql, std::span<const db::Value> values) {
        return writes([&] { db_.executeLent(sql, values); });
    }

    // The row goes again: a line is stored whole or not at all.
    void undo(const Linea& l) { db_.executeLent(l.undo, l.rowValues().first(l.undoKey)); }

    // A running sum is read from its text once and written back once, when the part ends: the
    // same text as reading and writing it for every line, without doing so for every line.
    void addTo(int row, const vb::Decimal& value) {
        auto [sum, first] = sums_.try_emplace(row);
        if (first)
            sum->second = monto(totales_.amount.at(static_cast<std::size_t>(row)));
        sum->second += value;
    }

    // The header of the agent of a line, as a later line of the same agent finds it.
    Padron padron(QStringView box, int tipo, QStringView numero, QStringView nombre,
                  const vb::Decimal& amount) {
        Padron p;
        p.box = box;
        p.tipo = tipo;
        p.numero = numero;
        p.nombre = nombre;
        const auto seen = rowids_.find(Agente{tipo, numero});
        if (seen == rowids_.cend())
            return buscaPadron(db_, p, amount, met_);
        p.rowid = seen->second.first;
        p.met = seen->second.second;
        p.total = p.met->total + amount;
        return p;
    }

    // A line's header step is done: the header `rowid` holds the line's total, `grown` when the
    // line grew an existing header.
    void meets(const Padron& p, qint64 rowid, bool grown) {
        Cabecera& header = p.met != nullptr ? *p.met : met_[rowid];
        header.total = p.total.round(2);
        header.grown = header.grown || grown;
        if (p.met == nullptr && !rowids_.contains(Agente{p.tipo, p.numero}))
            rowids_.emplace(AgenteKept{p.tipo, p.numero.toString()}, std::pair{rowid, &header});
    }

public:
    // The part's running sums into their rows, and its grown headers' totals.
    void finish() {
        for (const auto& [rowid, header] : met_) {
            if (header.grown)
                escribeTotal(db_, rowid, header.total);
        }
        for (const auto& [row, sum] : sums_)
            totales_.amount.at(static_cast<std::size_t>(row)) = vb::CStr(sum);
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

    void prepara(Campos& f, Linea& l) {
        switch (part_) {
        case 1:
        case 12:
            return pagos(f, l);
        case 3:
            return recibo(f, l);
        case 4:
        case 5:
        case 10:
        case 11:
            return retencion(f, l);
        case 6:
            return entidad(f, l);
        case 8:
            return pagoCuenta(f, l);
        case 13:
        case 14:
            l.replaces = vb::CStr(monto(at(f, 1)));
            return;
        default:
            throw std::logic_error("part " + std::to_string(part_) + " is never loaded");
        }
    }

    void pagos(const Campos& f, Linea& l) {
        const QString& form = at(f, 2);
        Importe tax = importe(at(f, 5));
        const vb::Decimal total = monto(at(f, 6)) + monto(at(f, 5));
        Importe taxable;
        if (part_ == 1) {
            if (form == u"7746" || form == u"7756") {
                taxable = importe(at(f, 7));
            } else {
                // The tax, as its column stores it, is 5 % of it.
                taxable.value = (tax.value / vb::Decimal::fromRaw(500)).round(2);
                taxable.column = amountText(taxable.value);
            }
        }
        l.row(QStringLiteral("INSERT INTO [TMP_F7716PAGOS] ([casilla], [per_tri], [num_for], [num_ord], "
                             "[fec_pago], [mto_trib], [mto_int], [mto_tot_pag], [mto_gravado], "
                             "[ind_importa]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '1')"),
              QStringView(box_), QStringView(at(f, 1)), QStringView(form), vb::CStr(entero(at(f, 3))),
              dateField(at(f, 4)), std::move(tax.column), amountField(at(f, 6)), amountText(total),
              std::move(taxable.column));
        if (part_ == 1) {
            l.adds(1, taxable.value);
            l.adds(15, tax.value);
        } else {
            l.adds(12, tax.value);
        }
    }

    void recibo(Campos& f, Linea& l) {
        const int tipoCp = wholeField(at(f, 5));
        if (tipoCp == 7)
            f.at(9) = vb::CStr(-monto(at(f, 9)));
        Importe amount = importe(at(f, 9));
        const int tipo = wholeField(at(f, 1));
        const validation::cValidacion& util = *c_.checks.util;
        const QString serie = util.RellenaIzquierda(at(f, 6), 4, QStringLiteral("0"));
        const QString numero = util.RellenaIzquierda(at(f, 7), 8, QStringLiteral("0"));
        const QDate emitido = dateField(at(f, 8));
        l.row(QStringLiteral("INSERT INTO [TMP_F7716RETDET] ([casilla], [tip_doc_ret], [num_doc_ret], "
                             "[per_tri], [tip_cp], [num_serie_cp], [num_cp], [fec_emision_cp], "
                             "[mto_imp_cp], [ind_importa]) VALUES ('107', ?, ?, ?, ?, ?, ?, ?, ?, '1')"),
              qint64{tipo}, QStringView(at(f, 2)), QStringView(at(f, 4)), qint64{tipoCp}, serie, numero,
              emitido, std::move(amount.column));
        l.undo = QStringLiteral("DELETE FROM [TMP_F7716RETDET] WHERE [casilla] = '107' AND [tip_doc_ret] = ? "
                                "AND [num_doc_ret] = ? AND [per_tri] = ? AND [tip_cp] = ? AND "
                                "[num_serie_cp] = ? AND [num_cp] = ? AND [fec_emision_cp] = ?");
        l.undoKey = 7;
        l.adds(3, amount.value);
        l.padron = padron(u"107", tipo, at(f, 2), at(f, 3), amount.value);
    }

    void retencion(const Campos& f, Linea& l) {
        const int tipo = wholeField(at(f, 1));
        Importe amount = importe(at(f, 5));
        l.row(QStringLiteral("INSERT INTO [TMP_F7716DETRTA] ([casilla], [tip_doc_ret], [num_RUC], "
                             "[per_tri], [mto_retenido], [ind_importa]) VALUES (?, ?, ?, ?, ?, '1')"),
              QStringView(box_), qint64{tipo}, QStringView(at(f, 2)), QStringView(at(f, 4)),
              std::move(amount.column));
        l.undo = QStringLiteral("DELETE FROM [TMP_F7716DETRTA] WHERE [casilla] = ? AND [tip_doc_ret] = ? "
                                "AND [num_RUC] = ? AND [per_tri] = ?");
        l.undoKey = 4;
        l.adds(part_, amount.value);
        l.padron = padron(box_, tipo, at(f, 2), at(f, 3), amount.value);
    }

    void entidad(const Campos& f, Linea& l) {
        Importe amount = importe(at(f, 5));
        l.row(QStringLiteral("INSERT INTO [TMP_F7718RETCAB] ([casilla], [tip_doc_ret], [num_doc_ret], "
                             "[fec_donacion], [des_razon], [des_ape_pat], [des_ape_mat], [des_nombres], "
                             "[mto_total], [ind_importa]) VALUES ('522', ?, ?, ?, ?, '', '', '', ?, '1')"),
              qint64{wholeField(at(f, 1))}, QStringView(at(f, 2)), kNoDonation, QStringView(at(f, 3)),
              std::move(amount.column));
        l.adds(6, amount.value);
    }

    void pagoCuenta(const Campos& f, Linea& l) {
        std::array<Importe, 4> parts; // fields 5 to 8
        vb::Decimal trib;
        for (std::size_t k = 0; k < parts.size(); ++k) {
            parts[k] = importe(at(f, static_cast<int>(k) + 5));
            trib += parts[k].value;
        }
        l.row(QStringLiteral("INSERT INTO [TMP_F7716PAGCTA] ([casilla], [per_tri], [num_for], [num_ord], "
                             "[fec_pago], [mto_sal], [mto_com], [mto_otr], [mto_sin_int], [mto_trib], "
                             "[mto_int], [mto_tot_pag], [ind_importa]) "
                             "VALUES ('127', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '1')"),
              QStringView(at(f, 1)), QStringView(at(f, 2)), vb::CStr(entero(at(f, 3))), dateField(at(f, 4)),
              std::move(parts[0].column), std::move(parts[1].column), std::move(parts[2].column),
              std::move(parts[3].column), amountText(trib), amountText(vb::Decimal(0)), amountText(trib));
        l.adds(8, trib);
    }

    const LoadContext& c_;
    const LineChecks checks_;
    db::Database& db_;
    int part_;
    QString box_;
    TotalesParte& totales_;
    std::map<int, vb::Decimal> sums_;
    Cabeceras met_;
    // The header each agent's lines found, by the document type and number as the lines give
    // them: a later line of the agent finds it here without a lookup. Numbers the lookup takes
    // for the same are looked up once each and meet the same header.
    // The header itself stays where met_ holds it, so it is reached without a second search.
    std::unordered_map<AgenteKept, std::pair<qint64, Cabecera*>, AgenteHash, AgenteIgual> rowids_;
};

} // namespace

QString amountText(const vb::Decimal& value) {
    return vb::formatAmount(value, vb::kPlainCents);
}

void setPartBoxes(TotalesParte& totales, IncomeChoice income) {
    for (int n = 1; n <= kPartCount; ++n)
        totales.box.at(static_cast<std::size_t>(n)) = partBox(n, income);
}

PartCounts TraDatos(const LoadContext& context, PartReader& reader, int part, TotalesParte& totales) {
    setPartBoxes(totales, context.income);
    Loader loader(context, part, totales);
    PartCounts counts;
    QByteArrayView line;
    Campos fields;
    while (reader.next(line)) {
        if (std::all_of(line.begin(), line.end(), [](char b) { return b == ' '; }))
            break; // a blank line ends the part
        splitFields(line, fields);
        if (loader.line(fields))
            ++counts.stored;
        else
            ++counts.refused;
    }
    loader.finish();
    return counts;
}

} // namespace custom_import
