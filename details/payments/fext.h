#pragma once

#include "details/common/list_form.h"
#include "details/payments/detail_base.h"

#include <QString>
#include <map>
#include <optional>
#include <vector>

// frmFext / frmFextdet: the foreign-source tax credit of box 122, one row per country, in
// TMP_F7716FEXT.
namespace details::payments {

inline const QString kTablaFext = QStringLiteral("TMP_F7716FEXT");

// The list; `paises` is the value list of the countries that its first column shows.
ListDescription descripcionFext(std::map<qint64, QString> paises);

enum class CampoFext { Pais, Monto };

// frmFextdet without widgets.
class FextDetalle : public DetalleElegido<CampoFext> {
public:
    using Campo = CampoFext;

    // `items`: the countries offered (CargaComboSinNadeku()).
    FextDetalle(DetailContext context, std::vector<app::ComboItem> items);

    QString caption() const override { return kCaption; }
    static inline const QString kCaption =
        QStringLiteral("Casilla 122 - Detalle de Crédito por Impuesto a la Renta de Fuente Extranjera ");
    bool paisBloqueado() const { return context_.modo == Modo::Modifica; }

    int pais() const { return elegido(); }
    const QString& lblPais() const { return descripcion(); }
    // A country was chosen and not saved yet.
    bool cambios() const { return cambios_; }

    void eligePais(int index);

    std::optional<Fallo> Valida_Datos() const override;
    Grabado Graba_Datos() override;
    void Limpia_variables() override;
    Resultado Aceptar() override;

    // Whatever closes the form: with an unsaved choice it asks "save?". Yes saves and closes
    // only when the entry passed its checks and was written; otherwise the form stays with it.
    enum class Cierre { Cerrar, Quedarse };
    Cierre alCerrar();

private:
    QString describe(const app::ComboItem& item) const override;
    void Captura_Datos();

    bool cambios_ = false;
};

} // namespace details::payments
