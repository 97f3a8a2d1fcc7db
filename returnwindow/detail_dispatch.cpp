#include "returnwindow/detail_dispatch.h"

#include "details/boxes/windows/entry.h"
#include "details/common/engine_sink.h"
#include "details/income/windows/entry.h"
#include "details/payments/windows/entry.h"

namespace returnform::window {

namespace {

using details::ListContext;

// What a list opened from a box is told: the return's database, where its total goes, the box,
// the read-only view, the year and "today".
template <typename Context> Context listContext(const DetailCall& call, details::BoxSink& sink) {
    Context context;
    context.database = call.engine.context().database;
    context.boxes = &sink;
    context.casilla = QString::number(call.box);
    context.enviada = call.enviada;
    context.periodo = call.engine.context().periodo;
    context.today = details::hoySegun(call.engine.context().reloj);
    return context;
}

template <typename Open> DetailOpener payments(Open open) {
    return [open](const DetailCall& call) {
        details::EngineBoxSink sink(call.engine);
        open(listContext<ListContext>(call, sink));
    };
}

// The payer, donee and bank list of an income box.
DetailOpener income() {
    return [](const DetailCall& call) {
        details::EngineBoxSink sink(call.engine);
        auto context = listContext<details::income::ListaContexto>(call, sink);
        context.ruc = call.engine.context().ruc;
        details::income::abreFrmRet(context);
    };
}

// A form that splits one box into lines.
template <int (*Open)(const details::boxes::BoxEntryContext&)> DetailOpener lines() {
    return [](const DetailCall& call) { Open({&call.engine, QString::number(call.box), call.enviada}); };
}

// One opener per detail form of the box catalogue.
std::optional<DetailOpener> openerOf(DetailForm form) {
    namespace boxes = details::boxes;
    namespace pay = details::payments;
    switch (form) {
    case DetailForm::None:
        return std::nullopt;
    case DetailForm::frmRet:
        return income();
    case DetailForm::frmFicta:
        return lines<boxes::abreFrmFicta>();
    case DetailForm::FrmPerdidas:
        return lines<boxes::abreFrmPerdidas>();
    case DetailForm::FrmAmazonia:
        return lines<boxes::abreFrmAmazonia>();
    case DetailForm::frmEjercicioAnt:
        return lines<boxes::abreFrmEjercicioAnt>();
    case DetailForm::FrmExoneradas:
        return lines<boxes::abreFrmExoneradas>();
    case DetailForm::FrmInafectas:
        return lines<boxes::abreFrmInafectas>();
    case DetailForm::frmFext:
        return payments(pay::abreFrmFext);
    case DetailForm::frmNorma:
        return payments(pay::abreFrmNorma);
    case DetailForm::frmPagCta:
        return payments(pay::abreFrmPagCta);
    case DetailForm::frmPagos:
        return payments(pay::abreFrmPagos);
    }
    return std::nullopt;
}

} // namespace

std::optional<DetailOpener> detailFormOf(int box) {
    return isBox(box) ? openerOf(boxInfo(box).detail) : std::nullopt;
}

} // namespace returnform::window
