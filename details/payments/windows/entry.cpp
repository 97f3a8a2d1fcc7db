/*
 * Opens the payment and credit lists for the return form. Each entry point builds a
 * ListDescription, wraps the matching detail window type in a callback, and runs a ListWindow
 * modally; the list calls that callback from Nuevo and Modificar.
 */
#include "details/payments/windows/entry.h"

#include "details/common/windows/list_window.h"
#include "details/payments/fext.h"
#include "details/payments/norma.h"
#include "details/payments/pagcta.h"
#include "details/payments/pagos.h"
#include "details/payments/param_lists.h"
#include "details/payments/windows/fext_window.h"
#include "details/payments/windows/norma_window.h"
#include "details/payments/windows/pagcta_window.h"
#include "details/payments/windows/pagos_window.h"
#include "platform/ui/shell.h"
#include "schema/param_codes.h"

namespace details::payments {

namespace {

// The extra arguments are captured by copy. The detail dialog's result is dropped, because the
// list reloads itself through the context.
template <class Window, class... Args> ListWindow::AbreDetalle abre(Args... args) {
    return [=](DetailContext context) {
        Window window(std::move(context), args...);
        ui::shell().runModal(window);
    };
}

int corre(ListDescription description, const ListContext& context, ListWindow::AbreDetalle detalle) {
    ListWindow window(std::move(description), context, std::move(detalle));
    return ui::shell().runModal(window);
}

} // namespace

int abreFrmPagos(const ListContext& context) {
    return corre(descripcionPagos(context.casilla), context, abre<PagosDetWindow>());
}

int abreFrmPagCta(ListContext context) {
    // The context is taken by value, so forcing the box leaves the caller's context unchanged.
    context.casilla = QStringLiteral("127");
    return corre(descripcionPagCta(), context, abre<PagCtaDetWindow>());
}

int abreFrmNorma(const ListContext& context) {
    // The grid's norm descriptions come from the norm PARAM list.
    return corre(descripcionNorma(context.casilla, listaValores(*context.database, schema::param::kNormas)),
                 context, abre<NormaDetWindow>());
}

int abreFrmFext(ListContext context) {
    context.casilla = QStringLiteral("122");
    return corre(descripcionFext(listaValores(*context.database, schema::param::kPaises)), context,
                 abre<FextDetWindow>());
}

} // namespace details::payments
