#pragma once

#include "details/common/row_store.h"
#include "details/income/detail_context.h"

#include <QString>
#include <array>

// frmOtrasdet without widgets: a month amount of a payer (108, 111, 130, 131), a donee (519) or
// a bank (522).
namespace details::income {

class OtraForm {
public:
    explicit OtraForm(DetalleContexto context);

    const DetalleContexto& context() const { return context_; }
    QString caption() const;
    QString frameCaption() const;
    QString identificationCaption() const; // Frame2, around the type, number and name
    int helpTopic() const;
    bool muestraTipo() const;
    bool esPeriodo() const { return claseDe(context_.casilla) == Clase::Periodos; }
    // Editable fields per mode.
    bool rucEditable() const { return !esPeriodo() && context_.modo == Modo::Nuevo; }
    bool periodoEditable() const { return esPeriodo() && context_.modo == Modo::Nuevo; }
    bool fechaVisible() const { return context_.casilla == QLatin1String("519"); }
    bool movimientoVisible() const { return context_.casilla == QLatin1String("522"); }

    QString tipoMostrado; // txtTipo
    OtraEntrada valores;  // the typed entry with the label captions

    // "&Aceptar": checks, save, the opener's refresh; a new entry clears for the next.
    details::Resultado Aceptar();
    // The field the last refused "&Aceptar" names for the focus; none after a save or a
    // duplicate.
    std::optional<CampoOtras> fallo() const { return fallo_; }
    void Limpia_variables();

private:
    details::Grabado Graba_Datos();

    DetalleContexto context_;
    QString fechaOriginal_; // 519 in Modifica: the stored date, which may change
    std::optional<CampoOtras> fallo_;
};

} // namespace details::income
