/*
 * Describes each detail record kind once as a Family and derives from it up to three Table
 * layouts: definitive, working and, when a history key is set, history. build() collects these
 * layouts and the send control table in a map by name, then emits them in kCreationOrder.
 * moduleTables() and detailFamilies() each cache their result in a function-local static, built
 * the first time it is asked for. Both call families(), which builds a fresh list on every call,
 * so the tables and the family summaries come from the same descriptions. historyTable() depends
 * on definitiveTable(), so any change to the definitive layout also reaches the history copy.
 */
#include "schema/layout_builders.h"
#include "schema/schema.h"

#include <map>
#include <optional>

namespace schema {
namespace {

using T = ColumnType;
using namespace layout;

// The return's key as every definitive table starts with it.
std::vector<Column> returnKey() {
    // Four columns, so position 4 in a definitive row is the first data column and is where
    // historyTable() inserts Correl; returnKeyNames() must list the same names in the same order.
    return {num("tip_doc_d", T::Byte), text("doc_id_d", 15), text("periodo", 6), text("formulario", 4)};
}
QStringList returnKeyNames() {
    return names({"tip_doc_d", "doc_id_d", "periodo", "formulario"});
}

// A key constraint's name and its ordered columns, as copied into Table::keyName and Table::key.
struct KeySpec {
    QString name;
    QStringList columns;
};

// One kind of detail record: its definitive, history and working tables share the
// data columns, in the same order, since the copies between them go by position.
struct Family {
    QString definitive;
    QString working;
    std::vector<Column> data;
    QStringList allowZeroLength; // data columns that accept the empty text, in all three tables
    KeySpec definitiveKey;
    std::optional<KeySpec> historyKey; // no history table when absent
    KeySpec workingKey;
    // Passed only to the definitive table; the history and working tables get 0.
    int controlColumns = 0;
    // What the working table adds to or changes in the data columns.
    std::vector<Column> workingExtra;
    // Size overrides keyed by the data column's name, applied in the working table only, so the
    // definitive and history tables keep the size from `data`.
    std::map<QString, int> workingWidths;
    // Renames applied in the working table only; the std::map lookup matches the exact spelling of
    // the data column's name.
    std::map<QString, QString> workingSpelling;
    bool controlValue = true; // whether the definitive table ends with cnumero
    // Carried unchanged into DetailFamily::sentOnly.
    bool sentOnly = false;
};

// Only ever sets the flag, never clears it; a listed name that matches no column has no effect,
// and names match without regard to letter case.
void applyZeroLength(std::vector<Column>& columns, const QStringList& allowed) {
    for (Column& c : columns) {
        if (allowed.contains(c.name, Qt::CaseInsensitive))
            c.allowZeroLength = true;
    }
}

// The return's key, then the data columns, then cnumero when controlValue is set. For example,
// F7712DIVIDEND has 4 + 5 + 1 = 10 columns, with mto_retenido at index 8.
Table definitiveTable(const Family& f) {
    std::vector<Column> columns = join(returnKey(), f.data);
    if (f.controlValue)
        columns.push_back(text("cnumero", 6));
    applyZeroLength(columns, f.allowZeroLength);
    return {f.definitive, columns, f.definitiveKey.columns, f.definitiveKey.name, f.controlColumns, {}};
}

// The definitive table with the correlative of the sending right after the return's key.
// Rows of a sending are written outside this module, so no control-value count is kept.
Table historyTable(const Family& f) {
    // Starting from the definitive table carries over its zero-length flags and its cnumero
    // column. The caller must pass a family with historyKey set, which build() and
    // detailFamilies() check before using it.
    Table t = definitiveTable(f);
    t.name = QLatin1Char('H') + f.definitive;
    // Index 4 is just after formulario, so every data column moves one place to the right compared
    // with the definitive table.
    t.columns.insert(t.columns.begin() + 4, text("Correl", 3));
    t.key = f.historyKey->columns;
    t.keyName = f.historyKey->name;
    t.controlColumns = 0;
    return t;
}

Table workingTable(const Family& f) {
    // With no data columns (the import marker), the working table holds the return's key instead.
    std::vector<Column> columns = f.data.empty() ? returnKey() : f.data;
    for (Column& c : columns) {
        // Sizes are looked up before the rename, so workingWidths uses the data column's original
        // name.
        if (const auto w = f.workingWidths.find(c.name); w != f.workingWidths.end())
            c.size = w->second;
        if (const auto s = f.workingSpelling.find(c.name); s != f.workingSpelling.end())
            c.name = s->second;
    }
    // The extra columns come after the data columns, so the data columns keep the same positions
    // as in the other two tables.
    columns = join(columns, f.workingExtra);
    // Applied after renaming; the case-insensitive match still finds a renamed column such as
    // NUM_CORREL.
    applyZeroLength(columns, f.allowZeroLength);
    return {f.working, columns, f.workingKey.columns, f.workingKey.name, 0, {}};
}

// Definitive key = the return's key and the data columns that tell rows apart; the
// history key inserts Correl after formulario; the working key keeps the data columns.
Family regular(const char* definitive, const char* working, std::vector<Column> data,
               std::initializer_list<const char*> keyData, int controlColumns,
               std::initializer_list<const char*> allowZeroLength = {}) {
    // For example, F7714ITF with keyData {num_RUC} gets PK_F7714ITF on the return's key plus
    // num_RUC, PK_HF7714ITF on the return's key, Correl and num_RUC, and PK_TMP_F7714ITF on
    // num_RUC alone. Callers then override any part that differs.
    Family f;
    f.definitive = QString::fromLatin1(definitive);
    f.working = QString::fromLatin1(working);
    f.data = std::move(data);
    f.allowZeroLength = names(allowZeroLength);
    f.controlColumns = controlColumns;
    const QStringList dataKey = names(keyData);
    f.definitiveKey = {QStringLiteral("PK_") + f.definitive, returnKeyNames() + dataKey};
    f.historyKey =
        KeySpec{QStringLiteral("PK_H") + f.definitive, returnKeyNames() + names({"Correl"}) + dataKey};
    f.workingKey = {QStringLiteral("PK_") + f.working, dataKey};
    return f;
}

// The order of push_back here sets the order of detailFamilies(); kCreationOrder alone sets the
// order of moduleTables().
std::vector<Family> families() {
    std::vector<Family> out;

    out.push_back(regular("F7712DIVIDEND", "TMP_F7712DIVID",
                          {text("num_RUC", 11), text("des_entpagadora", 40), num("fec_retenida", T::Date),
                           text("mto_distribuido", 15), text("mto_retenido", 15)},
                          {"num_RUC", "fec_retenida"}, 6,
                          {"des_entpagadora", "mto_distribuido", "mto_retenido"}));

    Family extranj = regular("F7712EXTRANJ", "TMP_F7712EXTRA",
                             {text("des_emp_ext", 40), text("ind_pais", 4), text("ind_cargo", 2),
                              text("ind_operacion", 2), text("mto_saldo", 15)},
                             {"des_emp_ext", "ind_pais", "ind_cargo", "ind_operacion"}, 8, {"mto_saldo"});
    // Description columns that exist only in the working table.
    extranj.workingExtra = {text("des_pais", 60), text("des_cargo", 30), text("des_operacion", 50)};
    out.push_back(extranj);

    // The older trust layout: its keys leave out part of the return's key.
    Family fideicom =
        regular("F7712FIDEICOM", "TMP_F7712FIDEI",
                {num("tip_doc_fde", T::Byte), text("num_doc_fde", 15), text("des_nombre_fde", 20),
                 text("des_apepat_fde", 20), text("des_apemat_fde", 20), text("des_razon_fde", 40),
                 text("tip_empre_fdu", 2), text("des_empre_fdu", 40), num("tip_doc_ben", T::Byte),
                 text("num_doc_ben", 15), text("des_nombre_ben", 20), text("des_apepat_ben", 20),
                 text("des_apemat_ben", 20), text("des_razon_ben", 40), text("tip_patri_fdei", 2),
                 text("mto_saldo", 15)},
                {"tip_doc_fde", "num_doc_fde", "tip_empre_fdu", "des_empre_fdu", "tip_doc_ben", "num_doc_ben",
                 "tip_patri_fdei"},
                0,
                {"des_nombre_fde", "des_apepat_fde", "des_apemat_fde", "des_razon_fde", "des_nombre_ben",
                 "des_apepat_ben", "des_apemat_ben", "des_razon_ben", "mto_saldo"});
    // The definitive key drops tip_doc_d; workingKey.columns is reused because it still holds
    // exactly the data key columns that regular() set.
    fideicom.definitiveKey.columns =
        names({"doc_id_d", "periodo", "formulario"}) + fideicom.workingKey.columns;
    // The history key drops both tip_doc_d and formulario.
    fideicom.historyKey->columns = names({"doc_id_d", "periodo", "Correl"}) + fideicom.workingKey.columns;
    fideicom.sentOnly = true;
    // The two name columns are 70 characters wide in the working table but 40 in the definitive
    // and history tables.
    fideicom.workingWidths = {{QStringLiteral("des_razon_fde"), 70}, {QStringLiteral("des_razon_ben"), 70}};
    fideicom.workingExtra = {text("des_empre_fdu2", 50), text("des_doc_ben", 40), text("des_patri_fdei", 70),
                             text("des_doc_fde", 40)};
    out.push_back(fideicom);

    out.push_back(regular("F7714ITF", "TMP_F7714ITF",
                          {text("num_RUC", 11), text("des_razon", 40), text("mto_retenido", 15)}, {"num_RUC"},
                          5, {"des_razon", "mto_retenido"}));

    out.push_back(regular("F7714RET", "TMP_F7714RET",
                          {num("Casilla", T::Byte), text("per_tributario", 6), text("num_RUC", 11),
                           text("des_razon", 40), text("mto_retenido", 15)},
                          {"Casilla", "per_tributario", "num_RUC"}, 7, {"des_razon", "mto_retenido"}));

    // The history key shares the definitive key's name and leaves out formulario.
    Family fidei =
        regular("F7716FIDEI", "TMP_F7716FIDEI",
                {num("tip_doc_fiduciario", T::Byte), text("num_doc_fiduciario", 15),
                 num("tip_doc_fideicomitente", T::Byte), text("num_doc_fideicomitente", 15),
                 num("tip_patrimonio", T::Byte), text("des_tip_patrimonio", 40),
                 num("tip_fideicomiso", T::Byte), text("des_tip_fideicomiso", 40), text("mto_saldo", 15)},
                {"tip_doc_fiduciario", "num_doc_fiduciario", "tip_doc_fideicomitente",
                 "num_doc_fideicomitente", "tip_patrimonio", "tip_fideicomiso"},
                10, {"des_tip_patrimonio", "des_tip_fideicomiso"});
    fidei.historyKey =
        KeySpec{QStringLiteral("PK_F7716FIDEI"),
                names({"tip_doc_d", "doc_id_d", "periodo", "Correl"}) + fidei.workingKey.columns};
    out.push_back(fidei);

    // No zero-length list is passed, so every text data column of this family gets the zl_ check
    // that rejects the empty text.
    out.push_back(regular("F7716DETRTA", "TMP_F7716DETRTA",
                          {text("casilla", 3), num("tip_doc_ret", T::Integer), text("num_RUC", 15),
                           text("per_tri", 6), text("mto_retenido", 15), text("ind_importa", 1)},
                          {"casilla", "tip_doc_ret", "num_RUC", "per_tri"}, 8));

    out.push_back(regular("F7716CONDOMI", "TMP_F7716CONDOMI",
                          {num("tip_doc_con", T::Integer), text("num_RUC", 15)}, {"tip_doc_con", "num_RUC"},
                          6));

    out.push_back(regular("F7716FEXT", "TMP_F7716FEXT",
                          {text("casilla", 3), text("cod_pais", 4), text("mto_retenido", 15)},
                          {"casilla", "cod_pais"}, 6));

    out.push_back(regular("F7716NORMAS", "TMP_F7716NORMAS",
                          {text("casilla", 3), num("tip_nor", T::Byte), text("num_nor", 15),
                           text("anno_nor", 4), text("art_nor", 5), text("mto_retenido", 15)},
                          {"casilla", "tip_nor", "num_nor", "anno_nor", "art_nor"}, 9));

    out.push_back(regular("F7716PAGCTA", "TMP_F7716PAGCTA",
                          {text("casilla", 3), text("per_tri", 6), text("num_for", 4), text("num_ord", 10),
                           num("fec_pago", T::Date), text("mto_sal", 15), text("mto_com", 15),
                           text("mto_otr", 15), text("mto_sin_int", 15), text("mto_trib", 15),
                           text("mto_int", 15), text("mto_tot_pag", 15), text("ind_importa", 1)},
                          {"casilla", "per_tri", "num_for", "num_ord"}, 8,
                          {"mto_sal", "mto_com", "mto_otr", "mto_int"}));

    out.push_back(regular("F7716PAGOS", "TMP_F7716PAGOS",
                          {text("casilla", 3), text("per_tri", 6), text("num_for", 4), text("num_ord", 10),
                           num("fec_pago", T::Date), text("mto_trib", 15), text("mto_int", 15),
                           text("mto_tot_pag", 15), text("mto_gravado", 15), text("ind_importa", 1)},
                          {"casilla", "per_tri", "num_for", "num_ord"}, 8,
                          {"mto_trib", "mto_int", "mto_tot_pag", "mto_gravado"}));

    out.push_back(regular("F7718RETCAB", "TMP_F7718RETCAB",
                          {text("casilla", 3), num("tip_doc_ret", T::Integer), text("num_doc_ret", 15),
                           text("des_razon", 40), text("des_ape_pat", 20), text("des_ape_mat", 20),
                           text("des_nombres", 20), text("mto_total", 15), num("fec_donacion", T::Date),
                           text("ind_importa", 1)},
                          {"casilla", "tip_doc_ret", "num_doc_ret", "fec_donacion"}, 8,
                          {"des_razon", "des_ape_pat", "des_ape_mat", "des_nombres"}));

    // Its keys carry the header table's names and leave out part of the return's key.
    Family retdet =
        regular("F7716RETDET", "TMP_F7716RETDET",
                {text("casilla", 3), num("tip_doc_ret", T::Integer), text("num_doc_ret", 15),
                 text("per_tri", 6), num("tip_cp", T::Byte), text("num_serie_cp", 4), text("num_cp", 8),
                 num("fec_emision_cp", T::Date), text("mto_imp_cp", 15), text("ind_importa", 1)},
                {"casilla", "tip_doc_ret", "num_doc_ret", "per_tri", "tip_cp", "num_serie_cp", "num_cp",
                 "fec_emision_cp"},
                10);
    // Only tip_doc_d and doc_id_d are kept from the return's key, ahead of the data key columns.
    retdet.definitiveKey = {QStringLiteral("PK_F7716RETCAB"),
                            names({"tip_doc_d", "doc_id_d"}) + retdet.workingKey.columns};
    // The history key keeps only doc_id_d from the return's key, followed by Correl.
    retdet.historyKey =
        KeySpec{QStringLiteral("PK_HF7716RETCAB"), names({"doc_id_d", "Correl"}) + retdet.workingKey.columns};
    out.push_back(retdet);

    // The import marker is the return's key alone, in both tables, under one key name.
    Family importa = regular("F7716IMPORTA", "TMP_F7716IMPORTA", {}, {}, 0);
    importa.controlValue = false;
    // No history table is built, and detailFamilies() reports an empty history name for this
    // family.
    importa.historyKey.reset();
    importa.workingKey = {QStringLiteral("PK_F7716IMPORTA"), returnKeyNames()};
    out.push_back(importa);

    Family correl = regular("F7718CORREL", "TMP_F7718CORREL",
                            {text("casilla", 3), num("num_correl", T::Long)}, {"casilla"}, 5);
    // Only the working table uses the upper-case spelling; the definitive and history tables keep
    // num_correl.
    correl.workingSpelling = {{QStringLiteral("num_correl"), QStringLiteral("NUM_CORREL")}};
    out.push_back(correl);

    // Saving a return writes the empty text into the declared amount and the mark.
    out.push_back(
        regular("F7718DIFCAS", "TMP_F7718DIFCAS",
                {text("casilla", 3), text("Mto_importa", 15), text("Mto_declar", 15), text("Ind_diferen", 1)},
                {"casilla"}, 5, {"Mto_declar", "Ind_diferen"}));
    return out;
}

// The return's key plus ten columns for the sending, keyed by the return, semana and nomarc, with
// no control columns and no extra indexes.
Table sendControlTable() {
    return {
        QStringLiteral("EFCONTROLNS"),
        join(returnKey(), {num("semana", T::Integer), text("nomarc", 50), text("rutarc", 255),
                           num("tamarc", T::Long), text("tab_d", 50), text("marca", 255), text("cnum", 20),
                           num("indice", T::Byte), text("num_tuplas", 15), text("cnumero", 6)}),
        returnKeyNames() + names({"semana", "nomarc"}),
        QStringLiteral("PK_EFCONTROLNS"),
        0,
        {}};
}

// The order in which the installer creates them.
constexpr const char* kCreationOrder[] = {
    "F7712DIVIDEND",   "HF7712DIVIDEND",  "TMP_F7712DIVID",   "F7712EXTRANJ",     "HF7712EXTRANJ",
    "TMP_F7712EXTRA",  "F7712FIDEICOM",   "HF7712FIDEICOM",   "TMP_F7712FIDEI",   "F7714ITF",
    "HF7714ITF",       "TMP_F7714ITF",    "F7714RET",         "HF7714RET",        "TMP_F7714RET",
    "F7716FIDEI",      "TMP_F7716FIDEI",  "HF7716FIDEI",      "F7716DETRTA",      "F7716CONDOMI",
    "F7716FEXT",       "F7716NORMAS",     "F7716PAGCTA",      "F7716PAGOS",       "F7718RETCAB",
    "F7716RETDET",     "TMP_F7716DETRTA", "TMP_F7716CONDOMI", "TMP_F7716FEXT",    "TMP_F7716NORMAS",
    "TMP_F7716PAGCTA", "TMP_F7716PAGOS",  "TMP_F7718RETCAB",  "TMP_F7716RETDET",  "HF7716DETRTA",
    "HF7716CONDOMI",   "HF7716FEXT",      "HF7716NORMAS",     "HF7716PAGCTA",     "HF7716PAGOS",
    "HF7718RETCAB",    "HF7716RETDET",    "F7716IMPORTA",     "TMP_F7716IMPORTA", "F7718CORREL",
    "HF7718CORREL",    "TMP_F7718CORREL", "F7718DIFCAS",      "HF7718DIFCAS",     "TMP_F7718DIFCAS",
    "EFCONTROLNS",
};

// emplace keeps the first table stored under a name, so a repeated name is silently ignored. at()
// throws std::out_of_range if kCreationOrder names a table that was never built, and any table
// built but not listed there is dropped from the result.
std::vector<Table> build() {
    std::map<QString, Table> byName;
    for (const Family& f : families()) {
        byName.emplace(f.definitive, definitiveTable(f));
        byName.emplace(f.working, workingTable(f));
        if (f.historyKey)
            byName.emplace(QLatin1Char('H') + f.definitive, historyTable(f));
    }
    byName.emplace(QStringLiteral("EFCONTROLNS"), sendControlTable());

    std::vector<Table> out;
    for (const char* name : kCreationOrder)
        out.push_back(byName.at(QString::fromLatin1(name)));
    return out;
}

} // namespace

const std::vector<Table>& moduleTables() {
    // Built once, on the first call; the returned reference stays valid for the rest of the
    // program.
    static const std::vector<Table> tables = build();
    return tables;
}

const std::vector<DetailFamily>& detailFamilies() {
    // dataColumns is the size of `data`, so the import marker reports 0.
    static const std::vector<DetailFamily> list = [] {
        std::vector<DetailFamily> out;
        for (const Family& f : families())
            out.push_back({f.definitive, f.working,
                           f.historyKey ? QLatin1Char('H') + f.definitive : QString(),
                           static_cast<int>(f.data.size()), f.controlColumns, f.sentOnly});
        return out;
    }();
    return list;
}

} // namespace schema
