#pragma once

#include "app/combo_items.h"
#include "details/income/grids/grids_context.h"

#include <QString>
#include <optional>
#include <vector>

// FrmFide7716 without widgets: one trust investment, a row of TMP_F7716FIDEI keyed by the two
// documents, the patrimony type and the trust type.
namespace details::income::grids {

inline const QString kCaptionFideicomisos = QStringLiteral("Inversiones en Fideicomisos");

// The parts of a document-type item (code 1-2, name 7-46, length 68-69, data type 71) and of a
// PARAM item (code 1, description 7-78).
QString codigoTipoDoc(const QString& item);
QString nombreTipoDoc(const QString& item);
int longitudTipoDoc(const QString& item);
QString tipoDatoTipoDoc(const QString& item);
QString codigoParam(const QString& item);
QString descripcionParam(const QString& item);

// The six key values of a stored trust row.
details::Columns claveFideicomiso(const StoredRow& fila);

class Fide7716Detalle {
public:
    enum class Campo {
        Fiduciario,
        NumFiduciario,
        Fideicomitente,
        NumFideicomitente,
        Patrimonio,
        Fideicomiso,
        DesPatrimonio,
        DesFideicomiso,
        Saldo,
        Ninguno // the own-RUC refusal moves no focus
    };
    enum class Lista { Fiduciario, Fideicomitente, Patrimonio, Fideicomiso };

    explicit Fide7716Detalle(GridContext context);

    Modo modo() const { return context_.modo; }
    bool claveBloqueada() const { return context_.modo == Modo::Modifica; }
    bool cambios() const { return cambios_; }
    QString tituloSaldo() const; // "Saldo al 31/12/" and the period

    const std::vector<app::ComboItem>& items(Lista lista) const;
    int elegido(Lista lista) const; // -1 when none
    // Choosing an item (-1: none). A document type names itself, empties its number and sets its
    // length; a patrimony or trust type shows its description and opens the free text for code 7.
    void elige(Lista lista, int index);

    QString nombreDoc(Lista lista) const;          // the chosen document type's name
    int longitudNumero(Lista lista) const;         // the number box's length, 0 without a type
    bool numeroSoloDigitos(Lista lista) const;     // data type "5"
    QString etiqueta(Lista lista) const;           // the chosen kind's description
    bool descripcionHabilitada(Lista lista) const; // txtDesOtros for code 7

    const QString& numFiduciario() const { return numFiduciario_; }
    const QString& numFideicomitente() const { return numFideicomitente_; }
    const QString& desPatrimonio() const { return desPatrimonio_; }
    const QString& desFideicomiso() const { return desFideicomiso_; }
    const QString& saldo() const { return saldo_; }

    // What the user types; each marks the entry changed.
    void setNumFiduciario(const QString& text);
    void setNumFideicomitente(const QString& text);
    void setDesPatrimonio(const QString& text);
    void setDesFideicomiso(const QString& text);
    void setSaldo(const QString& text);
    void entraSaldo();
    void saleSaldo();

    std::optional<Campo> Valida_Datos() const;
    Grabado Graba_Datos();
    void Limpia_variables();
    Resultado Aceptar();
    Salida Salir();

private:
    void Captura_Datos();
    std::optional<Campo> validaDocumento(bool fiduciario, bool& seguir) const;
    QString item(Lista lista) const;
    void eligePorCodigo(Lista lista, const QString& code);

    GridContext context_;
    std::vector<app::ComboItem> tiposDoc_;
    std::vector<app::ComboItem> patrimonios_;
    std::vector<app::ComboItem> fideicomisos_;
    int fiduciario_ = -1;
    int fideicomitente_ = -1;
    int patrimonio_ = -1;
    int fideicomiso_ = -1;
    QString numFiduciario_;
    QString numFideicomitente_;
    QString desPatrimonio_;
    QString desFideicomiso_;
    QString saldo_;
    bool cambios_ = false;
};

} // namespace details::income::grids
