#pragma once

#include "details/income/detail_context.h"
#include "details/income/payer_form.h"
#include "platform/db/recordset.h"
#include "returnform/return_engine.h"

#include <QString>
#include <optional>

// frmRet without widgets: the payers, donees or banks of one box, their count and total, and the
// total written back into the box.
namespace details::income {

struct ListaContexto {
    BoxSink* boxes = nullptr; // the return's boxes; required unless enviada
    QString casilla;          // sCasilla
    bool enviada = false;     // gbEnviada
    QString ruc;              // the declarant, whose own number no payer may carry
    QString periodo = QStringLiteral("2009");
    Clock today = systemToday;
};

class ListaRet {
public:
    explicit ListaRet(ListaContexto context);

    const ListaContexto& context() const { return context_; }
    const QString& sCasilla() const { return context_.casilla; }
    QString caption() const;
    QString frameCaption() const; // "" keeps "Agente de retención"
    QString totalCaption() const;
    int helpTopic() const;
    // Columns 0 to 9 of the grid: caption and whether it shows.
    QString columnCaption(int column) const;
    bool columnVisible(int column) const;
    bool muestraLeyendaItf() const { return context_.casilla == QLatin1String("522"); }
    // "&Modificar" reads "&Detalle" in the sent view of the payer boxes.
    QString modificarCaption() const;
    bool puedeModificar() const;

    // The names column 7 shows for the stored document type codes.
    void CargarDesDoc();
    // RefrescargridCab, Cuenta_y_Suma_Ret.
    void RefrescargridCab();
    void Cuenta_y_Suma_Ret();

    int rowCount() const { return rows_.rowCount(); }
    // The row's stored values: what the header and entry forms look up and delete by.
    StoredRow fila(int row) const;
    // The text a grid cell shows: column 7 the name of the document type.
    QString celda(int row, int column) const;
    int actual() const { return actual_; }
    void setActual(int row);

    const QString& LblCtd_Retenciones() const { return count_; }
    const QString& LblTotal_Retencion() const { return total_; }

    // What Nuevo and Modificar open: the payer form (with its context) or the entry form.
    struct Apertura {
        std::optional<CabeceraContexto> cabecera;
        std::optional<DetalleContexto> otra;
    };
    std::optional<Apertura> Nuevo();
    std::optional<Apertura> Modificar();
    // After the opened form closed: the list, count and total again, the remembered row, the box.
    void alCerrarDetalle();
    bool Eliminar();
    // false when the total does not fit the box (the list stays open).
    bool Salir();

private:
    void escribeCaja();
    CabeceraContexto contextoCabecera(bool nueva) const;
    DetalleContexto contextoOtra(Modo modo);

    ListaContexto context_;
    std::vector<returnform::CodeText> tiposDoc_;
    db::Recordset rows_;
    int actual_ = -1;
    int remembered_ = -1;
    QString count_;
    QString total_;
};

} // namespace details::income
