/*
 * Opens each box-detail window modally through the shell and returns the shell's result code.
 * Every entry builds an EngineReturnBoxes over the entry's engine on the stack, wraps it with the
 * box and the sent flag into a BoxFormContext, and constructs the window with that context. The
 * three fixed-line forms also receive a norm opener. When the window calls that opener, it builds
 * its own list context over an EngineBoxSink of the same engine and opens the norm list form.
 */
#include "details/boxes/windows/entry.h"

#include "details/boxes/windows/box_windows.h"
#include "details/common/engine_sink.h"
#include "details/payments/windows/entry.h"
#include "platform/ui/shell.h"

namespace details::boxes {

namespace {

// The context keeps only a pointer to `boxes`, so the boxes object must outlive the window; both
// callers below keep it on the stack beside the window.
BoxFormContext contexto(const BoxEntryContext& entry, ReturnBoxes& boxes) {
    BoxFormContext c;
    c.boxes = &boxes;
    c.casilla = entry.casilla;
    c.enviada = entry.enviada;
    return c;
}

// The legal-norm list of line 539 or 540, over the same engine.
AbreNorma abreNorma(const BoxEntryContext& entry) {
    // The lambda copies the entry, so the engine pointer must still be valid whenever the window
    // calls it; the sink and list context are rebuilt on each call.
    return [entry](int box, std::function<void(const QString&)> lineaNorma) {
        details::EngineBoxSink sink(*entry.engine);
        details::ListContext c;
        c.database = entry.engine->context().database;
        c.boxes = &sink;
        c.casilla = QString::number(box);
        c.enviada = entry.enviada;
        c.periodo = entry.engine->context().periodo;
        // Today is read from the engine's clock when the list opens, not when the window was
        // built.
        c.today = details::hoySegun(entry.engine->context().reloj);
        // For box 539 lineaNorma stays empty, so only the 540 list can write back into the
        // window's norm line.
        if (box == 540)
            c.lineaNorma = std::move(lineaNorma);
        payments::abreFrmNorma(c);
    };
}

// The window's own arguments come first and the context last; the three windows opened through
// here pass none.
template <class Window, class... Args> int corre(const BoxEntryContext& entry, Args&&... args) {
    EngineReturnBoxes boxes(*entry.engine);
    Window window(std::forward<Args>(args)..., contexto(entry, boxes));
    return ui::shell().runModal(window);
}

// FixedLineWindow takes the norm opener after the context, which corre's argument order cannot
// express, hence this separate helper.
int correLineas(const FixedLineDesign& design, const BoxEntryContext& entry) {
    EngineReturnBoxes boxes(*entry.engine);
    FixedLineWindow window(design, contexto(entry, boxes), abreNorma(entry));
    return ui::shell().runModal(window);
}

} // namespace

int abreFrmExoneradas(const BoxEntryContext& context) {
    return correLineas(disenoExoneradas(), context);
}

int abreFrmInafectas(const BoxEntryContext& context) {
    return correLineas(disenoInafectas(), context);
}

int abreFrmFicta(const BoxEntryContext& context) {
    return correLineas(disenoFicta(), context);
}

int abreFrmPerdidas(const BoxEntryContext& context) {
    return corre<PerdidasWindow>(context);
}

int abreFrmEjercicioAnt(const BoxEntryContext& context) {
    return corre<EjercicioAntWindow>(context);
}

int abreFrmAmazonia(const BoxEntryContext& context) {
    return corre<AmazoniaWindow>(context);
}

} // namespace details::boxes
