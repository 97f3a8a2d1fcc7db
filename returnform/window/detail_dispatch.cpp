/*
 * Finds the payment detail form that opens for a numbered box. payments() wraps a form opener so
 * that each call builds a ListContext from the DetailCall: a sink that writes into the engine's
 * boxes, the box number as text, the sent flag, the engine's period and, when given, the date.
 * kTable pairs box numbers with factories for those wrapped openers. detailFormOf searches the
 * table.
 */
#include "returnform/window/detail_dispatch.h"

#include "details/payments/engine_sink.h"
#include "details/payments/windows/entry.h"

#include <array>

namespace returnform::window {

namespace {

using details::payments::ListContext;

// The sink lives on this lambda's stack and context.boxes points at it, so the context is only
// valid while open runs; an opener must not keep it after returning.
template <typename Open> DetailOpener payments(Open open) {
    return [open](const DetailCall& call) {
        details::payments::EngineBoxSink sink(call.engine);
        ListContext context;
        context.boxes = &sink;
        context.casilla = QString::number(call.box);
        context.enviada = call.enviada;
        context.periodo = call.engine.context().periodo;
        // A call without a date leaves the context's own default date.
        if (call.today)
            context.today = call.today;
        open(context);
    };
}

// The opener is held as a function that builds it, so the wrapper is only made when a box is
// looked up.
struct Row {
    int box;
    DetailOpener (*opener)();
};

// Boxes 102, 107, 108, 111, 115, 117, 125, 130, 131, 151, 156, 200, 201, 519 and 522 wait for
// their detail forms.
const std::array kTable{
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

// The first row with the box number wins. A box with no row, such as any of those listed above the
// table, gives nullopt.
std::optional<DetailOpener> detailFormOf(int box) {
    for (const Row& row : kTable)
        if (row.box == box)
            return row.opener();
    return std::nullopt;
}

} // namespace returnform::window
