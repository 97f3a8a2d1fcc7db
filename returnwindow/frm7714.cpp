/*
 * Builds the return form's window as a mirror of a ReturnEngine held by reference. The constructor
 * builds the widgets, binds listeners on the engine's boxes, controls, option groups and tables,
 * then copies the whole engine state once. Each listener copies one box, control or group into its
 * widget with mirroring_ set, so handlers can tell a mirrored change from a user's. User input
 * flows the other way: box focus and keys, tab clicks and the command buttons call the engine,
 * validation, detail forms and save.
 */
#include "returnwindow/frm7714.h"

#include "app/check_digits.h"
#include "app/combo_items.h"
#include "app/taxpayers.h"
#include "app/window_common/help.h"
#include "import/windows/entry.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/locked_field.h"
#include "platform/ui/option_group.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "platform/validation/validacion.h"
#include "printing/windows/frm_consist.h"
#include "returnform/app_context.h"
#include "returnform/box_entry.h"
#include "returnform/save/grabar_form.h"
#include "returnform/validation/ident_checks.h"
#include "returnform/validation/valida_todo.h"
#include "returnwindow/detail_dispatch.h"
#include "returnwindow/form_layout.h"
#include "returnwindow/frm7714_support.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShowEvent>

namespace returnform::window {

using detail::ask;

namespace {

// The two system colour constants take the palette's button and base colours. Any other value is
// split by bytes; for example, 0x00FF0000 gives red 0, green 0, blue 255.
QColor colourOf(std::uint32_t vb, const QPalette& palette) {
    if (vb == colour::kButtonFace)
        return palette.color(QPalette::Button);
    if (vb == colour::kWindow)
        return palette.color(QPalette::Base);
    // VB colours are 0x00BBGGRR.
    return QColor(static_cast<int>(vb & 0xFF), static_cast<int>((vb >> 8) & 0xFF),
                  static_cast<int>((vb >> 16) & 0xFF));
}

// A control painted in its back colour (the sent view's grey; a control never coloured keeps the
// style's look); disabled, its value stays readable.
void paintBackColor(QWidget& control, std::uint32_t backColor) {
    ui::keepDisabledTextDark(control);
    const char* const painted = "backColourPainted";
    // White on a control never painted returns early, so it keeps the style's look. Once a control
    // has been painted, the flag lets a later white overwrite the grey.
    if (backColor == colour::kWhite && !control.property(painted).toBool())
        return;
    control.setProperty(painted, true);
    QPalette palette = control.palette();
    const QColor back = colourOf(backColor, palette);
    palette.setColor(QPalette::Base, back);
    // Combos draw their face with the Button role, so that role is painted too.
    if (qobject_cast<QComboBox*>(&control))
        palette.setColor(QPalette::Button, back);
    control.setPalette(palette);
}

} // namespace

Frm7714::Frm7714(ReturnEngine& engine, QWidget* parent) : ui::FormDialog(parent), engine_(engine) {
    setObjectName(QStringLiteral("Frm7714"));
    setWindowTitle(captionFrm7714());
    build();
    // Cmdgeneral(2) is the button cmdGeneralClick routes to salir.
    setExitButton(&Cmdgeneral(2));
    // F1 anywhere on the form opens the topic of the page shown.
    app::EnlazaAyudaF1(*this, [this] {
        // The topic is recomputed from the current tab before it is returned, so F1 follows the
        // page shown even when no tab click has run.
        showHelpTopic();
        return helpContextId_;
    });
    // The lists show their items without the hidden columns after the padding: the declarant's
    // name lengths, the document type's length and flags.
    if (auto* declarants = qobject_cast<ui::ComboBox*>(control(Control::CmbRuc)))
        declarants->setShownText(app::TextoVisibleContribuyente);
    for (Control c : docTypeCombos())
        if (auto* types = qobject_cast<ui::ComboBox*>(control(c)))
            types->setShownText(app::TextoVisibleTipoDoc);
    // refresh copies the full state once; after that, the listeners bound here keep each widget
    // current.
    bindEngine();
    refresh();
}

void Frm7714::showEvent(QShowEvent* event) {
    // Sized when first shown, before the dialog places itself: by then its opener has filled in
    // the lists and the load's captions, which widen the pages.
    if (!event->spontaneous() && !sized_) {
        sized_ = true;
        sizeToScreen();
    }
    ui::FormDialog::showEvent(event);
}

Frm7714::~Frm7714() = default;

ui::TextBox& Frm7714::TxtValor(int n) const {
    // Box numbers run from 0 to kMaxBoxNumber with gaps. A number out of range or without a box
    // throws NotABoxError rather than handing back a null reference.
    if (n < 0 || n > kMaxBoxNumber || !boxes_[static_cast<std::size_t>(n)])
        throw NotABoxError(n);
    return *boxes_[static_cast<std::size_t>(n)];
}

ui::OptionGroup& Frm7714::option(OptionGroup group) const {
    // Unlike mirrorOption, which skips a group with no widget, this expects the group's widget to
    // exist.
    return *options_.at(group);
}

QWidget* Frm7714::control(Control c) const {
    const auto found = controls_.find(c);
    // Returns nullptr for a control with no widget; callers check for it.
    return found == controls_.end() ? nullptr : found->second;
}

// ---- Mirroring the engine ---------------------------------------------------------------------

void Frm7714::bindEngine() {
    engine_.boxes().addTextListener([this](int n) { mirrorBox(n); });
    engine_.boxes().addPropertyListener([this](int n) { mirrorBoxProps(n); });
    engine_.controls().addControlListener([this](Control c) { mirrorControl(c); });
    engine_.controls().addOptionListener([this](OptionGroup g) { mirrorOption(g); });
    engine_.addTableListener([this](const QString& table) {
        // Only this table's changes reload a list, the condóminos one. The name is matched
        // case-insensitively.
        if (table.compare(QLatin1String("TMP_F7716CONDOMI"), Qt::CaseInsensitive) == 0)
            Get_Condominos();
    });
}

void Frm7714::refresh() {
    for (const BoxInfo& info : boxCatalogue()) {
        mirrorBox(info.number);
        mirrorBoxProps(info.number);
    }
    // Controls and option groups are walked by their integer values 0..count-1, so both enums must
    // stay contiguous from zero.
    for (int c = 0; c < kControlCount; ++c)
        mirrorControl(static_cast<Control>(c));
    for (int g = 0; g < kOptionGroupCount; ++g)
        mirrorOption(static_cast<OptionGroup>(g));
    applyTranslations();
    // The three lists read the return's database, so they load only when one is set.
    if (engine_.context().database) {
        Get_Dividendos();
        Get_Fideicomiso();
        Get_Condominos();
    }
}

void Frm7714::mirrorBox(int n) {
    ui::TextBox* box = boxes_[static_cast<std::size_t>(n)];
    // Returns early when the text already matches, so setText runs only on a real change.
    if (!box || box->text() == engine_.boxes().text(n))
        return;
    // std::exchange keeps the previous flag, so a nested mirror restores it instead of clearing it
    // early.
    const bool was = std::exchange(mirroring_, true);
    box->setText(engine_.boxes().text(n));
    mirroring_ = was;
}

// The field's caption label, when one is registered, follows the field's visibility.
void Frm7714::setVisibleWithLabel(QWidget& widget, bool visible) {
    widget.setVisible(visible);
    if (const auto found = fieldLabels_.find(&widget); found != fieldLabels_.end())
        found->second->setVisible(visible);
}

void Frm7714::mirrorBoxProps(int n) {
    ui::TextBox* box = boxes_[static_cast<std::size_t>(n)];
    if (!box)
        return;
    const BoxModel& m = engine_.boxes();
    box->setEnabled(m.enabled(n));
    // A box no key may erase is read-only to the editing commands too (cut, undo, the context
    // menu): an assisted box keeps what its detail form wrote, and the view of a sent return
    // keeps what was sent. Keys still reach the filters, so Enter or a digit opens the detail.
    const bool erasable =
        !isAssistedBox(n) ||
        boxKeyDownAllowed(n, true, engine_.controls().isChosen(OptionGroup::optTipoRenta, 3));
    box->setLocked(m.locked(n) || engine_.context().enviada || !erasable);
    setVisibleWithLabel(*box, m.visible(n));
    // A focused box keeps the editing length boxGotFocus gave it; boxLostFocus restores the other
    // one.
    if (!box->hasFocus())
        box->setMaxLength(m.maxLength(n));
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, colourOf(m.backColor(n), palette));
    box->setPalette(palette);
    // A computed or sent amount is read, not typed.
    ui::keepDisabledTextDark(*box);
    if (n == 167)
        place167();
}

void Frm7714::mirrorControl(Control c) {
    const ControlProps& p = engine_.controls()[c];
    const bool was = std::exchange(mirroring_, true);
    // The tab7736 value is the tab index. tab7736Tab0..Tab4 enable the five tabs by their offset
    // from Tab0, so tab7736Tab3 enables tab 3.
    if (c == Control::tab7736) {
        if (tab7736_->currentIndex() != p.value)
            tab7736_->setCurrentIndex(p.value);
    } else if (c >= Control::tab7736Tab0 && c <= Control::tab7736Tab4) {
        tab7736_->setTabEnabled(static_cast<int>(c) - static_cast<int>(Control::tab7736Tab0), p.enabled);
    } else if (QWidget* widget = control(c)) {
        widget->setEnabled(p.enabled);
        // fraDoc mirrors only its enabled state, never its visibility.
        if (c != Control::fraDoc)
            setVisibleWithLabel(*widget, p.visible);
        if (auto* combo = qobject_cast<ui::ComboBox*>(widget)) {
            QStringList current;
            for (int i = 0; i < combo->ListCount(); ++i)
                current << combo->List(i);
            // Items are replaced only when the list differs, so an unchanged list keeps its
            // selection.
            if (current != p.items) {
                combo->Clear();
                for (const QString& item : p.items)
                    combo->AddItem(item);
            }
            // An index past the list's end is ignored, and the current selection stays.
            if (combo->ListIndex() != p.listIndex && p.listIndex < combo->ListCount())
                combo->setListIndex(p.listIndex);
            paintBackColor(*combo, p.backColor);
        } else if (auto* box = qobject_cast<ui::TextBox*>(widget)) {
            if (box->text() != p.text)
                box->setText(p.text);
            paintBackColor(*box, p.backColor);
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            label->setText(p.text);
        } else if (c == Control::hsDeuda && p.value >= 1) {
            hsDeuda_->setValue(p.value);
        }
    }
    mirroring_ = was;
}

void Frm7714::mirrorOption(OptionGroup g) {
    const auto found = options_.find(g);
    if (found == options_.end())
        return;
    ui::OptionGroup& group = *found->second;
    const OptionGroupState& state = engine_.controls().option(g);
    const bool was = std::exchange(mirroring_, true);
    // An unset choice is passed on as -1.
    group.choose(state.chosen.value_or(-1));
    if (g == OptionGroup::optTipoRenta)
        mirrorBoxProps(115); // with both income types box 115 may be erased
    for (const OptionGroupDesign& design : optionGroupDesigns())
        if (design.group == g)
            for (const OptionDesign& o : design.options)
                group.option(o.index)->setEnabled(state.enabled[static_cast<std::size_t>(o.index)]);
    mirroring_ = was;
}

// ---- Box entry ----------------------------------------------------------------------------------

void Frm7714::boxGotFocus(int n) {
    ui::TextBox& box = TxtValor(n);
    // Focus swaps in the editing max length; boxLostFocus swaps it back before the engine leaves
    // the box.
    box.setMaxLength(focusedMaxLength(n, box.maxLength()));
    engine_.focusBox(n);
}

void Frm7714::boxLostFocus(int n) {
    ui::TextBox& box = TxtValor(n);
    box.setMaxLength(leftMaxLength(n, box.maxLength()));
    engine_.leaveBox(n);
}

void Frm7714::boxKey(int n, char16_t key, char16_t& kept) {
    // Any key marks the return modified, even a key the filter drops.
    engine_.setModificado(true);
    QString docTypeItem;
    // A number box tied to a document-type combo is filtered by that combo's chosen item. Other
    // boxes get an empty item.
    for (Control c : docTypeCombos())
        if (numberBoxOf(c) == n)
            docTypeItem = engine_.controls().text(c);
    const KeyOutcome out = filterBoxKey(n, key, docTypeItem);
    // kept returns the key to let through, which the filter may have changed or dropped.
    kept = out.key;
    if (out.openDetail)
        abreDetalle(n);
}

void Frm7714::abreDetalle(int n) {
    const std::optional<DetailOpener> open = detailFormOf(n);
    // A box with no detail form in the catalogue does nothing.
    if (!open)
        return;
    (*open)(DetailCall{engine_, n, engine_.context().enviada});
}

// ---- Tabs ---------------------------------------------------------------------------------------

void Frm7714::tabClick(int previousTab) {
    // A tab change made by mirroring only updates the help topic; it is neither written back nor
    // checked.
    if (mirroring_) {
        showHelpTopic();
        return;
    }
    engine_.controls().setValue(Control::tab7736, tab7736_->currentIndex());
    // Leaving the identification tab (index 0) of an unsent return runs its checks. On failure,
    // focus goes to the failing control and the help topic stays as it was, while the engine
    // already holds the new tab index.
    if (!engine_.context().enviada && previousTab == 0) {
        ShellPrompts prompts(captionFrm7714());
        const validation::IdentResult result = validation::DejaIdentificacion(engine_, prompts);
        if (!result.ok) {
            if (result.focus)
                if (QWidget* widget = control(*result.focus))
                    widget->setFocus();
            return;
        }
    }
    showHelpTopic();
}

void Frm7714::showHelpTopic() {
    const int tab = tab7736_->currentIndex();
    // Tab 4 takes its topic from SSTab3's current tab, with a -1 index clamped to 0. A -1 tab7736
    // index leaves the topic unchanged.
    if (tab == 4)
        helpContextId_ =
            sstab3Design()[static_cast<std::size_t>(std::max(0, sstab3_->currentIndex()))].helpTopic;
    else if (tab >= 0)
        helpContextId_ = tab7736Design()[static_cast<std::size_t>(tab)].helpTopic;
}

// ---- Command buttons ------------------------------------------------------------------------------

void Frm7714::cmdGeneralClick(int index) {
    // Index 0 checks the whole return and shows inconsistencies through the printing form, 1
    // saves, 2 exits, and 3 opens custom_import's form after the identification check passes.
    // Other indices do nothing.
    switch (index) {
    case 0: {
        validation::Entorno entorno;
        entorno.muestraInconsistencias = [this](const QString& path) {
            printing::MuestraInconsistencias(*engine_.context().database, path, engine_.context().reloj,
                                             this);
        };
        validation::ValidaTodo(engine_, QStringLiteral("0"), entorno);
        break;
    }
    case 1:
        grabar();
        break;
    case 2:
        salir();
        break;
    case 3:
        if (validation::ValIdent2(engine_, engine_.prompts())) {
            const ::validation::cValidacion util;
            const ReturnContext& context = engine_.context();
            custom_import::abreFrmSombra(
                {engine_, *context.database, context.sysPath, context.rutaTemp, util});
        }
        break;
    default:
        break;
    }
}

bool Frm7714::grabar() {
    // bCerrarAlGrabar_, set by salir, asks the save to close the form once it completes.
    save::EntornoGrabar entorno{&engine_.prompts()};
    entorno.cerrarAlGrabar = bCerrarAlGrabar_;
    const save::ResultadoGrabar r = save::GrabarForm(engine_, entorno);
    if (r.cerrarForm)
        accept();
    // True only when the return was saved, with or without inconsistencies; salir stops on false
    // and keeps the form open.
    return r.desenlace == save::Desenlace::Grabado ||
           r.desenlace == save::Desenlace::GrabadoConInconsistencias;
}

void Frm7714::salir() {
    // For a sent return, leaving only offers to save a changed order number; otherwise the form
    // closes without asking.
    if (engine_.context().enviada) {
        if (engine_.context().cambioOrden) {
            if (ask(QStringLiteral(" El número de orden ha cambiado. ¿Desea guardar los cambios?"),
                    captionFrm7714(), ui::Icon::Question, ui::Buttons::YesNo, 1) == ui::Answer::Yes) {
                // A number that is too short or has a wrong check digit keeps the form open and is
                // not saved.
                if (const std::optional<save::FaltaOrden> falta = save::revisaOrden(engine_)) {
                    ask(*falta == save::FaltaOrden::Corto ? QStringLiteral("El número de orden es incorrecto")
                                                          : QStringLiteral("Dígito verificador incorrecto"),
                        captionFrm7714(), ui::Icon::Critical, ui::Buttons::Ok, 1);
                    return;
                }
                if (!grabar())
                    return;
            }
        }
        accept();
        return;
    }
    // An unchanged return closes without a prompt.
    if (!engine_.modificado()) {
        accept();
        return;
    }
    const ui::Answer answer =
        ask(QStringLiteral("¿El formulario ha sido modificado, desea guardar los cambios?"), captionFrm7714(),
            ui::Icon::Question, ui::Buttons::YesNoCancel, 1);
    // Cancel keeps the form open and leaves both flags as they were.
    if (answer == ui::Answer::Cancel)
        return;
    // Both answers stay for the form's life: a save refused by its checks leaves the form open, and
    // the next save that runs to its end closes it.
    bSalir_ = true;
    bCerrarAlGrabar_ = true;
    // No closes without saving. Yes saves, and that save closes the form through cerrarAlGrabar
    // only if it completes.
    if (answer == ui::Answer::No)
        accept();
    else
        grabar();
}

} // namespace returnform::window
