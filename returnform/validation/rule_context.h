#pragma once

#include "platform/db/database.h"
#include "platform/text/vb_decimal.h"
#include "returnform/form_controls.h"
#include "returnform/validation/rules.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace returnform {
class ReturnEngine;
}

namespace returnform::validation {

// The checks of typed data the rules ask for; by default the shared input checks and the family's
// validation component. A test may put its own in their place.
struct Checks {
    // A document number against its type's row in the open return's database.
    std::function<bool(db::Database& base, const QString& type, const QString& number)> validaNumDoc;
    std::function<bool(const QString& address)> validaCorreo;
    std::function<bool(const QString& number)> validaRuc;
    // ValidaRangoFecha of the component on a "dd/mm/yyyy" text and two bounds.
    std::function<bool(const QString& date, const QDate& lower, const QDate& upper)> validaRangoFecha;

    // The shared checks of the main program (app); "today" is the engine's clock.
    static Checks standard();
};

// What the rules read of the open return during one validation: the engine's boxes and controls,
// the values computed once at the start (income type, prior-year assistant), and the few values
// that need the database or a longer computation, each read at most once in the run.
class RuleContext {
public:
    RuleContext(const ReturnEngine& engine, const Checks& checks);

    // Income type from optTipoRenta: capital declared with option 1 or 3, work with 2 or 3.
    IncomeType incomeType() const { return incomeType_; }
    bool capitalDeclarado() const { return (incomeType_ & kConCapital) != 0; }
    bool trabajoDeclarado() const { return (incomeType_ & kConTrabajo) != 0; }
    // Boxes 563 to 565 (the prior-year credit balance assistant) all blank.
    bool asistenteVacio() const { return asistenteVacio_; }
    // 563 - 564 - 565.
    const vb::Decimal& remanente() const { return remanente_; }

    vb::Decimal vale(int n) const;
    bool vacio(int n) const;
    const QString& text(int n) const;

    bool opcion(OptionGroup group, int index) const;
    // No option of the group chosen.
    bool ninguna(OptionGroup group) const;

    // The text of the document-type combo of box n (204, 205, 206, 235, 301) and its type code,
    // the first two characters ("06" is the taxpayer number).
    const QString& tipoDoc(int n) const;
    QString codigoTipo(int n) const;

    const QString& profesion() const;
    const QString& correo() const;
    bool correoValido() const;
    // The spouse's birth date as the masked field holds it ("__/__/____" when empty).
    const QString& fechaNacimiento() const;
    // Today by the session's clock (the engine's context).
    QDate hoy() const;
    // The date lies between 01/01/1850 and today, both included.
    bool fechaNacimientoValida() const;

    const QString& formaPago() const;
    const QString& banco() const;
    const QString& numCheque() const;
    const QString& importe() const;

    // The declarant's taxpayer number.
    const QString& declarante() const;
    // NumSuministros as a number.
    int condominos() const;
    // Calcular122: the limit of box 122 ("" when it cannot be computed).
    const QString& limite122() const;
    bool numDocValido(const QString& type, const QString& number) const;
    bool rucValido(const QString& number) const;

private:
    struct NumDocAnswer {
        QString type;
        QString number;
        bool valid;
    };

    const ReturnEngine& engine_;
    const Checks& checks_;
    IncomeType incomeType_ = kSinTipo;
    bool asistenteVacio_ = true;
    vb::Decimal remanente_;
    mutable std::optional<int> condominos_;
    mutable std::optional<QString> limite122_;
    mutable std::vector<NumDocAnswer> numDocAnswers_;
};

// The birth date accepted by the validation component (from 01/01/1850 to `today`), or none.
std::optional<QDate> fechaNacimientoAceptada(const QString& text, const Checks& checks, const QDate& today);

} // namespace returnform::validation
