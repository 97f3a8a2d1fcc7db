#include "schema/layout_builders.h"
#include "schema/schema.h"

namespace schema {
namespace {

using T = ColumnType;

// The family's columns accept the empty text (see below).
Column text(const char* name, int size) {
    return layout::text(name, size, true);
}
using layout::join;
using layout::names;
using layout::num;

// The family's tables belong to its other programs; their text columns accept the
// empty text, since nothing of this module may refuse what those programs write.
std::vector<Table> build() {
    std::vector<Table> t;
    // The family's own programs write the taxpayers and the codes: their keys are looked up
    // trimmed, through indexes of the trimmed keys. PARAM has no key of its own.
    t.push_back({QStringLiteral("CONT"),
                 {num("Tip_doc_d", T::Byte), text("Doc_id_d", 15), num("Tipo_Ingreso", T::Byte),
                  text("Usuario", 20), text("Apellido_p", 40), text("Apellido_m", 40), text("Nombre_1", 40),
                  text("nombre_2", 40), text("NOMBRE", 120)},
                 names({"Tip_doc_d", "Doc_id_d"}),
                 QStringLiteral("PK_CONT"),
                 0,
                 {{QStringLiteral("IX_CONT_Doc_id_d"),
                   {{QStringLiteral("Doc_id_d"), Blanks::Trailing}, {QStringLiteral("Tip_doc_d")}}}}});
    t.push_back({QStringLiteral("CLAVES"),
                 {text("Usuario", 20), text("Tipo", 1), text("Nombre", 60)},
                 names({"Usuario"}),
                 QStringLiteral("PK_CLAVES"),
                 0,
                 {{QStringLiteral("IX_CLAVES_Usuario"), {{QStringLiteral("Usuario"), Blanks::Trailing}}}}});
    t.push_back(
        {QStringLiteral("PARAM"),
         {text("Numero", 3), text("Argumento", 20), text("Funcion", 255), text("Correl_Param", 10)},
         {},
         {},
         0,
         {{QStringLiteral("IX_PARAM_Numero_Argumento"),
           {{QStringLiteral("Numero"), Blanks::Trailing}, {QStringLiteral("Argumento"), Blanks::Trailing}}},
          // Banks and professions are looked up by their code trimmed at both ends: one
          // stored with a leading blank is found too.
          {QStringLiteral("IX_PARAM_Numero_ArgumentoSinBlancos"),
           {{QStringLiteral("Numero"), Blanks::Trailing}, {QStringLiteral("Argumento"), Blanks::Both}}}}});
    t.push_back({QStringLiteral("ERROR"),
                 {text("CodError", 4), text("DescError", 255)},
                 names({"CodError"}),
                 QStringLiteral("PK_ERROR"),
                 0,
                 {{QStringLiteral("IX_ERROR_CodError"), {{QStringLiteral("CodError"), Blanks::Trailing}}}}});
    t.push_back(
        {QStringLiteral("SPOOL"),
         {text("CodRep", 6), text("Secuencia", 6), text("Archivo", 12), num("Fecha", T::Date),
          text("Usuario", 20), num("tip_doc_d", T::Byte), text("DOC_ID_D", 15)},
         names({"Archivo"}),
         QStringLiteral("PK_SPOOL"),
         0,
         // The next number of a report code is the largest one of that code.
         {{QStringLiteral("IX_SPOOL_CodRep"), {{QStringLiteral("CodRep")}, {QStringLiteral("Secuencia")}}}}});
    t.push_back({QStringLiteral("reportes"),
                 {text("codrep", 6), text("titulo", 60), num("numero", T::Byte)},
                 names({"codrep"}),
                 QStringLiteral("PK_reportes"),
                 0,
                 {}});
    t.push_back({QStringLiteral("envio_t"),
                 {text("formulario", 4), text("tabla_o", 30), text("tabla_d", 30), text("tabla_ext", 30),
                  num("indice", T::Byte), num("obliga", T::Byte), num("c_tip_doc_d", T::Byte),
                  num("c_doc_id_d", T::Long), num("c_Formulario", T::Long), num("c_periodo", T::Long),
                  num("c_estado", T::Long), num("c_envio", T::Long), num("c_semana", T::Long)},
                 names({"formulario", "tabla_o"}),
                 QStringLiteral("PK_envio_t"),
                 0,
                 {}});

    const std::vector<Column> returnKey = {num("tip_doc_d", T::Byte), text("DOC_ID_D", 15),
                                           text("PERIODO", 6), text("FORMULARIO", 4),
                                           num("SEMANA", T::Integer)};
    const QStringList returnKeyNames = names({"tip_doc_d", "DOC_ID_D", "PERIODO", "FORMULARIO", "SEMANA"});
    const std::vector<Column> headerData = {
        text("fec_pro", 10),  text("bcolibrad", 3), text("nrocheque", 15),    text("cheque", 15),
        text("efectivo", 15), text("rectifica", 1), num("estado", T::Integer)};

    // Every form of the family keeps its returns here: the registers list one form's, by taxpayer.
    t.push_back(
        {QStringLiteral("CAB"),
         join(join(returnKey, headerData), {text("cNumero", 6)}),
         returnKeyNames,
         QStringLiteral("PK_CAB"),
         5,
         {{QStringLiteral("IX_CAB_FORMULARIO"),
           {{QStringLiteral("FORMULARIO")}, {QStringLiteral("tip_doc_d")}, {QStringLiteral("DOC_ID_D")}}}}});
    t.push_back(
        {QStringLiteral("HCAB"),
         join(join(join(returnKey, {text("CORREL", 3)}), headerData),
              {text("NORDEN", 15), num("FEC_ENV", T::Date), text("CONTROL", 8), text("cNumero", 6)}),
         returnKeyNames + names({"CORREL"}),
         QStringLiteral("PK_HCAB"),
         6,
         {{QStringLiteral("IX_HCAB_FORMULARIO"),
           {{QStringLiteral("FORMULARIO")}, {QStringLiteral("tip_doc_d")}, {QStringLiteral("DOC_ID_D")}}}}});
    const std::vector<Column> boxData = {text("Casilla", 3), text("I_VALOR", 60), text("idcasilla", 2),
                                         num("estado", T::Integer), text("cNumero", 6)};
    t.push_back({QStringLiteral("DET"),
                 join(returnKey, boxData),
                 returnKeyNames + names({"Casilla"}),
                 QStringLiteral("PK_DET"),
                 6,
                 {}});
    t.push_back({QStringLiteral("HDET"),
                 join(join(returnKey, {text("CORREL", 3)}), boxData),
                 returnKeyNames + names({"CORREL", "Casilla"}),
                 QStringLiteral("PK_HDET"),
                 0,
                 {}});
    return t;
}

} // namespace

const std::vector<Table>& familyTables() {
    static const std::vector<Table> tables = build();
    return tables;
}

} // namespace schema
