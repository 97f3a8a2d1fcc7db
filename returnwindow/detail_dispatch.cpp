#include "returnwindow/detail_dispatch.h"

#include "details/boxes/windows/entry.h"
#include "details/income/windows/entry.h"
#include "details/payments/engine_sink.h"
#include "details/payments/windows/entry.h"

#include <array>

namespace returnform::window {

namespace {

using details::payments::ListContext;

// What a list opened from a box is told: where its total goes, the box, the read-only view, the
// year and "today".
template <typename Context> Context listContext(const DetailCall& call, details::payments::BoxSink& sink) {
    Context context;
    context.boxes = &sink;
    context.casilla = QString::number(call.box);
    context.enviada = call.enviada;
    context.periodo = call.engine.context().periodo;
    if (call.today)
        context.today = call.today;
    return context;
}

template <typename Open> DetailOpener payments(Open open) {
    return [open](const DetailCall& call) {
        details::payments::EngineBoxSink sink(call.engine);
        open(listContext<ListContext>(call, sink));
    };
}

// The payer, donee and bank list of an income box.
DetailOpener income() {
    return [](const DetailCall& call) {
        details::payments::EngineBoxSink sink(call.engine);
        auto context = listContext<details::income::ListaContexto>(call, sink);
        context.ruc = call.engine.context().ruc;
        details::income::abreFrmRet(context);
    };
}

// The forms that split one box into lines.
DetailOpener lines() {
    return [](const DetailCall& call) {
        details::boxes::abreDetalleCasilla({&call.engine, QString::number(call.box), call.enviada});
    };
}

struct Row {
    int box;
    DetailOpener (*opener)();
};

const std::array kTable{
    Row{102, lines},
    Row{107, income},
    Row{108, income},
    Row{111, income},
    Row{115, lines},
    Row{117, lines},
    Row{125, lines},
    Row{130, income},
    Row{131, income},
    Row{151, lines},
    Row{156, lines},
    Row{200, lines},
    Row{201, lines},
    Row{519, income},
    Row{522, income},
    Row{122, [] { return payments([](ListContext c) { return details::payments::abreFrmFext(c); }); }},
    Row{124,
        [] { return payments([](const ListContext& c) { return details::payments::abreFrmNorma(c); }); }},
    Row{132,
        [] { return payments([](const ListContext& c) { return details::payments::abreFrmNorma(c); }); }},
    Row{154,
        [] { return payments([](const ListContext& c) { return details::payments::abreFrmNorma(c); }); }},
    Row{157,
        [] { return payments([](const ListContext& c) { return details::payments::abreFrmNorma(c); }); }},
    Row{127, [] { return payments([](ListContext c) { return details::payments::abreFrmPagCta(c); }); }},
    Row{128,
        [] { return payments([](const ListContext& c) { return details::payments::abreFrmPagos(c); }); }},
    Row{133,
        [] { return payments([](const ListContext& c) { return details::payments::abreFrmPagos(c); }); }},
};

} // namespace

std::optional<DetailOpener> detailFormOf(int box) {
    for (const Row& row : kTable)
        if (row.box == box)
            return row.opener();
    return std::nullopt;
}

} // namespace returnform::window
