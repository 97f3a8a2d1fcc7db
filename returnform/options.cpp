/*
 * Handles the form's option groups. choose records the answer and routes it to the group's
 * handler, which enables or disables tabs, frames, boxes and buttons. Some handlers ask before
 * clearing data already entered. The handlers read cargando_ to skip messages and clearing during
 * a load, and cargado_ to act only once the load has finished. A refused question re-chooses
 * answer 1 through choose. ActivaBotonesForm turns stored indicator rows into choices, so loaded
 * answers take the same path as clicks.
 */
#include "app/combo_items.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"
#include "returnform/messages.h"
#include "returnform/return_engine.h"

namespace returnform {
namespace {

const QString kTipoRentaFijo = QStringLiteral(
    "El Tipo de Renta seleccionado no podrá ser cambiado posteriormente en esta declaración, verifique");
const QString kRectificaTodo = QStringLiteral("Recuerde que debe consignar información en todas las casillas "
                                              "inclusive aquellas que no está rectificando.");
const QString kSinDeclarante =
    QStringLiteral("Debe seleccionar un declarante (dato ubicado en el rubro Identificación)");
const QString kBorraCondominos =
    QStringLiteral("Ya ha registrado condóminos. Si cambia se borrará esta información. ¿Esta seguro?");

QString borraAsistente(int box) {
    return QStringLiteral("Ya ha registrado datos en el asistente de la casilla %1. Si cambia se borrará "
                          "esta información. ¿Esta seguro?")
        .arg(box);
}

} // namespace

void ReturnEngine::choose(OptionGroup group, int index) {
    controls_.setChosen(group, index);
    // optPor and Count only record the choice.
    switch (group) {
    case OptionGroup::optTipoRenta:
        clickTipoRenta(index);
        break;
    case OptionGroup::OptRectifica:
        clickRectifica(index);
        break;
    case OptionGroup::optSom:
        clickSom(index);
        break;
    case OptionGroup::optInmueble:
        // Answer 1 calls HabAlquiler; any other index calls DesAlquiler.
        index == 1 ? HabAlquiler() : DesAlquiler();
        break;
    case OptionGroup::optPor:
        break;
    case OptionGroup::OptElabora:
        clickElabora(index);
        break;
    case OptionGroup::optCondomino:
        clickCondomino(index);
        break;
    case OptionGroup::optExonera:
    case OptionGroup::optInafecta:
        clickExentas(group, index);
        break;
    case OptionGroup::Count:
        break;
    }
}

void ReturnEngine::clickTipoRenta(int index) {
    // The warning is shown only for the user's own choice, not for one restored by the load.
    if (!cargando_)
        prompts_->message(kTipoRentaFijo, Prompts::Icon::Information);
    // With answer 0 of OptRectifica chosen, the plain Deuda handlers are used; otherwise the Rec
    // ones are.
    const bool noRectifica = controls_.isChosen(OptionGroup::OptRectifica, 0);
    switch (index) {
    case 1:
        controls_.setEnabled(Control::tab7736Tab1, true);
        controls_.setEnabled(Control::tab7736Tab2, false);
        if (noRectifica) {
            HabDeuda(1);
            DesDeuda(2);
        } else {
            HabDeudaRec(1);
            DesDeudaRec(2);
        }
        HabTipDec();
        HabcasillaAsis(156);
        boxes_.setColumn(167, Column::Capital);
        break;
    case 2:
        controls_.setEnabled(Control::tab7736Tab1, false);
        controls_.setEnabled(Control::tab7736Tab2, true);
        if (noRectifica) {
            DesDeuda(1);
            HabDeuda(2);
        } else {
            HabDeudaRec(2);
            DesDeudaRec(1);
        }
        DesTipDec();
        boxes_.setColumn(167, Column::Trabajo);
        HabcasillaAsis(125);
        break;
    case 3:
        controls_.setEnabled(Control::tab7736Tab1, true);
        controls_.setEnabled(Control::tab7736Tab2, true);
        // Type 3 opens both tabs and both debt parts with the plain handlers, whatever
        // OptRectifica holds.
        HabDeuda(1);
        HabDeuda(2);
        HabTipDec();
        DescasillaRec(156, 1);
        HabcasillaAsis(125);
        boxes_.setColumn(167, Column::Capital);
        break;
    // An index outside 1 to 3 changes nothing and leaves tipoRenta_ as it was.
    default:
        return;
    }
    tipoRenta_ = QString::number(index);
}

void ReturnEngine::clickRectifica(int index) {
    // Sets modificado_ for every answer, even one restored by the load.
    modificado_ = true;
    if (index == 1) {
        if (!cargando_)
            prompts_->message(kRectificaTodo, Prompts::Icon::Exclamation);
        controls_.setEnabled(Control::fraTipoRenta, true);
        // A sent return keeps the income type frame locked even after answer 1.
        if (context_.enviada)
            controls_.setEnabled(Control::fraTipoRenta, false);
    } else if (controls_.chosen(OptionGroup::optTipoRenta)) {
        controls_.setEnabled(Control::fraTipoRenta, false);
    }
}

void ReturnEngine::clickSom(int index) {
    const bool sinTipoRenta = !controls_.chosen(OptionGroup::optTipoRenta).has_value();
    if (index == 1) {
        controls_.setEnabled(Control::Cmdgeneral3, true);
        if (cargando_)
            return;
        // For a new return with no declarant, or for any return with no income type, the user is
        // told and the answer is undone with Cmdgeneral3 disabled; otherwise answer 1 stands with
        // Cmdgeneral3 enabled.
        if (context_.operacion == 1 && vb::Trim(controls_.text(Control::CmbRuc)).isEmpty()) {
            prompts_->message(kSinDeclarante, Prompts::Icon::Critical);
        } else if (sinTipoRenta) {
            prompts_->message(QString::fromUtf16(kSinTipoRenta), Prompts::Icon::Information);
        } else {
            return;
        }
        controls_.setChosen(OptionGroup::optSom, std::nullopt);
        controls_.setEnabled(Control::Cmdgeneral3, false);
        return;
    }
    controls_.setEnabled(Control::Cmdgeneral3, false);
    // Answer 0 without an income type is also undone, and Cmdgeneral3 is left enabled.
    if (!cargando_ && sinTipoRenta) {
        prompts_->message(QString::fromUtf16(kSinTipoRenta), Prompts::Icon::Information);
        controls_.setChosen(OptionGroup::optSom, std::nullopt);
        controls_.setEnabled(Control::Cmdgeneral3, true);
    }
}

void ReturnEngine::clickCondomino(int index) {
    const bool si = index == 1;
    controls_.setEnabled(Control::cmdCondominio0, si);
    controls_.setEnabled(Control::cmdCondominio1, si);
    controls_.setEnabled(Control::fraDoc, si);
    // There is nothing to clear for answer 1, before the load has finished, or when fewer than one
    // co-owner record exists.
    if (si || !cargado_ || vb::Val(NumSuministros()) < vb::Decimal(1))
        return;
    // Refusing re-chooses answer 1, which re-enables the co-owner controls through this same
    // handler.
    if (!prompts_->question(kBorraCondominos)) {
        choose(OptionGroup::optCondomino, 1);
        return;
    }
    BorraSuministros();
    controls_.setText(Control::lblNumSum, QStringLiteral("0 Registro(s)"));
    // The answer is cleared only when boxes 100 and 102 are both empty.
    if (Vacio(100) && Vacio(102))
        controls_.setChosen(OptionGroup::optCondomino, std::nullopt);
}

void ReturnEngine::clickElabora(int index) {
    // Does nothing until cargado_ is set, so a loaded answer keeps the stored boxes.
    if (!cargado_)
        return;
    if (index == 1) {
        controls_.setEnabled(Control::FraLegal, false);
        // Answer 1 copies the declarant's name boxes 801 to 803 into boxes 811 to 813.
        boxes_.setText(811, boxes_.text(801));
        boxes_.setText(812, boxes_.text(802));
        boxes_.setText(813, boxes_.text(803));
        // The taxpayer number's type, found as a combo's selection by code finds it (the last item
        // when none is).
        const QStringList& items = controls_[Control::cmbtipdoc301].items;
        const int position =
            app::PosicionEnCombo(std::vector<QString>(items.begin(), items.end()), QStringLiteral("06"), 2);
        // chooseItem runs clickDocType, which sets box 302's length and, outside a load, clears
        // the box, so the number must be written after it.
        if (position >= 0)
            chooseItem(Control::cmbtipdoc301, position);
        boxes_.setText(302, context_.ruc);
    } else {
        controls_.setEnabled(Control::FraLegal, true);
        for (int n : {811, 812, 813, 302})
            boxes_.setText(n, QString());
        // With -1, the handler runs only when an item was selected.
        selectItem(Control::cmbtipdoc301, -1);
    }
}

void ReturnEngine::clickExentas(OptionGroup group, int index) {
    const bool exonera = group == OptionGroup::optExonera;
    const int box = exonera ? 200 : 201;
    if (index == 1) {
        Habcasilla(box);
        // The opened box is coloured cyan to mark it.
        boxes_.setBackColor(box, colour::kCyan);
        return;
    }
    // The exempt-income answer restored by the load changes nothing; the non-taxable one has
    // never had that guard.
    if (exonera && !cargado_)
        return;
    // Only a filled box asks the question; an empty one is closed without a question.
    if (!vb::Trim(boxes_.text(box)).isEmpty()) {
        if (!prompts_->question(borraAsistente(box))) {
            choose(group, 1);
            return;
        }
        if (exonera) {
            // Clears boxes 535 to 539 and the wizard data stored under 539.
            for (int n = 535; n <= 539; ++n)
                boxes_.setText(n, QString());
            BorraAsis(QStringLiteral("539"));
        } else {
            for (int n = 530; n <= 534; ++n)
                boxes_.setText(n, QString());
            // Clears boxes 530 to 534, the wizard data stored under 540, and box 540 itself.
            BorraAsis(QStringLiteral("540"));
            boxes_.setText(540, QString());
        }
    }
    Descasilla(box);
}

void ReturnEngine::ActivaBotonesForm(const QString& box, const QString& value) {
    struct Indicator {
        const char* box;
        OptionGroup group;
    };
    static constexpr Indicator kByIndex[] = {
        {"552", OptionGroup::optPor},       {"554", OptionGroup::optSom},
        {"556", OptionGroup::OptElabora},   {"559", OptionGroup::optCondomino},
        {"560", OptionGroup::optExonera},   {"561", OptionGroup::optInafecta},
        {"171", OptionGroup::optTipoRenta},
    };
    // Only "0" chooses answer 0; any other value, a blank one included, chooses 1.
    if (box == QLatin1String("871")) {
        choose(OptionGroup::OptRectifica, value == QLatin1String("0") ? 0 : 1);
        return;
    }
    // "1" chooses answer 1, and any other stored value chooses 2.
    if (box == QLatin1String("027")) {
        choose(OptionGroup::optInmueble, value == QLatin1String("1") ? 1 : 2);
        return;
    }
    for (const Indicator& indicator : kByIndex) {
        if (box != QLatin1String(indicator.box))
            continue;
        // A value that names no option cannot come from a saved return: it is passed over.
        const std::optional<vb::Decimal> number = vb::parseNumber(value);
        // Rejects non-numbers, non-integers and magnitudes above 9; for example "2" chooses index
        // 2, while "1.5" or "12" is passed over.
        if (!number || number->abs() > vb::Decimal(9) || *number != number->round(0))
            return;
        const int index = static_cast<int>(number->toInt64());
        // An integer that is not an index of the group is passed over as well.
        if (!isOptionIndex(indicator.group, index))
            return;
        choose(indicator.group, index);
        // clickElabora does nothing before cargado_ is set, so a loaded answer 1 locks the legal
        // frame here.
        if (indicator.group == OptionGroup::OptElabora && index == 1)
            controls_.setEnabled(Control::FraLegal, false);
        return;
    }
}

} // namespace returnform
