#pragma once

#include "details/common/list_form.h"
#include "details/payments/detail_base.h"

#include <QString>
#include <map>
#include <optional>
#include <vector>

// frmNorma / frmNormaDet: the legal norms behind boxes 124, 132, 154, 157 and the norm lines
// 539 and 540, in TMP_F7716NORMAS.
namespace details::payments {

inline const QString kTablaNormas = QStringLiteral("TMP_F7716NORMAS");

// The list of a box; `tipos` is the value list of the norm types that its first column shows.
ListDescription descripcionNorma(const QString& casilla, std::map<qint64, QString> tipos);

enum class CampoNorma { Tipo, Numero, Monto };

// frmNormaDet without widgets.
class NormaDetalle : public DetalleElegido<CampoNorma> {
public:
    using Campo = CampoNorma;

    // `items`: the norm types (itemsNormas()).
    NormaDetalle(DetailContext context, std::vector<app::ComboItem> items);

    QString caption() const override;
    int helpTopic() const;
    bool claveBloqueada() const { return claveBloqueada_; }
    static QString etiquetaMonto() { return QStringLiteral("Monto "); }

    int tipo() const { return elegido(); }
    const QString& lblDesNorma() const { return descripcion(); }
    const QString& numero() const { return numero_; }

    void eligeTipo(int index) { elige(index); }
    void setNumero(const QString& text) { numero_ = text; }

    std::optional<Fallo> Valida_Datos() const override;
    Grabado Graba_Datos() override;
    void Limpia_variables() override;

private:
    QString describe(const app::ComboItem& item) const override;
    void Captura_Datos();

    QString numero_;
    QString anno_;
    QString art_;
    bool claveBloqueada_ = false;
};

} // namespace details::payments
