#include "installer/installer.h"
#include "installer/messages.h"
#include "installer/param_rows.h"

namespace installer {

namespace {

// Rows are told apart by code and key exactly as stored: "6 " is not "6".
const QString kWhere = QStringLiteral(" WHERE Numero = ? COLLATE BINARY AND Argumento = ? COLLATE BINARY");

} // namespace

bool Installer::ExisteParam(const QString& numero, const QString& argumento) const {
    return base_->scalar(QStringLiteral("SELECT 1 FROM PARAM") + kWhere, {numero, argumento}).isValid();
}

void Installer::ActualizaParam(const QString& numero, const QString& argumento, const QString& funcion,
                               const QString& correl) {
    if (ExisteParam(numero, argumento)) {
        EjecutaSQL(QStringLiteral("UPDATE PARAM SET Funcion = ?, Correl_Param = ?") + kWhere,
                   {funcion, correl, numero, argumento});
    }
}

void Installer::GrabaParam(const QString& numero, const QString& argumento, const QString& funcion,
                           const QString& correl) {
    if (ExisteParam(numero, argumento))
        ActualizaParam(numero, argumento, funcion, correl);
    else
        EjecutaSQL(QStringLiteral(
                       "INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_Param) VALUES (?, ?, ?, ?)"),
                   {numero, argumento, funcion, correl});
}

void Installer::cargaFilasParam() {
    try {
        for (const FilaParam& fila : filasParam()) {
            if (fila.escritura == Escritura::Siempre)
                GrabaParam(fila.numero, fila.argumento, fila.funcion, fila.correl);
            else
                ActualizaParam(fila.numero, fila.argumento, fila.funcion, fila.correl);
        }
    } catch (const db::DbError& e) {
        // PARAM cannot be read at all: every other row would fail the same way, so it is
        // told once and the run goes on with the report codes.
        reportFailure(db::statementFailureText(e), text::kTitleStatement);
    }
}

void Installer::CargaParametros() {
    cargaFilasParam();
    cargaReportes();
    cargaConfiguracionEnvio();
    base_.reset();
}

} // namespace installer
