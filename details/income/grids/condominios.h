#pragma once

#include "app/combo_items.h"
#include "details/income/grids/grids_context.h"

#include <QString>
#include <vector>

// frmCondominio without widgets: adds co-owners (or the spouse) to TMP_F7716CONDOMI, one
// (type, number) pair at a time, up to 50.
namespace details::income::grids {

inline const QString kCaptionCondominio = QStringLiteral("Condóminos y/o Sociedad Conyugal");

class CondominioEntrada {
public:
    enum class Campo { Tipo, Numero, Ninguno };

    // The engine is required: the count, the label lblNumSum and the changed mark live there.
    explicit CondominioEntrada(GridContext context);

    bool bNuevoRuc = true;
    bool cambios() const { return cambios_; }

    const std::vector<app::ComboItem>& tipos() const { return tipos_; }
    int tipo() const { return tipo_; }
    // The CboTipo click: the type's name, the number's length, the number emptied and enabled
    // only for a type with a code.
    void eligeTipo(int index);
    QString descripcion() const;     // the chosen document type's name
    int longitudNumero() const;      // the maximum length of TxtNumRUC
    bool numeroHabilitado() const;   // a type with a code is chosen (or none yet)
    bool numeroAlfanumerico() const; // character 71 of the item is "0"

    const QString& numero() const { return numero_; }
    // What the user types; it marks the entry changed.
    void setNumero(const QString& text);

    std::optional<Campo> ValidaCondomino(bool adding) const;
    void GrabarDet(bool adding);
    void LimpiaTextos();
    // Aceptar: Rechazado (a check failed), Grabado (saved, cleared for the next) or Cerrar (the
    // fiftieth was saved; the form closes after its message).
    Resultado Aceptar();
    // Salir: a changed entry asks whether to save; Yes saves as Aceptar and stays unless it was
    // the fiftieth.
    Salida Salir();

private:
    QString item() const;

    GridContext context_;
    std::vector<app::ComboItem> tipos_;
    int tipo_ = -1;
    QString numero_;
    bool cambios_ = false;
};

} // namespace details::income::grids
