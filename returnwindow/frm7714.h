#pragma once

#include "details/income/grids/grid_list.h"
#include "platform/ui/form_dialog.h"
#include "returnform/load/carga.h"
#include "returnform/return_engine.h"

#include <QDate>
#include <array>
#include <functional>
#include <map>
#include <memory>

class QBoxLayout;
class QGridLayout;
class QGroupBox;
class QLabel;
class QTabWidget;
class QPushButton;
class QScrollBar;
class QVBoxLayout;
class QWidget;

namespace ui {
class BoundGrid;
class ComboBox;
class MaskedEdit;
class OptionGroup;
class TabControl;
class TextBox;
} // namespace ui

namespace returnform::window {

// The return form: a window bound to a return engine. Every rule lives in the engine and the
// validation; the window mirrors the engine's boxes and controls into its widgets and hands
// what the user types, chooses and clicks to the engine. Escape and the title-bar close press
// "&Salir".
class Frm7714 : public ui::FormDialog {
    Q_OBJECT

public:
    Frm7714(ReturnEngine& engine, QWidget* parent = nullptr);
    ~Frm7714() override;

    ReturnEngine& engine() { return engine_; }
    ui::TextBox& TxtValor(int n) const;
    ui::TabControl& tab7736() const { return *tab7736_; }
    ui::TabControl& SSTab3() const { return *sstab3_; }
    ui::OptionGroup& option(OptionGroup group) const;
    QWidget* control(Control c) const;
    QPushButton& Cmdgeneral(int index) const { return *cmdgeneral_.at(static_cast<std::size_t>(index)); }
    ui::BoundGrid& Grid_Dividendos() const { return *gridDividendos_; }
    ui::BoundGrid& TDBGrid1() const { return *gridFideicomisos_; }
    ui::BoundGrid& dbGridCon() const { return *gridCondominos_; }
    // The help topic of the page shown.
    int helpContextId() const { return helpContextId_; }

    // bCerrarAlGrabar: the exit question was answered Yes or No; a save that runs to its end then
    // closes the form. bSalir: the form is leaving after that question. Neither is cleared while
    // the form is open.
    bool bCerrarAlGrabar() const { return bCerrarAlGrabar_; }
    bool bSalir() const { return bSalir_; }
    // The captions the load writes (the fiscal year, the deduction limit of box 507).
    void setCaptions(const LoadCaptions& captions);

    // Every widget takes the engine's state (after a load).
    void refresh();
    // Binds the three grids to their working tables again and refreshes their labels and box 118.
    void Get_Dividendos();
    void Get_Fideicomiso();
    void Get_Condominos();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    QWidget* addPage(QTabWidget& tabs, Page page, const char* caption);
    QVBoxLayout& pageLayout(Page page) const;
    void addRows(Page page, Section section);
    QGroupBox* addBoxFrame(const QString& caption, Page page, Section section, const char* name);
    void buildDeudaPage();
    void buildIdentification(QVBoxLayout& page);
    void buildIncomePages();
    void buildDatosContri();
    void buildOtrosIngresos();
    void buildAlquileres();
    void buildOptionRow(OptionGroup g, QBoxLayout& layout, QWidget& parent);
    QGroupBox* buildOptionFrame(OptionGroup g, QWidget& parent, const char* name);
    ui::TextBox& buildBox(const BoxInfo& info, QWidget& host);
    // Places the boxes of one section of a page, in catalogue order, as rows of the grid.
    void placeBoxes(Page page, Section section, QGridLayout& grid);
    void place167();
    void buildGrids();
    void buildButtons(QVBoxLayout& layout);
    // As large as its pages want, within the room its screen leaves it.
    void sizeToScreen();
    void bindEngine();
    void mirrorBox(int n);
    void setVisibleWithLabel(QWidget& widget, bool visible);
    void mirrorBoxProps(int n);
    void mirrorControl(Control c);
    void mirrorOption(OptionGroup g);

    void boxGotFocus(int n);
    void boxLostFocus(int n);
    void boxKey(int n, char16_t key, char16_t& kept);
    void abreDetalle(int n);

    void tabClick(int previousTab);
    void showHelpTopic();
    void cmdGeneralClick(int index);
    // Saving the return ("&Grabar", and "&Salir" answered Yes), in one transaction: true when
    // saved.
    bool grabar();
    void salir();
    void applyTranslations();
    void dividendos(int index);
    void fideicomisos(int index);
    // A button of the dividend or trust grid through the grid's list rules.
    void pulsaGrid(ui::BoundGrid& grid, const details::income::grids::DescripcionGrid& descripcion,
                   const std::function<void()>& refresca, int index, Control nuevo);
    void condominoNuevo();
    void condominoEliminar();

    ReturnEngine& engine_;
    std::array<ui::TextBox*, kMaxBoxNumber + 1> boxes_{};
    std::map<Control, QWidget*> controls_;
    std::map<OptionGroup, ui::OptionGroup*> options_;
    std::map<Page, QWidget*> pages_;
    ui::TabControl* tab7736_ = nullptr;
    ui::TabControl* sstab3_ = nullptr;
    std::array<QPushButton*, 4> cmdgeneral_{};
    ui::BoundGrid* gridDividendos_ = nullptr;
    ui::BoundGrid* gridFideicomisos_ = nullptr;
    ui::BoundGrid* gridCondominos_ = nullptr;
    QLabel* lblCtdRetenciones_ = nullptr;
    QLabel* lblTotalDistribuido_ = nullptr;
    QLabel* lblTotalRetencion_ = nullptr;
    QLabel* label18_ = nullptr;
    QLabel* label17_ = nullptr;
    QLabel* lblCompras35_ = nullptr;
    // The labels the load writes, by their box.
    std::map<int, QLabel*> boxLabels_;
    // Box 167 stands in the column of the declared income type: its row in the first debt frame.
    QGridLayout* grid167_ = nullptr;
    QBoxLayout* pair167_ = nullptr;
    // The label beside a box or field, hidden with it.
    std::map<const QWidget*, QLabel*> fieldLabels_;
    QScrollBar* hsDeuda_ = nullptr;
    int helpContextId_ = 0;
    bool mirroring_ = false;
    bool bCerrarAlGrabar_ = false;
    bool bSalir_ = false;
    bool sized_ = false;
};

} // namespace returnform::window
