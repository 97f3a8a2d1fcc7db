#pragma once

#include "app/combo_items.h"
#include "details/payments/amounts.h"
#include "details/payments/context.h"
#include "details/payments/list_form.h"
#include "details/payments/row_store.h"

#include <QString>
#include <map>
#include <optional>
#include <vector>

// frmFext / frmFextdet: the foreign-source tax credit of box 122, one row per country, in
// TMP_F7716FEXT.
namespace details::payments {

inline const QString kTablaFext = QStringLiteral("TMP_F7716FEXT");

// The list; `paises` is the '976' value list (CargarDesPais) its first column shows.
ListDescription descripcionFext(std::map<qint64, QString> paises);

// frmFextdet without widgets.
class FextDetalle {
public:
    enum class Campo { Pais, Monto };

    // `items`: the countries offered (CargaComboSinNadeku()).
    FextDetalle(DetailContext context, std::vector<app::ComboItem> items);

    static QString caption() {
        return QStringLiteral(
            "Casilla 122 - Detalle de Crédito por Impuesto a la Renta de Fuente Extranjera ");
    }
    Modo modo() const { return context_.modo; }
    bool paisBloqueado() const { return context_.modo == Modo::Modifica; }
    static inline const AmountBoxRules kReglasMonto{true, true, true};

    const std::vector<app::ComboItem>& items() const { return items_; }
    int pais() const { return pais_; }
    const QString& lblPais() const { return descripcion_; }
    const QString& monto() const { return monto_; }
    // gbCambios: a country was chosen and not saved yet.
    bool cambios() const { return cambios_; }

    void eligePais(int index);
    void setMonto(const QString& text) { monto_ = text; }

    struct Fallo {
        std::optional<Campo> foco;
    };
    std::optional<Fallo> Valida_Datos() const;
    Grabado Graba_Datos();
    void Limpia_variables();
    Resultado Aceptar();

    // Whatever closes the form: with an unsaved choice it asks "save?". Yes saves and closes
    // only when the entry passed its checks and was written; otherwise the form stays with it.
    enum class Cierre { Cerrar, Quedarse };
    Cierre alCerrar();

private:
    void Captura_Datos();

    DetailContext context_;
    std::vector<app::ComboItem> items_;
    int pais_ = -1;
    QString descripcion_;
    QString monto_;
    bool cambios_ = false;
};

} // namespace details::payments
