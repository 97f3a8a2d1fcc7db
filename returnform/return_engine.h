#pragma once

#include "platform/controls/forma_de_pago_zep.h"
#include "platform/db/database.h"
#include "platform/text/vb_clock.h"
#include "platform/text/vb_decimal.h"
#include "returnform/box_model.h"
#include "returnform/form_controls.h"
#include "schema/return_key.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace returnform {

// What the form asks and tells the user while its rules run. The window shows message boxes
// titled with the form's caption; a test records them and scripts the answers.
class Prompts {
public:
    enum class Icon { Information, Exclamation, Critical };
    virtual ~Prompts() = default;
    // A message with an OK button.
    virtual void message(const QString& text, Icon icon) = 0;
    // A Yes/No question with the critical icon and No as the default button; true for Yes.
    virtual bool question(const QString& text) = 0;
    // A statement of the form failed; the form goes on (the shared statement report).
    virtual void statementFailed(const db::DbError& error) = 0;
};

// Shows nothing and takes the default answer of every question (No).
class SilentPrompts final : public Prompts {
public:
    void message(const QString&, Icon) override {}
    bool question(const QString&) override { return false; }
    void statementFailed(const db::DbError&) override {}
};

// The return the engine works on and the values of its fiscal year, read once by the load: nothing
// on the recalculation path reads the database. While the return is open this is the one home of
// its mode and identity, and of the session's facts its rules need (returnform/app_context.h).
struct ReturnContext {
    vb::Decimal uit;            // the tax unit in force (3550 for 2009), read by the load
    vb::Decimal tasaDividendos; // the dividend withholding rate in force (PARAM '916')
    std::int16_t operacion = 1; // 1 new return, 2 existing return
    bool enviada = false;       // a sent return shown read-only
    bool recupera = false;      // a recovery in progress
    QString ruc;                // the declarant's taxpayer number
    QString nombre;             // the declarant's display name
    // The fiscal period: the session's, handed down by ReturnContextOn; emptied when the form
    // closes after a save.
    QString periodo;
    std::int16_t semana = 0;
    QString correl;           // the sending shown in sent-return mode
    QString nOrden;           // that sending's order number
    QString control;          // that sending's control number
    bool cambioOrden = false; // the user typed into the order number

    // The open database of the return's working, definitive and history tables and of the family's
    // codes: the load, the identification, payment and co-owner procedures, the checks and the
    // save read it; nothing on the recalculation path does.
    db::Database* database = nullptr;
    QString sysUser;  // the family user, whose taxpayers a new return's declarant list offers
    QString sysPath;  // the installation folder, ending with "/", where "Mens.txt" is written
    QString rutaTemp; // where the custom-file import unpacks its archive
    // The session's clock: "today" for the checks, the details and the import, and the save's date.
    vb::Clock reloj;
    // Length of a document number of a document type (PARAM '044'); 8 when the type is unknown.
    std::function<std::int16_t(const QString& code)> LongitudDocumento;
};

// One entry of a grid column's code translation list.
struct CodeText {
    int value = 0;
    QString text;
};

// The translation list of a PARAM list: each code's numeric value with the first 20 characters of
// its value text, ordered by value; an empty list stays empty (a grid then shows the stored codes
// as they are).
std::vector<CodeText> codeList(const db::Database& db, const QString& numero);

// The translation lists CargarDesFid fills for the trust and co-owner grids.
struct GridTranslations {
    std::vector<CodeText> documentTypes;  // trust grid columns 0 and 2, co-owner grid column 0
    std::vector<CodeText> patrimonyTypes; // trust grid column 4
    std::vector<CodeText> trustTypes;     // trust grid column 6
};

// Values the form gives the main window's status bar.
struct StatusValues {
    QString numdoc;
    QString razonsocial;
    QString formulario;
    QString periodo_ejercicio;

    friend bool operator==(const StatusValues&, const StatusValues&) = default;
};

// The widget-free core of the return form Frm7714: the boxes, the form's other state, the
// enabling rules, the computed boxes, the recalculation that follows every change of a box, the
// identification block, the payment data and the co-owner support. A window binds its widgets to
// boxes() and controls() and calls the procedures below; a test drives the same calls.
class ReturnEngine {
public:
    explicit ReturnEngine(ReturnContext context, std::shared_ptr<Prompts> prompts = {});
    ReturnEngine(const ReturnEngine&) = delete;
    ReturnEngine& operator=(const ReturnEngine&) = delete;

    ReturnContext& context() { return context_; }
    const ReturnContext& context() const { return context_; }
    BoxModel& boxes() { return boxes_; }
    const BoxModel& boxes() const { return boxes_; }
    FormControls& controls() { return controls_; }
    const FormControls& controls() const { return controls_; }
    controls::FormaDePagoZEP& FormaDePagoZEP1() { return pago_; }
    const controls::FormaDePagoZEP& FormaDePagoZEP1() const { return pago_; }
    const StatusValues& status() const { return status_; }
    // What the form gives the main window's status bar; heard by the status listeners. The window
    // passes it on, with the declarant's name (context().nombre), to the main window.
    void setStatus(const StatusValues& status);
    using StatusListener = std::function<void()>;
    void addStatusListener(StatusListener listener) { statusListeners_.push_back(std::move(listener)); }
    const GridTranslations& gridTranslations() const { return translations_; }
    // How the form talks to the user (the load tells of values it could not read).
    Prompts& prompts() const { return *prompts_; }

    // ---- Driving the form -------------------------------------------------------------------
    // A box takes the focus: both change counters go back to 0 and the text takes its editing
    // form (plain digits), a change with its recalculation (the maximum length is the window's).
    void focusBox(int n);
    // The user types a box's new text: the box takes the focus, then editText.
    void typeText(int n, const QString& text);
    // An edit of the box that has the focus (the window's every keystroke): the text, cut to the
    // box's maximum length when it has one, replaces the old one as one change, and the change
    // runs the recalculation. A locked box takes no input.
    void editText(int n, const QString& text);
    // A write by code (a detail form's total, the import): one change with its recalculation.
    void setText(int n, const QString& text) { boxes_.setText(n, text); }
    // A text put in while loading: the box changes but nothing is recalculated.
    void loadText(int n, const QString& text);
    // A box loses the focus: the text takes its display form (separators, parentheses) as a
    // change; then leaving 107 or 108 opens or closes the fourth-category payer boxes, leaving 102
    // or 133 opens or closes the co-ownership question.
    void leaveBox(int n);
    // Choosing an option runs its click handling, as a click does.
    void choose(OptionGroup group, int index);
    // Leaves no option of the group chosen (no click handling runs).
    void clearOption(OptionGroup group) { controls_.setChosen(group, std::nullopt); }
    // Choosing an item of a combo runs the combo's click handling (CmbRuc, cboProfesion, the
    // document-type combos); -1 leaves no item chosen.
    void chooseItem(Control combo, int index);
    // A selection by code (-1: none): the combo's click handling runs when the chosen item changes.
    void selectItem(Control combo, int index);

    // A load is under way: a change of a box recalculates nothing.
    bool cargando() const { return cargando_; }
    // The load has finished (the option questions ask only then).
    bool cargado() const { return cargado_; }
    // The return changed since it was loaded or saved.
    bool modificado() const { return modificado_; }
    void setModificado(bool value) { modificado_ = value; }
    std::int16_t iCambios200() const { return iCambios200_; }
    std::int16_t iCambios201() const { return iCambios201_; }
    // The income type chosen last, as text ("" before any choice).
    const QString& tipoRenta() const { return tipoRenta_; }

    // Marks a load: cargando() for its life; at its end cargado() and not modificado().
    class LoadScope {
    public:
        explicit LoadScope(ReturnEngine& engine);
        ~LoadScope();
        LoadScope(const LoadScope&) = delete;
        LoadScope& operator=(const LoadScope&) = delete;

    private:
        ReturnEngine& engine_;
    };

    // ---- Box values ---------------------------------------------------------------------------
    vb::Decimal Vale(int n) const { return boxes_.Vale(n); }
    bool Vacio(int n) const { return boxes_.Vacio(n); }
    // Display format of an amount box: "###,###,###,##0", a negative as its absolute value in
    // "(###,###,###,##0)", a text that is not a number emptied.
    void Forma(int n);

    // ---- Box states and groups ----------------------------------------------------------------
    void Habcasilla(int n);
    void HabcasillaAsis(int n);
    void Descasilla(int n);
    void Descasilla2(int n);
    void DescasillaRec(int n, int borra);
    void HabDeuda(int column);
    void DesDeuda(int column);
    void HabDeudaRec(int column);
    void DesDeudaRec(int column);
    void HabAmazonia();
    void DesAmazonia();
    void HabCuarta();
    void DesCuarta();
    void HabAlquiler();
    void DesAlquiler();
    void HabTipDec();
    void DesTipDec();
    void Arregla(int page);
    void DesTodo();
    void ActivaBotonesForm(const QString& box, const QString& value);

    // ---- Computed boxes -----------------------------------------------------------------------
    void Calcular501();
    void Calcular502();
    void Calcular503();
    void Calcular515();
    void Calcular153();
    void Calcular155();
    void Calcular159161();
    void Calcular164();
    void Calcular507();
    void Calcular508();
    void Calcular509();
    void Calcular510();
    void Calcular511();
    void Calcular512();
    void Calcular513();
    void Calcular517();
    void Calcular120();
    void Calcular158();
    void Calcular141142();
    void Calcular146();
    void Calcular518();
    void Calcular200();
    void Calcular201();
    // The limit of the foreign-source tax credit of box 122, whole units without separators;
    // "" when it cannot be computed.
    QString Calcular122() const;

    // ---- Identification -----------------------------------------------------------------------
    void CargaIdent();
    void CargaNombre();

    // ---- Payment data -------------------------------------------------------------------------
    void CalcularImporteTotal();
    void CargarCab();

    // ---- Co-owners, legal norms and grid translations -------------------------------------------
    QString NumSuministros() const;
    void BorraSuministros();
    bool eliminar_sum(std::int16_t tipoDocumento, const QString& numero);
    void BorraAsis(const QString& box);
    void CargarDesFid();
    // Heard after the form deleted rows of a working table ("TMP_F7716CONDOMI", "TMP_F7716NORMAS"),
    // so that a grid bound to it can be read again.
    using TableListener = std::function<void(const QString& table)>;
    void addTableListener(TableListener listener) { tableListeners_.push_back(std::move(listener)); }

private:
    void boxChanged(int n);
    void runRule(int n);
    void writeResult(int n, bool blank, const vb::Decimal& value, bool notBelowZero);
    void writeSumOfLines(int n);
    void splitBalance(int favour, int treasury, int choice, bool blank, const vb::Decimal& r);
    void disableCombo(Control c);
    void clickTipoRenta(int index);
    void clickRectifica(int index);
    void clickSom(int index);
    void clickCondomino(int index);
    void clickElabora(int index);
    void clickExentas(OptionGroup group, int index);
    void clickCombo(Control combo);
    void clickCmbRuc();
    void clickProfesion();
    void clickDocType(Control combo);
    db::Database& database() const;
    void execute(const QString& table, const QString& sql, const QVariantList& params);

    ReturnContext context_;
    std::shared_ptr<Prompts> prompts_;
    BoxModel boxes_;
    FormControls controls_;
    controls::FormaDePagoZEP pago_;
    StatusValues status_;
    GridTranslations translations_;
    QString tipoRenta_;
    bool cargando_ = false;
    bool cargado_ = false;
    bool modificado_ = false;
    std::int16_t iCambios200_ = 0;
    std::int16_t iCambios201_ = 0;
    int cascadeDepth_ = 0;
    std::vector<TableListener> tableListeners_;
    std::vector<StatusListener> statusListeners_;
};

} // namespace returnform
