#include "installer/installer.h"
#include "installer/messages.h"
#include "installer/param_rows.h"
#include "platform/db/collation.h"

#include <set>

namespace installer {

namespace {

// PARAM has no key: its rows are reached by rowid, so that the family's rows, however
// many, are read once and never scanned again per row.
const QString kUpdate = QStringLiteral("UPDATE PARAM SET Funcion = ?, Correl_Param = ? WHERE rowid = ?");

} // namespace

void Installer::leeFilasParam() {
    filasParam_.clear();
    std::set<QString> codigos;
    for (const FilaParam& fila : filasParam())
        codigos.insert(fila.numero);
    QVariantList values(codigos.begin(), codigos.end());
    // Rows are told apart by code and key exactly as stored: "6 " is not "6". The trimmed code
    // reaches them through PARAM's index, whatever the number of the family's rows.
    const db::Recordset rs = base_->query(
        QStringLiteral(
            "SELECT rowid, Numero, Argumento FROM PARAM WHERE %1 IN (%2) AND Numero COLLATE BINARY "
            "IN (%2) ORDER BY rowid")
            .arg(db::trimmedKey(QStringLiteral("Numero")), db::placeholders(values.size())),
        values + values);
    for (int r = 0; r < rs.rowCount(); ++r)
        filasParam_[{rs.text(r, 1), rs.text(r, 2)}].push_back(rs.value(r, 0).toLongLong());
}

bool Installer::ExisteParam(const QString& numero, const QString& argumento) const {
    return filasParam_.contains({numero, argumento});
}

void Installer::ActualizaParam(const QString& numero, const QString& argumento, const QString& funcion,
                               const QString& correl) {
    const auto found = filasParam_.find({numero, argumento});
    if (found == filasParam_.end())
        return;
    for (const qint64 rowid : found->second)
        EjecutaSQL(kUpdate, {funcion, correl, rowid});
}

void Installer::GrabaParam(const QString& numero, const QString& argumento, const QString& funcion,
                           const QString& correl) {
    if (ExisteParam(numero, argumento)) {
        ActualizaParam(numero, argumento, funcion, correl);
        return;
    }
    // A row written twice in one run is then updated, as a second lookup would find it.
    if (EjecutaSQL(QStringLiteral(
                       "INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_Param) VALUES (?, ?, ?, ?)"),
                   {numero, argumento, funcion, correl}))
        filasParam_[{numero, argumento}].push_back(base_->lastInsertedRow());
}

void Installer::cargaFilasParam() {
    try {
        leeFilasParam();
        for (const FilaParam& fila : filasParam()) {
            if (fila.escritura == Escritura::Siempre)
                GrabaParam(fila.numero, fila.argumento, fila.funcion, fila.correl);
            else
                ActualizaParam(fila.numero, fila.argumento, fila.funcion, fila.correl);
        }
    } catch (const db::DbError& e) {
        if (cannotWrite(e))
            throw;
        // PARAM cannot be read at all: every other row would fail the same way, so it is
        // told once and the run goes on with the report codes.
        reportFailure(db::statementFailureText(e), text::kTitleStatement);
    }
}

void Installer::CargaParametros() {
    cargaFilasParam();
    cargaReportes();
    cargaConfiguracionEnvio();
    // Only now does the installation take effect, whole.
    if (instalacion_) {
        instalacion_->commit();
        instalacion_.reset();
    }
    base_.reset();
}

} // namespace installer
