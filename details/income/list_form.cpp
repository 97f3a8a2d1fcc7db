#include "details/income/list_form.h"

#include "app/globals.h"
#include "app/messages.h"
#include "details/income/entry_rules.h"
#include "details/payments/amounts.h"
#include "platform/text/vb_format.h"
#include "platform/text/vb_number.h"
#include "platform/ui/shell.h"

namespace details::income {

namespace {

const char* const kCampos[] = {"num_doc_ret", "describe",    "mto_total",   "des_razon",  "des_ape_pat",
                               "des_ape_mat", "des_nombres", "tip_doc_ret", "movimiento", "fec_donacion"};

} // namespace

ListaRet::ListaRet(ListaContexto context) : context_(std::move(context)) {
    CargarDesDoc();
    RefrescargridCab();
    Cuenta_y_Suma_Ret();
}

QString ListaRet::caption() const {
    const QString& c = context_.casilla;
    if (c == QLatin1String("107"))
        return QStringLiteral("Casilla 107 - Renta bruta obtenida por el ejercicio individual "
                              "(Profesión,arte,ciencia u oficio)");
    if (c == QLatin1String("108"))
        return QStringLiteral("Casilla 108 - Otras rentas de cuarta categoría");
    if (c == QLatin1String("111"))
        return QStringLiteral("Casilla 111 - Total Rentas de Quinta Categoría");
    if (c == QLatin1String("130"))
        return QStringLiteral("Casilla 130 - Impuesto retenido sobre Rentas de Cuarta categoría");
    if (c == QLatin1String("131"))
        return QStringLiteral("Casilla 131 - Impuesto retenido sobre Rentas de Quinta categoría");
    if (c == QLatin1String("519"))
        return QStringLiteral("Casilla 519 - Donaciones - Hasta el 10% de la casilla 517");
    return QStringLiteral("Casilla 522 - ITF (Impuesto a las Transacciones Financieras) - Ley 28194");
}

QString ListaRet::frameCaption() const {
    const QString& c = context_.casilla;
    if (c == QLatin1String("107"))
        return QStringLiteral("Detalle de Renta Bruta");
    if (c == QLatin1String("130"))
        return QStringLiteral("Detalle del impuesto Retenido sobre rentas de cuarta categoría");
    if (c == QLatin1String("131"))
        return QStringLiteral("Detalle del impuesto Retenido sobre rentas de quinta categoría");
    if (c == QLatin1String("522"))
        return QStringLiteral("Detalle del Impuesto a las Transacciones Financieras - Ley 28194");
    return QStringLiteral("Agente de retención");
}

QString ListaRet::totalCaption() const {
    const QString& c = context_.casilla;
    if (c == QLatin1String("111"))
        return QStringLiteral("Total remuneración");
    if (c == QLatin1String("130") || c == QLatin1String("131"))
        return QStringLiteral("Total monto retenido");
    if (c == QLatin1String("519"))
        return QStringLiteral("Total monto invertido");
    if (c == QLatin1String("522"))
        return QStringLiteral("Total Monto Retenido al 31/12/") + context_.periodo;
    return QStringLiteral("Total ingreso atribuido");
}

int ListaRet::helpTopic() const {
    const QString& c = context_.casilla;
    if (c == QLatin1String("130") || c == QLatin1String("131"))
        return 1042;
    return c == QLatin1String("519") ? 1064 : 1065;
}

QString ListaRet::columnCaption(int column) const {
    const QString& c = context_.casilla;
    switch (column) {
    case 0:
        if (c == QLatin1String("519"))
            return QStringLiteral("RUC de la entidad beneficiaria");
        return c == QLatin1String("522") ? QStringLiteral("Número de RUC")
                                         : QStringLiteral("Número de Documento");
    case 1:
        if (c == QLatin1String("519"))
            return QStringLiteral("Nombre o denominación de la entidad beneficiaria");
        return c == QLatin1String("522") ? QStringLiteral("Razón Social")
                                         : QStringLiteral("Apellidos y Nombres / Razón social");
    case 2:
        if (c == QLatin1String("111"))
            return QStringLiteral("Remuneración mensual percibida");
        if (c == QLatin1String("130") || c == QLatin1String("131"))
            return QStringLiteral("Monto Retenido");
        if (c == QLatin1String("519"))
            return QStringLiteral("Monto de la donación");
        if (c == QLatin1String("522"))
            return QStringLiteral("Monto Retenido al 31/12/") + context_.periodo;
        return QStringLiteral("Ingreso atribuido");
    case 7:
        return QStringLiteral("Tipo de documento");
    case 8:
        return QStringLiteral("Movimiento bancario al 31/12/") + context_.periodo;
    case 9:
        return QStringLiteral("Fecha de la donación");
    default:
        return QString();
    }
}

bool ListaRet::columnVisible(int column) const {
    const QString& c = context_.casilla;
    switch (column) {
    case 0:
    case 1:
    case 2:
        return true;
    case 7:
        return c != QLatin1String("519") && c != QLatin1String("522");
    case 8:
        return c == QLatin1String("522");
    case 9:
        return c == QLatin1String("519");
    default:
        return false;
    }
}

QString ListaRet::modificarCaption() const {
    return context_.enviada && claseDe(context_.casilla) != Clase::SoloCabecera
               ? QStringLiteral("&Detalle")
               : QStringLiteral("&Modificar");
}

bool ListaRet::puedeModificar() const {
    return !context_.enviada || claseDe(context_.casilla) != Clase::SoloCabecera;
}

void ListaRet::CargarDesDoc() {
    tiposDoc_ = returnform::codeList(*app::goBase, QStringLiteral("044"));
}

void ListaRet::RefrescargridCab() {
    rows_ = listaCasilla(context_.casilla);
    actual_ = rows_.empty() ? -1 : 0;
}

void ListaRet::Cuenta_y_Suma_Ret() {
    const int count = cuentaCabeceras(context_.casilla);
    count_ = count == 0 ? QString() : QStringLiteral("Cantidad de registros: ") + QString::number(count);
    total_ = rows_.empty() ? QString() : totalCasilla(context_.casilla);
}

StoredRow ListaRet::fila(int row) const {
    StoredRow out;
    for (int c = 0; c < rows_.columnCount(); ++c)
        out.insert(rows_.columns().at(c), rows_.value(row, c));
    return out;
}

QString ListaRet::celda(int row, int column) const {
    const QString text = rows_.text(row, QString::fromLatin1(kCampos[column]));
    switch (column) {
    case 7: {
        const QVariant tipo = rows_.value(row, QStringLiteral("tip_doc_ret"));
        for (const returnform::CodeText& t : tiposDoc_)
            if (!tipo.isNull() && t.value == tipo.toInt())
                return t.text;
        return text;
    }
    case 8:
        return movimientoBancario(text);
    case 9:
        return payments::fechaMostrada(rows_.value(row, QStringLiteral("fec_donacion")));
    default:
        return text;
    }
}

void ListaRet::setActual(int row) {
    actual_ = row >= 0 && row < rowCount() ? row : -1;
}

CabeceraContexto ListaRet::contextoCabecera(bool nueva) const {
    CabeceraContexto c;
    c.casilla = context_.casilla;
    c.nueva = nueva;
    c.enviada = context_.enviada;
    if (!nueva && actual_ >= 0)
        c.fila = fila(actual_);
    c.ruc = context_.ruc;
    c.periodo = context_.periodo;
    c.today = context_.today;
    return c;
}

DetalleContexto ListaRet::contextoOtra(Modo modo) {
    DetalleContexto d;
    d.casilla = context_.casilla;
    d.modo = modo;
    if (modo == Modo::Modifica && actual_ >= 0)
        d.fila = fila(actual_);
    d.donees = rowCount();
    d.ruc = context_.ruc;
    d.periodo = context_.periodo;
    d.today = context_.today;
    // The list follows each saved donee or bank.
    d.alGrabar = [this] {
        RefrescargridCab();
        Cuenta_y_Suma_Ret();
    };
    return d;
}

std::optional<ListaRet::Apertura> ListaRet::Nuevo() {
    if (context_.enviada)
        return std::nullopt;
    if (claseDe(context_.casilla) != Clase::SoloCabecera)
        return Apertura{contextoCabecera(true), std::nullopt};
    if (context_.casilla == QLatin1String("519") && rowCount() >= 50) {
        app::MensajeError(QStringLiteral("Sólo se permite registrar hasta 50 donantes"), caption());
        escribeCaja();
        return std::nullopt;
    }
    return Apertura{std::nullopt, contextoOtra(Modo::Nuevo)};
}

std::optional<ListaRet::Apertura> ListaRet::Modificar() {
    if (!puedeModificar())
        return std::nullopt;
    if (rowCount() == 0) {
        app::MensajeError(QStringLiteral("No existen registros para modificar"), caption());
        escribeCaja();
        return std::nullopt;
    }
    remembered_ = actual_ < 0 ? 0 : actual_;
    if (claseDe(context_.casilla) != Clase::SoloCabecera)
        return Apertura{contextoCabecera(false), std::nullopt};
    return Apertura{std::nullopt, contextoOtra(Modo::Modifica)};
}

void ListaRet::alCerrarDetalle() {
    RefrescargridCab();
    Cuenta_y_Suma_Ret();
    if (remembered_ >= 0 && remembered_ < rowCount())
        actual_ = remembered_;
    remembered_ = -1;
    escribeCaja();
}

bool ListaRet::Eliminar() {
    if (context_.enviada)
        return false;
    if (rowCount() == 0) {
        app::MensajeError(QStringLiteral("No existen registros para eliminar"), caption());
        escribeCaja();
        return false;
    }
    bool done = false;
    if (ui::showMessage(
            QStringLiteral("¿Esta seguro de Eliminar?. Esta información no podrá ser recuperada. "),
            QStringLiteral("Eliminar Registro"), ui::Icon::Question, ui::Buttons::YesNo) == ui::Answer::Yes) {
        const StoredRow f = fila(actual_ < 0 ? 0 : actual_);
        ClavePagador p{context_.casilla, f.value(QStringLiteral("tip_doc_ret")).toInt(),
                       storedText(f, QStringLiteral("num_doc_ret"))};
        eliminar_RetPer(p);
        done = true;
        RefrescargridCab();
        Cuenta_y_Suma_Ret();
    }
    escribeCaja();
    return done;
}

bool ListaRet::Salir() {
    if (context_.enviada)
        return true;
    const QString total = total_.isEmpty() ? QString() : vb::Format(total_, "###########0.#0");
    if (total.size() > 15) {
        app::MensajeError(
            QStringLiteral("El total es demasiado grande. Debe modificar alguno de los montos. "), caption());
        return false;
    }
    escribeCaja();
    return true;
}

void ListaRet::escribeCaja() {
    if (context_.enviada || !context_.boxes)
        return;
    context_.boxes->setBoxText(context_.casilla.toInt(),
                               total_.isEmpty() ? QString() : vb::Format(total_, "###########0"));
}

} // namespace details::income
