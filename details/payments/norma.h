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

// frmNorma / frmNormaDet: the legal norms behind boxes 124, 132, 154, 157 and the norm lines
// 539 and 540, in TMP_F7716NORMAS.
namespace details::payments {

inline const QString kTablaNormas = QStringLiteral("TMP_F7716NORMAS");

// The list of a box; `tipos` is the '833' value list (CargarDesNorma) its first column shows.
ListDescription descripcionNorma(const QString& casilla, std::map<qint64, QString> tipos);

// frmNormaDet without widgets.
class NormaDetalle {
public:
    enum class Campo { Tipo, Numero, Monto };

    // `items`: the norm types (itemsNormas()).
    NormaDetalle(DetailContext context, std::vector<app::ComboItem> items);

    QString caption() const;
    int helpTopic() const;
    Modo modo() const { return context_.modo; }
    bool claveBloqueada() const { return claveBloqueada_; }
    static QString etiquetaMonto() { return QStringLiteral("Monto "); }
    static inline const AmountBoxRules kReglasMonto{true, true, true};

    const std::vector<app::ComboItem>& items() const { return items_; }
    int tipo() const { return tipo_; }
    const QString& lblDesNorma() const { return descripcion_; }
    const QString& numero() const { return numero_; }
    const QString& monto() const { return monto_; }

    void eligeTipo(int index);
    void setNumero(const QString& text) { numero_ = text; }
    void setMonto(const QString& text) { monto_ = text; }

    struct Fallo {
        std::optional<Campo> foco;
    };
    std::optional<Fallo> Valida_Datos() const;
    Grabado Graba_Datos();
    void Limpia_variables();
    Resultado Aceptar();

private:
    void Captura_Datos();

    DetailContext context_;
    std::vector<app::ComboItem> items_;
    int tipo_ = -1;
    QString descripcion_;
    QString numero_;
    QString anno_;
    QString art_;
    QString monto_;
    bool claveBloqueada_ = false;
};

} // namespace details::payments
