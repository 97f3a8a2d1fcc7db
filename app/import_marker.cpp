/*
 * Deletes any marker row for the return's document, period and form, then inserts one only when
 * importada, so a repeated call leaves at most one row.
 */
#include "app/import_marker.h"

namespace app {

void MarcaImportada(db::Database& database, const schema::ReturnKey& key, bool importada) {
    const schema::ReturnKey marca{
        .tipDoc = key.tipDoc, .ruc = key.ruc, .periodo = key.periodo, .formulario = key.formulario};
    database.execute(QStringLiteral("DELETE FROM [F7716IMPORTA] WHERE ") + marca.condition(), marca.values());
    if (importada)
        database.execute(QStringLiteral("INSERT INTO [F7716IMPORTA] ([tip_doc_d], [doc_id_d], [periodo], "
                                        "[formulario]) VALUES (?, ?, ?, ?)"),
                         marca.values());
}

} // namespace app
