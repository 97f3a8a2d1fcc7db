#pragma once

#include "app/combo_items.h"
#include "details/income/detail_context.h"
#include "platform/db/recordset.h"
#include "schema/return_key.h"

#include <QString>
#include <array>
#include <map>
#include <optional>
#include <vector>

// frmRetCab without widgets: one payer of boxes 107, 108, 111, 130, 131 with its detail rows.
namespace details::income {

struct CabeceraContexto {
    db::Database* database = nullptr; // the list's
    QString casilla;
    bool nueva = true;             // a payer not yet stored
    bool enviada = false;          // a sent return: read-only view
    std::optional<StoredRow> fila; // the list's chosen row for an existing payer
    QString ruc;                   // the declarant
    QString periodo;               // the list's
    Clock today;                   // the list's
};

class CabeceraForm {
public:
    explicit CabeceraForm(CabeceraContexto context);

    const CabeceraContexto& context() const { return context_; }
    QString caption() const;
    QString frameCaption() const;       // Frame1; "" keeps the design caption
    QString detailFrameCaption() const; // Frame2; "" keeps the design caption
    QString amountCaption() const;      // the grid's amount column
    int helpTopic() const;
    bool muestraTipo() const;
    bool comprobantes() const { return claseDe(context_.casilla) == Clase::Comprobantes; }

    // The type list of the box; the chosen item (-1 while none is, or for a payer whose own type
    // the list does not hold: that type is then shown read-only and used as it is).
    const std::vector<app::ComboItem>& tipos() const { return tipos_; }
    int indiceTipo() const { return indice_; }
    std::optional<int> tipo() const { return pagador_.tipo; }
    QString tipoTexto() const;
    bool tipoEditable() const { return context_.nueva && !identidadFija_ && !context_.enviada; }
    bool numeroEditable() const;
    bool nombresEditables() const;
    bool muestraRazon() const; // FraRazon rather than Franombres
    // The number box takes letters (data kind "0") or digits only.
    bool numeroAlfanumerico() const;
    int largoNumero() const;

    // CboTipo's click.
    void eligeTipo(int index);
    // Typing: the number marks the payer changed; so do the names.
    void escribeNumero(const QString& text);
    // Every key pressed in the number box marks the payer changed, a refused one too.
    void teclaEnNumero() { bModificado_ = true; }
    void escribeNombre(int index, const QString& text);
    const QString& numero() const { return pagador_.numero; }
    const QString& nombre(int index) const { return pagador_.nombres[static_cast<std::size_t>(index)]; }
    bool modificado() const { return bModificado_ || nombresCambiados_; }
    // After a saved detail row: type and number are fixed, the grid shows the new rows.
    void detalleGrabado();

    ClavePagador clave() const;

    // The payer's detail rows and the count line.
    const db::Recordset& detalle() const { return detalle_; }
    QString celda(int row, int column) const;
    // The count line; blank until the payer's rows are first bound (an existing payer at load,
    // then after each detail form and deletion).
    QString lblnumcom() const;
    void CargoDetalle();

    // The buttons. Nuevo and Modificar give the detail form's context (none when refused);
    // Aceptar and Salir say whether the form closes. A database failure of Aceptar or Salir is
    // told by MensajeErrorDatos and closes the form, as in every detail form.
    std::optional<DetalleContexto> Nuevo();
    std::optional<DetalleContexto> Modificar(int row);
    bool Eliminar(int row);
    bool Aceptar();
    bool Salir();
    // The field the last refused button names for the focus.
    std::optional<CampoCab> fallo() const { return fallo_; }

private:
    db::Database& base() const { return *context_.database; }
    bool tipoImportadoBloquea();
    bool identidadFalla();
    DetalleContexto contextoDetalle(Modo modo);
    void GrabarDet(bool conAviso);
    bool acepta();
    bool sale();

    CabeceraContexto context_;
    std::vector<app::ComboItem> tipos_;
    int indice_ = -1;
    Pagador pagador_;
    QString tipoPropio_; // the shown text of a type outside the list
    bool identidadFija_ = false;
    bool bModificado_ = false;
    bool nombresCambiados_ = false;
    std::array<QString, 4> nombresGuardados_;
    std::map<int, QString> nombresComprobante_;
    db::Recordset detalle_;
    std::optional<CampoCab> fallo_;
};

} // namespace details::income
