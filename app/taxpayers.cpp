/*
 * Builds the list of taxpayers a user may pick from and formats each one as a fixed-layout combo
 * item. ConsultaContribuyentes assembles the CONT query from the type-6 row of PARAM and the user
 * filter. ItemsContribuyentes runs that query and passes each row through NombresContribuyente and
 * ItemContribuyente. TextoVisibleContribuyente strips an item's trailing part lengths again.
 */
#include "app/taxpayers.h"

#include "app/param_lookups.h"
#include "platform/db/collation.h"
#include "platform/text/vb_number.h"
#include "platform/text/vb_string.h"
#include "platform/validation/validacion.h"
#include "schema/param_codes.h"
#include "schema/return_key.h"

#include <algorithm>

namespace app {
namespace {

// What the lookups assume of the RUC when its row is missing: 11 characters, digits, at most.
const QString kRucPorDefecto = QString(45, QLatin1Char(' ')) + QStringLiteral("11") +
                               QString(80, QLatin1Char(' ')) + QStringLiteral("5 0");

} // namespace

Consulta ConsultaContribuyentes(const db::Database& base, const QString& usuario, const QString& formulario) {
    // With no PARAM row, the fallback has "11" in characters 46 to 47 and "0" in character 130, so
    // no length condition is added.
    const QString funcion =
        FuncionParam(base, schema::param::kTiposDocumento, QStringLiteral("6")).value_or(kRucPorDefecto);

    Consulta c;
    c.sql = QStringLiteral("SELECT * FROM [CONT] WHERE [Tip_doc_d] = 6");
    const auto length = vb::Val(vb::Mid(funcion, 46, 2)).toInt64();
    // vb::Mid counts from 1. The exact-length condition is added only when the length is 11 and
    // the flag is 1.
    if (length == 11 && vb::Val(vb::Mid(funcion, 130, 1)).toInt64() == 1) {
        c.sql += QStringLiteral(" AND length(trim([Doc_id_d])) = ?");
        c.params << static_cast<qlonglong>(length);
    }
    if (formulario == schema::formulario())
        c.sql += QStringLiteral(" AND [Tipo_Ingreso] = 2");
    // Called after the fixed conditions, so its " AND " continues the WHERE clause, and before
    // ORDER BY is appended.
    soloDelUsuario(base, usuario, c, QStringLiteral("[Usuario]"));
    c.sql += QStringLiteral(" ORDER BY [Tip_doc_d], ") + db::trimmedKey(QStringLiteral("[Doc_id_d]"));
    return c;
}

QString NombresContribuyente(const QString& nombre1, const QString& nombre2) {
    return vb::Trim(vb::Trim(nombre1) + QLatin1Char(' ') + vb::Trim(nombre2));
}

QString ItemContribuyente(const QString& number, const QString& part1, const QString& part2,
                          const QString& part3) {
    const QString trimmed = vb::Trim(number);
    // An 8-character number is padded with 5 blanks to 13. Any other number is cut to 11 and
    // padded with 2, so a 10-character number takes 12 characters.
    const QString numberPart = trimmed.size() == 8 ? vb::Left(trimmed, 8) + QString(5, QLatin1Char(' '))
                                                   : vb::Left(trimmed, 11) + QString(2, QLatin1Char(' '));
    const QString p1 = vb::Trim(part1);
    const QString p2 = vb::Trim(part2);
    const QString p3 = vb::Trim(part3);
    const auto width2 = [](const QString& part) {
        return validation::cValidacion().RellenaIzquierda(QString::number(part.size()), 2,
                                                          QStringLiteral("0"));
    };
    // The last six characters are the three part lengths: parts of 5, 4 and 9 characters end in
    // "050409".
    return numberPart + p1 + QLatin1Char(' ') + p2 + QLatin1Char(' ') + p3 + QString(100, QLatin1Char(' ')) +
           width2(p1) + width2(p2) + width2(p3);
}

QString TextoVisibleContribuyente(const QString& item) {
    // Chops those six digits (or the whole text when it is shorter), then trims the 100 blanks.
    return vb::RTrim(item.chopped(std::min<qsizetype>(item.size(), 6)));
}

std::vector<ComboItem> ItemsContribuyentes(const db::Database& base, const QString& usuario) {
    const Consulta consulta = ConsultaContribuyentes(base, usuario, schema::formulario());
    const db::Recordset rs = base.query(consulta.sql, consulta.params);
    std::vector<ComboItem> items;
    items.reserve(static_cast<std::size_t>(rs.rowCount()));
    for (int i = 0; i < rs.rowCount(); ++i) {
        const QString number = rs.text(i, QStringLiteral("Doc_id_d"));
        // Null name parts count as empty.
        items.push_back({ItemContribuyente(number, rs.text(i, QStringLiteral("Apellido_p")),
                                           rs.text(i, QStringLiteral("Apellido_m")),
                                           NombresContribuyente(rs.text(i, QStringLiteral("Nombre_1")),
                                                                rs.text(i, QStringLiteral("nombre_2")))),
                         vb::Trim(number)});
    }
    return items;
}

} // namespace app
