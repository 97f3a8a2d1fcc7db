#pragma once

#include "platform/db/database.h"
#include "schema/return_key.h"

#include <QString>
#include <set>
#include <vector>

// The return being printed as the print dialog loads it, and what the user chose to print. The
// pages and annexes read nothing else of the return, and its database is the one they read.
namespace printing {

struct PrintedReturn {
    db::Database* database = nullptr; // where the return and the codes are read; required
    std::vector<QString> casillas = std::vector<QString>(700);    // box n at n - 1, boxes 1 to 700
    std::vector<QString> casillas800 = std::vector<QString>(200); // box n at n - 800, boxes 800 to 999
    // Payment data of the header row.
    QString bancoPago;
    QString cheque;
    QString nroCheque;
    QString efectivo;
    QString rectifica;
    // Identification of the return.
    QString ruc;
    QString nombre;
    QString periodo;
    QString correl;         // sent returns only
    QString nOrden;         // blank for a return not sent
    QString control;        // control number of a sent return
    QString uit;            // tax unit of the period
    bool historico = false; // a sent return, read from the history tables

    // The stored text of box n; "" for a box without a row or outside the two ranges.
    QString casilla(int n) const;
    void setCasilla(int n, const QString& value);
    // Every box back to "".
    void BorraArray();

    // The return's rows, of its sending for a sent return.
    schema::ReturnKey clave() const;
};

// "Declaración", "Anexo", "Declaración y anexo".
enum class OpcionImpresion { Declaracion, Anexo, DeclaracionYAnexo };

// The annex groups, numbered as the print dialog's check boxes.
enum class GrupoAnexo {
    RentasTrabajo = 1,
    DeudaCapital = 2,
    DeudaTrabajo = 3,
    ExoneradasInafectas = 5,
    Condominos = 6,
    Fideicomisos = 7,
    Dividendos = 8,
};

struct EleccionImpresion {
    OpcionImpresion opcion = OpcionImpresion::Declaracion;
    std::set<GrupoAnexo> anexos; // ticked groups; only read when the option includes annexes

    bool incluyeDeclaracion() const { return opcion != OpcionImpresion::Anexo; }
    bool incluyeAnexos() const { return opcion != OpcionImpresion::Declaracion; }
};

} // namespace printing
