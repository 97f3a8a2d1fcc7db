#pragma once

#include "app/combo_items.h"
#include "details/common/row_store.h"
#include "details/income/detail_context.h"

#include <QString>
#include <vector>

// frmRetDet without widgets: one fee receipt or credit note of a box-107 payer.
namespace details::income {

// The voucher types of list "233" flagged at character 68: code in 2 characters, five blanks,
// the description.
std::vector<app::ComboItem> tiposComprobante(db::Database& base);

class ComprobanteForm {
public:
    explicit ComprobanteForm(DetalleContexto context);

    QString caption() const { return QStringLiteral("Casilla 107 - Detalle del Comprobante"); }
    const DetalleContexto& context() const { return context_; }
    bool consolidado() const { return context_.pagador.tipo == kConsolidado; }
    // Only the amount is open when a voucher is changed, and a consolidated payer has no identity.
    bool periodoEditable() const { return context_.modo == Modo::Nuevo; }
    bool identidadEditable() const { return context_.modo == Modo::Nuevo && !consolidado(); }

    const std::vector<app::ComboItem>& tipos() const { return tipos_; }
    int tipoActual() const { return tipo_; }
    // The chosen type's code (0 for none) and its description for lbltip.
    int codigoTipo() const;
    QString descripcionTipo() const;
    // The description lbltip shows for a type's item.
    static QString descripcionDe(const QString& item);
    // CmbRetencion's change: the amount limit and emptying, the fields of type "99".
    void eligeTipo(int index);

    Comprobante valores;
    bool cambiado = false;
    // The field the last refused "&Aceptar" names for the focus (Ninguno for a duplicate); none
    // after a save.
    std::optional<CampoDet> fallo() const { return fallo_; }

    // "&Aceptar": checks, save, the opener's refresh; Nuevo then clears for the next voucher.
    details::Resultado Aceptar();
    // "&Salir": true when the form closes (asks first when something changed).
    bool Salir();
    void LimpiaTextos();

private:
    details::Grabado GrabarDet();

    DetalleContexto context_;
    std::vector<app::ComboItem> tipos_;
    int tipo_ = -1;
    std::optional<CampoDet> fallo_;
};

// A voucher amount as stored: a credit note negated "###########.#0", others "############.#0".
QString importeAlmacenado(const QString& importe, int tipoCp);

} // namespace details::income
