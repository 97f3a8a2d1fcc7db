#pragma once

#include "details/income/grids/grids_context.h"
#include "platform/text/vb_decimal.h"

#include <QDate>
#include <QString>
#include <optional>

// FrmRetenciones without widgets: one dividend received with its withholding, a row of
// TMP_F7712DIVID keyed by (num_RUC, fec_retenida).
namespace details::income::grids {

inline const QString kCaptionRetenciones = QStringLiteral("Dividendos Percibidos");
// The frame of the dividends, in the dialog and on the return form's page.
inline const QString kMarcoDividendos = QStringLiteral("Infomación de Dividendos Percibidos");

// The withholding proposed for a dividend text (separators ignored): the dividend times the rate,
// whole units with halves away from zero, shown "###,###,###,##0"; "" for an empty dividend.
QString propuestaRetencion(const QString& dividendo, const vb::Decimal& tasa);

// Valida_FechadeRetencion: a "dd/mm/yyyy" date of 2009 not later than today. With bOpc 0 a
// failure shows "La Fecha de Pago del Dividendo no es válida" (title "Error").
bool Valida_FechadeRetencion(const QString& fecha, int bOpc, const QDate& today);

class RetencionesDetalle {
public:
    enum class Campo { Ruc, Entidad, Fecha, Distribuido, Retenido };

    explicit RetencionesDetalle(GridContext context);

    const GridContext& contexto() const { return context_; }
    Modo modo() const { return context_.modo; }
    bool claveBloqueada() const { return context_.modo == Modo::Modifica; }
    bool cambios() const { return cambios_; }

    const QString& ruc() const { return ruc_; }
    const QString& entidad() const { return entidad_; }
    const QString& fecha() const { return fecha_; }
    const QString& distribuido() const { return distribuido_; }
    const QString& retenido() const { return retenido_; }

    // What the user types; each marks the entry changed.
    void setRuc(const QString& text);
    void setEntidad(const QString& text);
    void setFecha(const QString& text);
    void setRetenido(const QString& text);
    // A new dividend proposes the withholding again only when its amount really changed, so a
    // withholding typed from the certificate survives a mere pass through the box.
    void setDistribuido(const QString& text);

    // The dividend and withholding boxes' formats on focus and leaving; no proposal follows.
    void entraDistribuido();
    void entraRetenido();
    void saleDistribuido();
    void saleRetenido();

    std::optional<Campo> Valida_Datos() const;
    Grabado Graba_Datos();
    void Limpia_variables();
    Resultado Aceptar();
    // "&Salir" or closing: the question when the entry changed.
    Salida Salir();

private:
    void Captura_Datos();

    GridContext context_;
    QString ruc_;
    QString entidad_;
    QString fecha_;
    QString distribuido_;
    QString retenido_;
    bool cambios_ = false;
};

} // namespace details::income::grids
