// A saved return opened again in a fresh engine, as the register of saved returns opens it, gives
// back every box text, every answer of the form and every detail row it was saved with.
#include "app/check_digits.h"
#include "app/combo_items.h"
#include "app/control_value.h"
#include "app/taxpayers.h"
#include "platform/text/cp1252.h"
#include "printing/command_reader.h"
#include "printing/printed_return/cargar_casillas.h"
#include "printing/printed_return/imprime_reporte.h"
#include "printing/render/reading_pass.h"
#include "returnform/app_context.h"
#include "returnform/box_catalogue.h"
#include "returnform/load/carga.h"
#include "returnform/save/box_rows.h"
#include "returnform/save/save_services.h"
#include "schema/schema.h"
#include "tests/returnform/save/save_fixture.h"

#include <QBuffer>
#include <QDate>
#include <functional>
#include <gtest/gtest.h>

namespace save_test {
namespace {

using returnform::Control;
using returnform::OptionGroup;
using returnform::ReturnEngine;
using returnform::ReturnToLoad;
using returnform::save::CasillaTexto;
using validation_test::kDeclarante;
using validation_test::ruc;

// What a user sees of a return and what its working tables hold, as comparable texts.
struct Seen {
    // Box number to the text shown in that box, with one entry for each box in the box catalogue.
    std::map<int, QString> boxes;
    // Control name to its text; option groups are stored as the chosen index or "none", next to
    // the payment fields.
    std::map<std::string, QString> controls;
    // Working table name to its rows as text, one line per row; TMP_F7716IMPORTA holds only its
    // row count.
    std::map<std::string, std::string> details;
};

// A text for every difference, empty when there is none.
std::string differences(const Seen& saved, const Seen& reloaded) {
    // The keys come from the saved side only, so a key that only the reloaded side has is never
    // reported.
    std::string out;
    for (const auto& [box, text] : saved.boxes)
        if (reloaded.boxes.at(box) != text)
            out += "box " + std::to_string(box) + ": saved '" + text.toStdString() + "', reloaded '" +
                   reloaded.boxes.at(box).toStdString() + "'\n";
    for (const auto& [name, text] : saved.controls)
        if (reloaded.controls.at(name) != text)
            out += name + ": saved '" + text.toStdString() + "', reloaded '" +
                   reloaded.controls.at(name).toStdString() + "'\n";
    for (const auto& [table, rows] : saved.details)
        if (reloaded.details.at(table) != rows)
            out += table + ": saved\n" + rows + "reloaded\n" + reloaded.details.at(table);
    return out;
}

// An unchosen group gives "none", so it never compares equal to a choice of index 0.
QString optionText(const std::optional<int>& chosen) {
    return chosen ? QString::number(*chosen) : QStringLiteral("none");
}

// A representative return: its income type, the form's answers and its detail rows.
struct Representative {
    const char* name;
    // Passed to cleanReturn, so the case starts from the clean return of that income type.
    int tipoRenta;
    // Runs after the clean return has been retyped and before the save; it takes the fixture,
    // which is only declared at this point.
    std::function<void(class ReloadTest&)> fill;
};

// Public forwarders over the fixture's protected helpers, so the fill lambdas of kReturns, which
// are not members, can drive the form.
class ReloadTest : public SaveTest {
public:
    // As the user types it: the recalculation runs.
    void box(int n, const char* text) { engine().typeText(n, QString::fromUtf8(text)); }
    void option(OptionGroup group, int index) { choose(group, index); }
    void control(Control c, const QString& text) { setControl(c, text); }
    void combo(int n, const QString& text) { setCombo(n, text); }
    ReturnEngine& form() { return engine(); }

    // A row of a working table, its columns named.
    void row(const char* table, std::initializer_list<std::pair<const char*, QVariant>> values) {
        // Every column name is bracket-quoted and every value is bound as a parameter, with as
        // many placeholders as values; two values give two placeholders in VALUES.
        QStringList names;
        QVariantList params;
        for (const auto& [column, value] : values) {
            names << QStringLiteral("[%1]").arg(QLatin1String(column));
            params << value;
        }
        database().execute(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                               .arg(QLatin1String(table), names.join(u", "), db::placeholders(params.size())),
                           params);
    }

    // A co-owner row with document type 6 and the number that ruc() gives for the ten digits
    // passed in.
    void coOwner(const char* firstTen) {
        row("TMP_F7716CONDOMI", {{"tip_doc_con", 6}, {"num_ruc", ruc(firstTen)}});
    }

    // The item of a combo list whose code is `code`.
    static QString itemOf(const std::vector<app::ComboItem>& items, const char* code) {
        // A prefix match: the first item whose text starts with the code wins; with no match the
        // test fails on the exception.
        for (const app::ComboItem& item : items)
            if (item.text.startsWith(QLatin1String(code)))
                return item.text;
        throw std::runtime_error(std::string("no item ") + code);
    }
    // usage and the flag pass straight through to the combo's item query.
    QString tipoDoc(int usage, const char* code) {
        return itemOf(app::ItemsComboTipoDoc(database(), usage, true), code);
    }
    // The profession list comes from parameter table 979; the code picks the item.
    QString profesion(const char* code) {
        return itemOf(app::ItemsComboParam(database(), QStringLiteral("979"), QStringLiteral("*"), 60, 1),
                      code);
    }

    // Imports the custom file with 10000 for box 100, then adds a difference row of 50000 for box
    // 107.
    void customFile() {
        importCustomFile("10000");
        row("TMP_F7718DIFCAS",
            {{"casilla", QStringLiteral("107")}, {"Mto_importa", QStringLiteral("50000")}});
    }

protected:
    // Each test gets exactly one declarant row in CONT, and that row must exist before CargaNombre
    // reads it.
    void SetUp() override {
        SaveTest::SetUp();
        database().execute(QStringLiteral("DELETE FROM [CONT]"));
        database().execute(QStringLiteral("INSERT INTO [CONT] ([Tip_doc_d], [Doc_id_d], [Tipo_Ingreso], "
                                          "[Apellido_p], [Apellido_m], [Nombre_1], [nombre_2]) VALUES "
                                          "(6, ?, 2, 'QUISPE', 'MAMANI', 'ROSA', 'ELENA')"),
                           {kDeclarante});
        engine().CargaNombre(); // as the form's load shows the declarant
    }

    // The boxes the clean return put in as a load does, typed again as the user types them.
    void retypeCleanReturn() {
        for (int n : {100, 164, 166, 107, 146, 168}) {
            const QString text = engine().boxes().text(n);
            if (text.isEmpty())
                continue;
            set(n, "");
            engine().typeText(n, text);
        }
        // A profession set by the clean return is chosen again through its list item "01".
        if (!engine().controls().text(Control::cboProfesion).isEmpty())
            setControl(Control::cboProfesion, profesion("01"));
    }

    // The snapshot covers every catalogue box, the listed controls, the option groups, the payment
    // and the rows of every working table the save copies.
    Seen seen(ReturnEngine& e) {
        Seen s;
        for (const returnform::BoxInfo& design : returnform::boxCatalogue())
            s.boxes[design.number] = e.boxes().text(design.number);
        const auto& c = e.controls();
        const std::pair<const char*, Control> texts[] = {
            {"TxtNumRuc", Control::TxtNumRuc},       {"TxtMail", Control::TxtMail},
            {"TxtTelefono", Control::TxtTelefono},   {"MkeFecNac", Control::MkeFecNac},
            {"cboProfesion", Control::cboProfesion}, {"cmbtipdoc204", Control::cmbtipdoc204},
            {"cmbtipdoc205", Control::cmbtipdoc205}, {"cmbtipdoc206", Control::cmbtipdoc206},
            {"cmbtipdoc224", Control::cmbtipdoc224}, {"cmbtipdoc225", Control::cmbtipdoc225},
            {"cmbtipdoc226", Control::cmbtipdoc226}, {"cmbtipdoc227", Control::cmbtipdoc227},
            {"cmbtipdoc235", Control::cmbtipdoc235}, {"cmbtipdoc301", Control::cmbtipdoc301},
        };
        for (const auto& [name, control] : texts)
            s.controls[name] = c.text(control);
        const std::pair<const char*, OptionGroup> groups[] = {
            {"optTipoRenta", OptionGroup::optTipoRenta},
            {"OptRectifica", OptionGroup::OptRectifica},
            {"optSom", OptionGroup::optSom},
            {"optInmueble", OptionGroup::optInmueble},
            {"optPor", OptionGroup::optPor},
            {"OptElabora", OptionGroup::OptElabora},
            {"optCondomino", OptionGroup::optCondomino},
            {"optExonera", OptionGroup::optExonera},
            {"optInafecta", OptionGroup::optInafecta},
        };
        for (const auto& [name, group] : groups)
            s.controls[name] = optionText(c.chosen(group));
        // The payment form is always recorded; the bank and the cheque number are read only for
        // "C".
        auto& pago = e.FormaDePagoZEP1();
        s.controls["formapago"] = pago.formapago();
        // The bank and the cheque are kept only for a payment by cheque.
        if (pago.formapago() == u"C") {
            s.controls["banco"] = pago.banco();
            s.controls["numcheque"] = pago.numcheque();
        }
        // Read back as stored, without separators, until box 166 or 168 changes.
        s.controls["importe"] = QString(pago.importe()).remove(u',');
        // Keyed by the working table's name, for each table copy the save performs.
        for (const returnform::save::TableCopy& copy : returnform::save::copias())
            s.details[copy.sTemporal.toStdString()] = workingRows(copy);
        // For this table only the count is compared, for example "2 rows\n".
        s.details["TMP_F7716IMPORTA"] = std::to_string(count("TMP_F7716IMPORTA")) + " rows\n";
        return s;
    }

    // The copied columns of a working table, row by row in its order, Null apart from empty.
    std::string workingRows(const returnform::save::TableCopy& copy) {
        // The column range is inclusive: with iCampoInicial 2 and iCampoFinal 4 the copy has three
        // columns.
        const schema::Table& t = *schema::findTable(copy.sTemporal);
        QStringList columns;
        for (int i = copy.iCampoInicial; i <= copy.iCampoFinal; ++i)
            columns << schema::quoted(t.columns[static_cast<std::size_t>(i)].name);
        std::string out;
        // Ordering by rowid lists the rows in the order they were inserted, so equal contents give
        // equal texts.
        database().forEachRow(QStringLiteral("SELECT ") + columns.join(u", ") + QStringLiteral(" FROM ") +
                                  schema::quoted(t.name) + QStringLiteral(" ORDER BY rowid"),
                              {}, [&](const QVariantList& r) {
                                  for (const QVariant& v : r)
                                      out += v.isNull() ? "<null>|" : v.toString().toStdString() + "|";
                                  out += "\n";
                              });
        return out;
    }

    // The saved return opened in a new engine, as the register of saved returns opens it.
    std::unique_ptr<ReturnEngine> reload() {
        // The new engine uses a context on the installed session and the same prompts; the
        // fixture's own engine stays as it was.
        auto fresh =
            std::make_unique<ReturnEngine>(returnform::ReturnContextOn(installed_->session()), prompts_);
        // Opened as a saved return of the declarant, the way the register of saved returns opens
        // one.
        returnform::CargaDeclaracion(*fresh, ReturnToLoad::guardada(kDeclarante));
        return fresh;
    }
};

// One entry per case of ReloadCase, and each one fills different detail tables.
const Representative kReturns[] = {
    {"capital income with co-owners, dividends and trusts", 1,
     [](ReloadTest& t) {
         t.box(102, "2,400");
         t.box(100, "12,500");
         // The option is chosen before the co-owner rows are added.
         t.option(OptionGroup::optCondomino, 1);
         t.coOwner("2060606060");
         t.coOwner("2070707070");
         t.row("TMP_F7712DIVID", {{"num_RUC", QStringLiteral("20100100100")},
                                  {"des_entpagadora", QStringLiteral("PAGADORA SA")},
                                  {"fec_retenida", QDate(2009, 6, 30)},
                                  {"mto_distribuido", QStringLiteral("3000")},
                                  {"mto_retenido", QStringLiteral("123")}});
         t.row("TMP_F7716FIDEI", {{"tip_doc_fiduciario", 6},
                                  {"num_doc_fiduciario", QStringLiteral("20200200200")},
                                  {"tip_doc_fideicomitente", 6},
                                  {"num_doc_fideicomitente", kDeclarante},
                                  {"tip_patrimonio", 1},
                                  {"des_tip_patrimonio", QString()},
                                  {"tip_fideicomiso", 2},
                                  {"mto_saldo", QStringLiteral("8000")}});
         t.row("TMP_F7716PAGOS", {{"casilla", QStringLiteral("133")},
                                  {"per_tri", QStringLiteral("200904")},
                                  {"num_for", QStringLiteral("1662")},
                                  {"num_ord", QStringLiteral("123456")},
                                  {"fec_pago", QDate(2009, 5, 12)},
                                  {"mto_trib", QStringLiteral("150")},
                                  {"ind_importa", QStringLiteral("0")}});
         t.row("TMP_F7716NORMAS", {{"casilla", QStringLiteral("154")},
                                   {"tip_nor", 1},
                                   {"num_nor", QStringLiteral("27037")},
                                   {"anno_nor", QStringLiteral("1998")},
                                   {"art_nor", QStringLiteral("11")},
                                   {"mto_retenido", QStringLiteral("90")}});
     }},
    {"work income with payers, vouchers, periods and payments", 2,
     [](ReloadTest& t) {
         t.box(107, "50,000");
         t.box(108, "7,500");
         t.row("TMP_F7718RETCAB", {{"casilla", QStringLiteral("107")},
                                   {"tip_doc_ret", 6},
                                   {"num_doc_ret", QStringLiteral("20300300300")},
                                   {"des_razon", QStringLiteral("CLIENTE SAC")},
                                   {"mto_total", QStringLiteral("50000")},
                                   {"fec_donacion", QDate(2009, 1, 1)},
                                   {"ind_importa", QStringLiteral("0")}});
         // Three vouchers for box 107: i = 2 gives period 200902, number 102 and an issue date of
         // 15 February.
         for (int i = 1; i <= 3; ++i)
             t.row("TMP_F7716RETDET", {{"casilla", QStringLiteral("107")},
                                       {"tip_doc_ret", 6},
                                       {"num_doc_ret", QStringLiteral("20300300300")},
                                       {"per_tri", QStringLiteral("20090%1").arg(i)},
                                       {"tip_cp", 2},
                                       {"num_serie_cp", QStringLiteral("0001")},
                                       {"num_cp", QString::number(100 + i)},
                                       {"fec_emision_cp", QDate(2009, i, 15)},
                                       {"mto_imp_cp", QStringLiteral("1500")},
                                       {"ind_importa", QStringLiteral("0")}});
         t.row("TMP_F7718RETCAB", {{"casilla", QStringLiteral("108")},
                                   {"tip_doc_ret", 6},
                                   {"num_doc_ret", QStringLiteral("20400400400")},
                                   {"des_ape_pat", QStringLiteral("PEREZ")},
                                   {"mto_total", QStringLiteral("7500")},
                                   {"fec_donacion", QDate(2009, 2, 1)},
                                   {"ind_importa", QStringLiteral("0")}});
         t.row("TMP_F7716DETRTA", {{"casilla", QStringLiteral("108")},
                                   {"tip_doc_ret", 6},
                                   {"num_RUC", QStringLiteral("20400400400")},
                                   {"per_tri", QStringLiteral("200903")},
                                   {"mto_retenido", QStringLiteral("750")},
                                   {"ind_importa", QStringLiteral("0")}});
         // The only payment in these cases marked ind_importa 1; every other row here carries 0.
         t.row("TMP_F7716PAGCTA", {{"casilla", QStringLiteral("127")},
                                   {"per_tri", QStringLiteral("200902")},
                                   {"num_for", QStringLiteral("0616")},
                                   {"num_ord", QStringLiteral("0000077")},
                                   {"fec_pago", QDate(2009, 3, 10)},
                                   {"mto_trib", QStringLiteral("100")},
                                   {"mto_tot_pag", QStringLiteral("100")},
                                   {"ind_importa", QStringLiteral("1")}});
         t.row("TMP_F7716FEXT", {{"casilla", QStringLiteral("122")},
                                 {"cod_pais", QStringLiteral("9249")},
                                 {"mto_retenido", QStringLiteral("60")}});
         t.row("TMP_F7716NORMAS", {{"casilla", QStringLiteral("124")},
                                   {"tip_nor", 2},
                                   {"num_nor", QStringLiteral("012-2009")},
                                   {"anno_nor", QStringLiteral("2009")},
                                   {"art_nor", QStringLiteral("3")},
                                   {"mto_retenido", QStringLiteral("45")}});
     }},
    {"both types, rectifying, custom file, landlords, cheque and contact data", 3,
     [](ReloadTest& t) {
         // Rectifying, with the custom file imported and the landlord boxes filled through their
         // document type combos.
         t.option(OptionGroup::OptRectifica, 1);
         t.customFile();
         t.option(OptionGroup::optInmueble, 1);
         t.combo(204, t.tipoDoc(96, "06"));
         t.box(208, "20500500500");
         t.box(819, "ARRENDADORA DEL NORTE SAC");
         t.combo(224, t.tipoDoc(81, "01"));
         t.box(215, "00456789");
         t.box(822, "LOPEZ");
         t.option(OptionGroup::optPor, 2);
         t.combo(235, t.tipoDoc(96, "01"));
         t.box(236, "07654321");
         t.control(Control::MkeFecNac, QStringLiteral("15/08/1975"));
         t.control(Control::TxtTelefono, QStringLiteral("0144455566"));
         t.control(Control::TxtMail, QStringLiteral("rosa.quispe.mamani@correo.com.pe"));
         t.control(Control::cboProfesion, t.profesion("01"));
         // A cheque payment, so the bank and the cheque number enter the comparison; the amount is
         // 350.
         auto& pago = t.form().FormaDePagoZEP1();
         pago.setFormapago(QStringLiteral("C"));
         pago.setBanco(QStringLiteral("02"));
         pago.setNumcheque(QStringLiteral("00012345"));
         pago.setImporte(QStringLiteral("350"));
         t.row("TMP_F7718CORREL", {{"casilla", QStringLiteral("107")}, {"NUM_CORREL", 4}});
         t.row("TMP_F7712EXTRA", {{"des_emp_ext", QStringLiteral("FOREIGN CORP")},
                                  {"ind_pais", QStringLiteral("9249")},
                                  {"ind_cargo", QStringLiteral("01")},
                                  {"ind_operacion", QStringLiteral("02")},
                                  {"mto_saldo", QStringLiteral("1000")}});
         t.row("TMP_F7714ITF", {{"num_RUC", QStringLiteral("20600600600")},
                                {"des_razon", QStringLiteral("BANCO")},
                                {"mto_retenido", QStringLiteral("12")}});
         t.row("TMP_F7714RET", {{"Casilla", 1},
                                {"per_tributario", QStringLiteral("200907")},
                                {"num_RUC", QStringLiteral("20700700700")},
                                {"mto_retenido", QStringLiteral("33")}});
     }},
};

// The test name printed for a failing parameter.
void PrintTo(const Representative& r, std::ostream* os) {
    *os << r.name;
}

class ReloadCase : public ReloadTest, public ::testing::WithParamInterface<Representative> {};

// Order: clean return, retype, fill, save; the snapshot taken after the save is then compared with
// the reloaded engine's own snapshot.
TEST_P(ReloadCase, GivesBackEveryBoxAnswerAndDetailRow) {
    cleanReturn(GetParam().tipoRenta);
    retypeCleanReturn();
    GetParam().fill(*this);
    const auto result = save();
    // Saving with inconsistencies counts as saved here as well.
    ASSERT_TRUE(result.desenlace == Desenlace::Grabado ||
                result.desenlace == Desenlace::GrabadoConInconsistencias);
    const Seen saved = seen(engine());
    const auto fresh = reload();
    EXPECT_EQ(differences(saved, seen(*fresh)), "");
    // Opening a saved return must leave the fresh engine unmodified.
    EXPECT_FALSE(fresh->modificado());
}

// One test instance for each entry of kReturns.
INSTANTIATE_TEST_SUITE_P(Representatives, ReloadCase, ::testing::ValuesIn(kReturns));

// Every name the box catalogue saves, whole or split into two rows, comes back whole and in its
// own box: the load reads the names as the catalogue says the save writes them.
TEST_F(ReloadTest, EveryNameTheCatalogueSavesComesBackWhole) {
    cleanReturn(3);
    retypeCleanReturn();
    option(OptionGroup::OptElabora, 2); // filed by a representative: 811 to 813 are his name
    set(117, "300");                    // the Amazon-region names stay open
    // The text set for each name box, keyed by box number.
    std::map<int, QString> names;
    for (const returnform::BoxInfo& info : returnform::boxCatalogue()) {
        // Only boxes that the catalogue saves as a whole name or as a name split into two rows.
        if (info.saving != returnform::Saving::Name && info.saving != returnform::Saving::SplitName)
            continue;
        // As long as the box takes, each box's own, so that a piece joined to another box shows.
        QString name = QStringLiteral("N%1 ").arg(info.number);
        for (char16_t letter = u'A'; name.size() < info.maxLength; ++letter)
            name += QChar(letter);
        set(info.number, name);
        names[info.number] = name;
    }
    // Guards against an empty loop, so the check below tests more than ten name boxes.
    ASSERT_GT(names.size(), 10u);
    const auto result = save();
    ASSERT_TRUE(result.desenlace == Desenlace::Grabado ||
                result.desenlace == Desenlace::GrabadoConInconsistencias);
    const auto fresh = reload();
    // Each box must give back exactly the text that was set, with no piece taken from or given to
    // another box.
    for (const auto& [box, name] : names)
        EXPECT_EQ(fresh->boxes().text(box), name) << "box " << box;
}

// The texts of the printed return of the saved return, page by page.
std::vector<QStringList> printedPages(db::Database& database, const QString& nombre) {
    // Period 2009 and the declarant's RUC select the saved return whose boxes CargarCasillas loads
    // into the printed return.
    printing::PrintedReturn printed;
    printed.database = &database;
    printed.ruc = kDeclarante;
    printed.periodo = QStringLiteral("2009");
    printed.nombre = nombre;
    printed.uit = QStringLiteral("3550");
    printing::CargarCasillas(printed, 0);
    // The print commands go into memory, are read back and are laid out by the print pass.
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    printing::GeneraDeclaracion(printed, {printing::OpcionImpresion::Declaracion, {}}, file);
    std::vector<QStringList> pages;
    for (const printing::Page& page :
         printing::printPass(printing::readCommands(file.data()), std::nullopt)) {
        QStringList texts;
        for (const printing::Drawing& d : page.drawings)
            if (const auto* t = std::get_if<printing::TextCommand>(&d))
                texts << t->text;
        pages.push_back(texts);
    }
    return pages;
}

// A taxpayer with two given names: the list of a new return, the saved box, the return opened
// again and every printed page name the same person, with blanks around the names or without.
TEST_F(ReloadTest, TheDeclarantsNameIsTheSameNewSavedReopenedAndPrinted) {
    const struct {
        const char* nombre1;
        const char* nombre2;
        const char* shown;
    } cases[] = {{"ROSA", "ELENA", "ROSA ELENA"}, {" ROSA ", " ELENA  ", "ROSA ELENA"}, {"ROSA", "", "ROSA"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // SetUp runs again on each case, so every case starts from a newly installed database.
        SetUp();
        // The user ANA owns the declarant, so that user's list of taxpayers holds it; NOMBRE
        // carries the full name.
        database().execute(
            QStringLiteral("UPDATE [CONT] SET [Usuario] = 'ANA', [Nombre_1] = ?, [nombre_2] = ?, "
                           "[NOMBRE] = 'QUISPE MAMANI ROSA ELENA'"),
            {QString::fromLatin1(c.nombre1), QString::fromLatin1(c.nombre2)});
        // The new return's declarant, chosen from its list.
        QStringList items;
        for (const app::ComboItem& item : app::ItemsContribuyentes(database(), QStringLiteral("ANA")))
            items << item.text;
        // Exactly one taxpayer, so item 0 is this declarant.
        ASSERT_EQ(items.size(), 1);
        form().controls().setItems(Control::CmbRuc, items);
        form().chooseItem(Control::CmbRuc, 0);
        EXPECT_EQ(form().boxes().text(803), QString::fromLatin1(c.shown));
        cleanReturn(3);
        retypeCleanReturn();
        { const ReturnEngine::LoadScope loaded(form()); } // the load has ended
        form().choose(OptionGroup::OptElabora, 1); // filed by the declarant: 811 to 813 are the name
        ASSERT_NE(save().desenlace, Desenlace::Fallo);
        // Both the declarant's box row and the filer's box row store the trimmed name.
        EXPECT_EQ(boxRow("803"), QString::fromLatin1(c.shown));
        EXPECT_EQ(boxRow("813"), QString::fromLatin1(c.shown));

        const auto reopened = reload();
        EXPECT_EQ(reopened->boxes().text(803), QString::fromLatin1(c.shown));
        EXPECT_FALSE(reopened->modificado()) << "opening changes nothing a new save would store";
        // A second save of the reopened return must store the same name again.
        ASSERT_NE(returnform::save::GrabarForm(*reopened, entorno_).desenlace, Desenlace::Fallo);
        EXPECT_EQ(boxRow("803"), QString::fromLatin1(c.shown));

        const std::vector<QStringList> pages =
            printedPages(database(), QStringLiteral("QUISPE MAMANI ROSA ELENA"));
        // Three pages are expected; the third one shows the given names, and every page shows the
        // full name.
        ASSERT_EQ(pages.size(), 3u);
        EXPECT_TRUE(pages[2].contains(QString::fromLatin1(c.shown))) << pages[2].join(u'|').toStdString();
        for (const QStringList& page : pages)
            EXPECT_TRUE(page.contains(QStringLiteral("QUISPE MAMANI ROSA ELENA")));
    }
}

TEST_F(ReloadTest, ASecondSaveOfTheReopenedReturnUpdatesItsHeaderAndReplacesItsBoxRows) {
    cleanReturn(3);
    retypeCleanReturn();
    // Box 102 is saved first so that the second save can be seen to remove it.
    box(102, "700");
    ASSERT_NE(save().desenlace, Desenlace::Fallo);
    const auto reopened = reload();
    EXPECT_EQ(reopened->boxes().text(102), QStringLiteral("700"));

    // Box 102 is cleared, box 100 is changed and the payment turns to a cheque before the second
    // save.
    reopened->typeText(102, QString());
    reopened->typeText(100, QStringLiteral("12,000"));
    reopened->FormaDePagoZEP1().setFormapago(QStringLiteral("C"));
    reopened->FormaDePagoZEP1().setBanco(QStringLiteral("03"));
    reopened->FormaDePagoZEP1().setNumcheque(QStringLiteral("777"));
    const auto again = returnform::save::GrabarForm(*reopened, entorno_);
    ASSERT_NE(again.desenlace, Desenlace::Fallo);
    // Still one header row: the second save updates the header instead of adding another.
    EXPECT_EQ(count("CAB"), 1);
    EXPECT_EQ(database().scalar(QStringLiteral("SELECT [nrocheque] FROM [CAB]")).toString(), "777");
    // A box that was cleared loses its stored row.
    EXPECT_EQ(boxRow("102"), "<none>");
    // Stored without the separator: "12,000" becomes "12000".
    EXPECT_EQ(boxRow("100"), "12000");
    // The row for box 100 is replaced, not stored twice.
    EXPECT_EQ(count("DET", QStringLiteral("[Casilla] = '100'")), 1);

    const Seen saved = seen(*reopened);
    // The return as saved the second time must also come back unchanged.
    EXPECT_EQ(differences(saved, seen(*reload())), "");
}

// The boxes and detail rows of the income type a return does not declare are gone for good.
TEST_F(ReloadTest, ASingleTypeReturnReopensWithoutTheOtherTypesBoxesAndDetails) {
    struct Case {
        int tipoRenta;
        std::vector<int> blanked;
        const char* keptPayment; // the direct payments of the other box stay
    };
    // Type 1 blanks the work boxes and keeps the payment of box 133; type 2 blanks 100, 164 and
    // 166 and keeps 128.
    for (const Case& c : {Case{1, {107, 146, 168}, "133"}, Case{2, {100, 164, 166}, "128"}}) {
        SetUp();
        cleanReturn(3);
        retypeCleanReturn();
        // Work income detail for box 107: a payer and one voucher of that payer.
        row("TMP_F7718RETCAB", {{"casilla", QStringLiteral("107")},
                                {"tip_doc_ret", 6},
                                {"num_doc_ret", QStringLiteral("20300300300")},
                                {"mto_total", QStringLiteral("50000")},
                                {"fec_donacion", QDate(2009, 1, 1)}});
        insertVoucher("20300300300", 1);
        // Payments for both boxes; num_ord repeats the box, so the two rows differ.
        for (const char* casilla : {"128", "133"})
            row("TMP_F7716PAGOS", {{"casilla", QString::fromLatin1(casilla)},
                                   {"per_tri", QStringLiteral("200904")},
                                   {"num_for", QStringLiteral("1662")},
                                   {"num_ord", QString::fromLatin1(casilla)},
                                   {"mto_trib", QStringLiteral("150")}});
        // The income type is chosen after the detail rows are in, so the save has to drop the
        // other type's rows.
        choose(OptionGroup::optTipoRenta, c.tipoRenta);
        ASSERT_NE(save().desenlace, Desenlace::Fallo) << c.tipoRenta;
        const Seen saved = seen(engine());
        const auto reopened = reload();
        EXPECT_EQ(differences(saved, seen(*reopened)), "") << c.tipoRenta;
        // The amount to pay left is the declared type's tax, in the header as in box 598.
        EXPECT_EQ(database().scalar(QStringLiteral("SELECT [efectivo] FROM [CAB]")).toString(),
                  saved.controls.at("importe"))
            << c.tipoRenta;
        for (int n : c.blanked) {
            EXPECT_EQ(reopened->boxes().text(n), QString()) << c.tipoRenta << " " << n;
            EXPECT_EQ(boxRow(CasillaTexto(n).toLatin1().constData()), "<none>") << c.tipoRenta << " " << n;
        }
        // The payer and voucher rows belong to work income, so they stay, one each, only when type
        // 2 is declared.
        const int workRows = c.tipoRenta == 1 ? 0 : 1;
        EXPECT_EQ(count("TMP_F7718RETCAB"), workRows) << c.tipoRenta;
        EXPECT_EQ(count("TMP_F7716RETDET"), workRows) << c.tipoRenta;
        EXPECT_EQ(count("F7716RETDET"), workRows) << c.tipoRenta;
        EXPECT_EQ(database()
                      .scalar(QStringLiteral("SELECT group_concat([casilla]) FROM [TMP_F7716PAGOS]"))
                      .toString(),
                  QString::fromLatin1(c.keptPayment))
            << c.tipoRenta;
        // Only the payment of the kept box is saved.
        EXPECT_EQ(count("F7716PAGOS"), 1) << c.tipoRenta;
    }
}

// Sent-return mode records the order number in the sending's header row and says so.
TEST_F(ReloadTest, ARightOrderNumberIsRecordedInTheSendingsHeader) {
    // The sending's header row must exist before the save, with the same correlative the context
    // carries.
    database().execute(QStringLiteral("INSERT INTO [HCAB] ([TIP_DOC_D], [DOC_ID_D], [PERIODO], [FORMULARIO], "
                                      "[SEMANA], [CORREL]) VALUES (6, ?, '2009', '7724', 0, '002')"),
                       {kDeclarante});
    // Sent-return mode with a control code and the sending's correlative.
    engine().context().control = QStringLiteral("55443322");
    engine().context().enviada = true;
    engine().context().correl = QStringLiteral("002");
    setControl(Control::txtOrden, QStringLiteral("12345678"));
    // The check digit is computed from the control code and the order number, so the order number
    // is accepted.
    setControl(Control::txtVerifica,
               app::CalculaVerificador(engine().context().control, QStringLiteral("12345678")));
    const auto result = save();
    EXPECT_EQ(result.desenlace, Desenlace::Grabado);
    // Exactly one prompt, the message that the order number was saved.
    ASSERT_EQ(prompts_->shown.size(), 1u);
    EXPECT_EQ(prompts_->shown[0].text, QString::fromUtf16(returnform::save::kOrdenGrabado));
    QVariantList stored;
    // Holds the last row read; HCAB has only the inserted row.
    database().forEachRow(QStringLiteral("SELECT * FROM [HCAB]"), {},
                          [&](const QVariantList& r) { stored = r; });
    ASSERT_FALSE(stored.isEmpty());
    const schema::Table& hcab = *schema::findTable(QStringLiteral("HCAB"));
    EXPECT_EQ(stored[hcab.columnIndex(QStringLiteral("NORDEN"))].toString(), "12345678");
    // The last column holds a control number computed over the row with that column blank, so it
    // is blanked before the number is computed again.
    const QString cNumero = stored.back().toString();
    stored.back() = QString();
    EXPECT_EQ(cNumero, app::NumeroControl(hcab, stored, 6));
    // In this mode the save writes no return header.
    EXPECT_EQ(count("CAB"), 0) << "nothing else is written";
}

} // namespace
} // namespace save_test
