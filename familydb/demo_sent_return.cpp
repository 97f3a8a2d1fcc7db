#include "app/combo_items.h"
#include "app/control_value.h"
#include "app/param_lookups.h"
#include "details/common/amounts.h"
#include "familydb/demo_returns.h"
#include "platform/text/vb_number.h"
#include "returnform/app_context.h"
#include "returnform/save/grabar_form.h"
#include "schema/param_codes.h"
#include "schema/return_key.h"
#include "schema/schema.h"

#include <QStringList>
#include <memory>
#include <stdexcept>

namespace familydb {
namespace {

using returnform::Control;
using returnform::OptionGroup;

const QString kPeriodo = schema::ejercicio();
const QString kPagador = QStringLiteral("20100047218");

// What the save tells the user, kept to say why a demo return could not be made.
class KeptPrompts final : public returnform::Prompts {
public:
    void message(const QString& text, Icon) override { shown << text; }
    // The save asks nothing of a return like the demo's; a question would mean the return is not
    // the one meant, and No leaves it unsaved, which is then told.
    bool question(const QString& text) override {
        shown << text;
        return false;
    }
    void statementFailed(const db::DbError& error) override { shown << error.fullDescription(); }

    QStringList shown;
};

// An amount as the detail forms store it ("18000.00").
QString monto(const char* text) {
    return details::montoAlmacenado(QString::fromLatin1(text));
}

void insert(db::Database& database, const QString& table, const QStringList& columns,
            const QVariantList& values) {
    QStringList quoted;
    for (const QString& column : columns)
        quoted << schema::quoted(column);
    database.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(schema::quoted(table), quoted.join(u", "), db::placeholders(values.size())),
                     values);
}

// The payer of box 107 with its two receipts, and the tax it withheld month by month in box 130,
// as the detail forms leave them in the working tables.
void detalles(db::Database& database) {
    const QStringList header = {"casilla",     "tip_doc_ret", "num_doc_ret", "des_razon",    "des_ape_pat",
                                "des_ape_mat", "des_nombres", "mto_total",   "fec_donacion", "ind_importa"};
    const QDate noDonation(1899, 1, 1);
    for (const auto& [box, total] : {std::pair{"107", "30000"}, std::pair{"130", "3000"}})
        insert(database, QStringLiteral("TMP_F7718RETCAB"), header,
               {QString::fromLatin1(box), 6, kPagador, QStringLiteral("ESTUDIO CONTABLE ANDINO SAC"),
                QString(), QString(), QString(), monto(total), noDonation, QStringLiteral("0")});
    const QStringList receipt = {"casilla",    "tip_doc_ret",  "num_doc_ret", "per_tri",
                                 "tip_cp",     "num_serie_cp", "num_cp",      "fec_emision_cp",
                                 "mto_imp_cp", "ind_importa"};
    const struct {
        const char* periodo;
        const char* numero;
        QDate issued;
        const char* amount;
        const char* withheld;
    } receipts[] = {{"200904", "00000125", QDate(2009, 4, 20), "18000", "1800"},
                    {"200909", "00000187", QDate(2009, 9, 18), "12000", "1200"}};
    for (const auto& r : receipts) {
        insert(database, QStringLiteral("TMP_F7716RETDET"), receipt,
               {QStringLiteral("107"), 6, kPagador, QString::fromLatin1(r.periodo), 2, QStringLiteral("0001"),
                QString::fromLatin1(r.numero), r.issued, monto(r.amount), QStringLiteral("0")});
        insert(database, QStringLiteral("TMP_F7716DETRTA"),
               {"casilla", "tip_doc_ret", "num_RUC", "per_tri", "mto_retenido", "ind_importa"},
               {QStringLiteral("130"), 6, kPagador, QString::fromLatin1(r.periodo), monto(r.withheld),
                QStringLiteral("0")});
    }
}

vb::Decimal numero(const QString& text) {
    return vb::parseNumber(text).value_or(vb::Decimal());
}

// The return as a user makes it in the return form: the declarant, the answers, the detail rows,
// the boxes their totals fill; then the form's own save.
void guardaDeclaracion(db::Database& database, const vb::Clock& reloj, const QString& ruc) {
    detalles(database);
    // Saved by the form's own save, which asks no user or folder of the session.
    returnform::ReturnContext context =
        returnform::ReturnContextOn(app::Session{.database = database, .reloj = reloj});
    context.operacion = 2;
    context.ruc = ruc;
    context.periodo = kPeriodo;
    context.uit = numero(app::ObtieneUIT(database, kPeriodo));
    context.tasaDividendos =
        numero(app::TasaVigenteEjercicio(database, schema::param::kTasaDividendos, kPeriodo));
    const auto prompts = std::make_shared<KeptPrompts>();
    returnform::ReturnEngine engine(context, prompts);
    engine.controls().setText(Control::TxtNumRuc, ruc);
    engine.CargaNombre();
    engine.choose(OptionGroup::optTipoRenta, 2);
    engine.choose(OptionGroup::optSom, 0);
    engine.choose(OptionGroup::OptRectifica, 0);
    engine.choose(OptionGroup::OptElabora, 1);
    engine.choose(OptionGroup::optExonera, 0);
    engine.choose(OptionGroup::optInafecta, 0);
    engine.choose(OptionGroup::optInmueble, 2);
    engine.choose(OptionGroup::optPor, 1);
    QStringList professions;
    for (const app::ComboItem& item :
         app::ItemsComboParam(database, schema::param::kProfesiones, QStringLiteral("*"), 60, 1))
        professions << item.text;
    engine.controls().setItems(Control::cboProfesion, professions);
    engine.chooseItem(Control::cboProfesion, 1); // the first profession after the blank item
    for (const auto& [box, total] : {std::pair{107, "30000"}, std::pair{130, "3000"}}) {
        engine.setText(box, QString::fromLatin1(total));
        engine.leaveBox(box);
    }
    // The tax withheld exceeds the tax: nothing to pay, and the balance in favour refunded.
    for (const auto& [box, text] : {std::pair{140, "1"}, std::pair{168, "0"}}) {
        engine.typeText(box, QString::fromLatin1(text));
        engine.leaveBox(box);
    }
    // The return asks for a way of payment whatever the amount: cash.
    engine.FormaDePagoZEP1().setFormapago(QStringLiteral("E"));

    returnform::save::EntornoGrabar entorno{prompts.get()};
    const returnform::save::ResultadoGrabar result = returnform::save::GrabarForm(engine, entorno);
    if (result.desenlace != returnform::save::Desenlace::Grabado)
        throw std::runtime_error("la declaración de demostración no se grabó por completo: " +
                                 prompts->shown.join(QStringLiteral(" / ")).toStdString());
}

bool named(const schema::Column& column, const char* name) {
    return column.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// The saved return's rows of one table into its history twin: each history column takes the saved
// row's column of its name; the sending's correlative, and in the header its order and control
// numbers and its state, come from the sending; the control value is worked out last.
void copiaAlHistorial(db::Database& database, const QString& table, const DemoSending& sending) {
    const schema::Table& saved = *schema::findTable(table);
    const schema::Table& history = *schema::findTable(QLatin1Char('H') + table);
    const bool header = table == u"CAB";
    QStringList columns;
    for (const schema::Column& column : history.columns)
        if (saved.column(column.name) && !named(column, "cNumero"))
            columns << schema::quoted(column.name);
    schema::ReturnKey key{.ruc = sending.ruc, .periodo = kPeriodo};
    if (saved.column(QStringLiteral("SEMANA")))
        key.semana = 0;
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                            .arg(columns.join(u", "), schema::quoted(saved.name), key.condition());
    std::vector<QVariantList> rows;
    database.forEachRow(sql, key.values(), [&](const QVariantList& r) {
        QVariantList row;
        for (const schema::Column& column : history.columns) {
            const qsizetype at = columns.indexOf(schema::quoted(column.name));
            QVariant value = at >= 0 ? r.at(at) : QVariant();
            if (named(column, "Correl"))
                value = sending.correl;
            else if (header && named(column, "NORDEN"))
                value = sending.nOrden;
            else if (header && named(column, "FEC_ENV"))
                value = sending.sent;
            else if (header && named(column, "CONTROL"))
                value = sending.control;
            else if (header && named(column, "estado"))
                value = 1; // a sending accepted
            row << value;
        }
        rows.push_back(row);
    });
    for (QVariantList& row : rows) {
        row.back() = app::NumeroControl(history, row);
        database.execute(QStringLiteral("INSERT INTO %1 VALUES (%2)")
                             .arg(schema::quoted(history.name), db::placeholders(row.size())),
                         row);
    }
}

} // namespace

void writeDemoSentReturn(db::Database& database, const vb::Clock& reloj, const DemoSending& sending) {
    guardaDeclaracion(database, reloj, sending.ruc);
    db::Database::Transaction transaction(database);
    QStringList tables = {QStringLiteral("CAB"), QStringLiteral("DET")};
    for (const schema::DetailFamily& family : schema::detailFamilies())
        if (!family.history.isEmpty())
            tables << family.definitive;
    for (const QString& table : tables)
        copiaAlHistorial(database, table, sending);
    transaction.commit();
}

} // namespace familydb
