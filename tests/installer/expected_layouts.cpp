/*
 * Builds the expected shape of every module table from a compact text table, plus two fixed lists
 * that the installer tests check against. Each kLayouts entry holds four fields separated by "|":
 * table name, column list, key name and key list. moduleLayouts splits an entry and passes the
 * column list to expandColumns and the key list to expandKey. Both replace a lone "@" or "@H" item
 * with the shared leading columns, and expandColumns also turns each type code into a declared
 * type through declared. zeroLengthColumns and controlColumns need no parsing: the first flattens
 * groups of tables into "TABLE.column" names, and the second returns its pairs as written.
 */
#include "tests/installer/expected_layouts.h"

#include <QRegularExpression>

namespace expected {

namespace {

// "@" is the return's key, "@H" the return's key and the correlative of a sending.
// Types: B Byte, I Integer, L Long, D Date, Tn Text(n).
const char* const kLayouts[] = {
    "F7712DIVIDEND|@,num_RUC T11,des_entpagadora T40,fec_retenida D,mto_distribuido T15,mto_retenido T15,"
    "cnumero T6|PK_F7712DIVIDEND|@,num_RUC,fec_retenida",
    "HF7712DIVIDEND|@H,num_RUC T11,des_entpagadora T40,fec_retenida D,mto_distribuido T15,mto_retenido T15,"
    "cnumero T6|PK_HF7712DIVIDEND|@H,num_RUC,fec_retenida",
    "TMP_F7712DIVID|num_RUC T11,des_entpagadora T40,fec_retenida D,mto_distribuido T15,mto_retenido T15"
    "|PK_TMP_F7712DIVID|num_RUC,fec_retenida",
    "F7712EXTRANJ|@,des_emp_ext T40,ind_pais T4,ind_cargo T2,ind_operacion T2,mto_saldo T15,cnumero T6"
    "|PK_F7712EXTRANJ|@,des_emp_ext,ind_pais,ind_cargo,ind_operacion",
    "HF7712EXTRANJ|@H,des_emp_ext T40,ind_pais T4,ind_cargo T2,ind_operacion T2,mto_saldo T15,cnumero T6"
    "|PK_HF7712EXTRANJ|@H,des_emp_ext,ind_pais,ind_cargo,ind_operacion",
    "TMP_F7712EXTRA|des_emp_ext T40,ind_pais T4,ind_cargo T2,ind_operacion T2,mto_saldo T15,des_pais T60,"
    "des_cargo T30,des_operacion T50|PK_TMP_F7712EXTRA|des_emp_ext,ind_pais,ind_cargo,ind_operacion",
    "F7712FIDEICOM|@,tip_doc_fde B,num_doc_fde T15,des_nombre_fde T20,des_apepat_fde T20,des_apemat_fde T20,"
    "des_razon_fde T40,tip_empre_fdu T2,des_empre_fdu T40,tip_doc_ben B,num_doc_ben T15,des_nombre_ben T20,"
    "des_apepat_ben T20,des_apemat_ben T20,des_razon_ben T40,tip_patri_fdei T2,mto_saldo T15,cnumero T6"
    "|PK_F7712FIDEICOM|doc_id_d,periodo,formulario,tip_doc_fde,num_doc_fde,tip_empre_fdu,des_empre_fdu,"
    "tip_doc_ben,num_doc_ben,tip_patri_fdei",
    "HF7712FIDEICOM|@H,tip_doc_fde B,num_doc_fde T15,des_nombre_fde T20,des_apepat_fde T20,des_apemat_fde "
    "T20,"
    "des_razon_fde T40,tip_empre_fdu T2,des_empre_fdu T40,tip_doc_ben B,num_doc_ben T15,des_nombre_ben T20,"
    "des_apepat_ben T20,des_apemat_ben T20,des_razon_ben T40,tip_patri_fdei T2,mto_saldo T15,cnumero T6"
    "|PK_HF7712FIDEICOM|doc_id_d,periodo,Correl,tip_doc_fde,num_doc_fde,tip_empre_fdu,des_empre_fdu,"
    "tip_doc_ben,num_doc_ben,tip_patri_fdei",
    "TMP_F7712FIDEI|tip_doc_fde B,num_doc_fde T15,des_nombre_fde T20,des_apepat_fde T20,des_apemat_fde T20,"
    "des_razon_fde T70,tip_empre_fdu T2,des_empre_fdu T40,tip_doc_ben B,num_doc_ben T15,des_nombre_ben T20,"
    "des_apepat_ben T20,des_apemat_ben T20,des_razon_ben T70,tip_patri_fdei T2,mto_saldo T15,"
    "des_empre_fdu2 T50,des_doc_ben T40,des_patri_fdei T70,des_doc_fde T40"
    "|PK_TMP_F7712FIDEI|tip_doc_fde,num_doc_fde,tip_empre_fdu,des_empre_fdu,tip_doc_ben,num_doc_ben,"
    "tip_patri_fdei",
    "F7714ITF|@,num_RUC T11,des_razon T40,mto_retenido T15,cnumero T6|PK_F7714ITF|@,num_ruc",
    "HF7714ITF|@H,num_RUC T11,des_razon T40,mto_retenido T15,cnumero T6|PK_HF7714ITF|@H,num_RUC",
    "TMP_F7714ITF|num_RUC T11,des_razon T40,mto_retenido T15|PK_TMP_F7714ITF|num_RUC",
    "F7714RET|@,Casilla B,per_tributario T6,num_RUC T11,des_razon T40,mto_retenido T15,cnumero T6"
    "|PK_F7714RET|@,Casilla,per_tributario,num_RUC",
    "HF7714RET|@H,Casilla B,per_tributario T6,num_RUC T11,des_razon T40,mto_retenido T15,cnumero T6"
    "|PK_HF7714RET|@H,Casilla,per_tributario,num_RUC",
    "TMP_F7714RET|Casilla B,per_tributario T6,num_RUC T11,des_razon T40,mto_retenido T15"
    "|PK_TMP_F7714RET|Casilla,per_tributario,num_RUC",
    "F7716FIDEI|@,tip_doc_fiduciario B,num_doc_fiduciario T15,tip_doc_fideicomitente B,"
    "num_doc_fideicomitente T15,tip_patrimonio B,des_tip_patrimonio T40,tip_fideicomiso B,"
    "des_tip_fideicomiso T40,mto_saldo T15,cnumero T6|PK_F7716FIDEI|@,tip_doc_fiduciario,num_doc_fiduciario,"
    "tip_doc_fideicomitente,num_doc_fideicomitente,tip_patrimonio,tip_fideicomiso",
    "TMP_F7716FIDEI|tip_doc_fiduciario B,num_doc_fiduciario T15,tip_doc_fideicomitente B,"
    "num_doc_fideicomitente T15,tip_patrimonio B,des_tip_patrimonio T40,tip_fideicomiso B,"
    "des_tip_fideicomiso T40,mto_saldo T15|PK_TMP_F7716FIDEI|tip_doc_fiduciario,num_doc_fiduciario,"
    "tip_doc_fideicomitente,num_doc_fideicomitente,tip_patrimonio,tip_fideicomiso",
    "HF7716FIDEI|@H,tip_doc_fiduciario B,num_doc_fiduciario T15,tip_doc_fideicomitente B,"
    "num_doc_fideicomitente T15,tip_patrimonio B,des_tip_patrimonio T40,tip_fideicomiso B,"
    "des_tip_fideicomiso T40,mto_saldo T15,cnumero T6|PK_F7716FIDEI|tip_doc_d,doc_id_d,periodo,Correl,"
    "tip_doc_fiduciario,num_doc_fiduciario,tip_doc_fideicomitente,num_doc_fideicomitente,tip_patrimonio,"
    "tip_fideicomiso",
    "F7716DETRTA|@,casilla T3,tip_doc_ret I,num_RUC T15,per_tri T6,mto_retenido T15,ind_importa T1,"
    "cnumero T6|PK_F7716DETRTA|@,casilla,tip_doc_ret,num_RUC,per_tri",
    "F7716CONDOMI|@,tip_doc_con I,num_RUC T15,cnumero T6|PK_F7716CONDOMI|@,tip_doc_con,num_RUC",
    "F7716FEXT|@,casilla T3,cod_pais T4,mto_retenido T15,cnumero T6|PK_F7716FEXT|@,casilla,cod_pais",
    "F7716NORMAS|@,casilla T3,tip_nor B,num_nor T15,anno_nor T4,art_nor T5,mto_retenido T15,cnumero T6"
    "|PK_F7716NORMAS|@,casilla,tip_nor,num_nor,anno_nor,art_nor",
    "F7716PAGCTA|@,casilla T3,per_tri T6,num_for T4,num_ord T10,fec_pago D,mto_sal T15,mto_com T15,"
    "mto_otr T15,mto_sin_int T15,mto_trib T15,mto_int T15,mto_tot_pag T15,ind_importa T1,cnumero T6"
    "|PK_F7716PAGCTA|@,casilla,per_tri,num_for,num_ord",
    "F7716PAGOS|@,casilla T3,per_tri T6,num_for T4,num_ord T10,fec_pago D,mto_trib T15,mto_int T15,"
    "mto_tot_pag T15,mto_gravado T15,ind_importa T1,cnumero "
    "T6|PK_F7716PAGOS|@,casilla,per_tri,num_for,num_ord",
    "F7718RETCAB|@,casilla T3,tip_doc_ret I,num_doc_ret T15,des_razon T40,des_ape_pat T20,des_ape_mat T20,"
    "des_nombres T20,mto_total T15,fec_donacion D,ind_importa T1,cnumero T6"
    "|PK_F7718RETCAB|@,casilla,tip_doc_ret,num_doc_ret,fec_donacion",
    "F7716RETDET|@,casilla T3,tip_doc_ret I,num_doc_ret T15,per_tri T6,tip_cp B,num_serie_cp T4,num_cp T8,"
    "fec_emision_cp D,mto_imp_cp T15,ind_importa T1,cnumero T6|PK_F7716RETCAB|tip_doc_d,doc_id_d,casilla,"
    "tip_doc_ret,num_doc_ret,per_tri,tip_cp,num_serie_cp,num_cp,fec_emision_cp",
    "TMP_F7716DETRTA|casilla T3,tip_doc_ret I,num_RUC T15,per_tri T6,mto_retenido T15,ind_importa T1"
    "|PK_TMP_F7716DETRTA|casilla,tip_doc_ret,num_RUC,per_tri",
    "TMP_F7716CONDOMI|tip_doc_con I,num_RUC T15|PK_TMP_F7716CONDOMI|tip_doc_con,num_RUC",
    "TMP_F7716FEXT|casilla T3,cod_pais T4,mto_retenido T15|PK_TMP_F7716FEXT|casilla,cod_pais",
    "TMP_F7716NORMAS|casilla T3,tip_nor B,num_nor T15,anno_nor T4,art_nor T5,mto_retenido T15"
    "|PK_TMP_F7716NORMAS|casilla,tip_nor,num_nor,anno_nor,art_nor",
    "TMP_F7716PAGCTA|casilla T3,per_tri T6,num_for T4,num_ord T10,fec_pago D,mto_sal T15,mto_com T15,"
    "mto_otr T15,mto_sin_int T15,mto_trib T15,mto_int T15,mto_tot_pag T15,ind_importa T1"
    "|PK_TMP_F7716PAGCTA|casilla,per_tri,num_for,num_ord",
    "TMP_F7716PAGOS|casilla T3,per_tri T6,num_for T4,num_ord T10,fec_pago D,mto_trib T15,mto_int T15,"
    "mto_tot_pag T15,mto_gravado T15,ind_importa T1|PK_TMP_F7716PAGOS|casilla,per_tri,num_for,num_ord",
    "TMP_F7718RETCAB|casilla T3,tip_doc_ret I,num_doc_ret T15,des_razon T40,des_ape_pat T20,des_ape_mat T20,"
    "des_nombres T20,mto_total T15,fec_donacion D,ind_importa T1"
    "|PK_TMP_F7718RETCAB|casilla,tip_doc_ret,num_doc_ret,fec_donacion",
    "TMP_F7716RETDET|casilla T3,tip_doc_ret I,num_doc_ret T15,per_tri T6,tip_cp B,num_serie_cp T4,num_cp T8,"
    "fec_emision_cp D,mto_imp_cp T15,ind_importa T1|PK_TMP_F7716RETDET|casilla,tip_doc_ret,num_doc_ret,"
    "per_tri,tip_cp,num_serie_cp,num_cp,fec_emision_cp",
    "HF7716DETRTA|@H,casilla T3,tip_doc_ret I,num_RUC T15,per_tri T6,mto_retenido T15,ind_importa T1,"
    "cnumero T6|PK_HF7716DETRTA|@H,casilla,tip_doc_ret,num_RUC,per_tri",
    "HF7716CONDOMI|@H,tip_doc_con I,num_RUC T15,cnumero T6|PK_HF7716CONDOMI|@H,tip_doc_con,num_RUC",
    "HF7716FEXT|@H,casilla T3,cod_pais T4,mto_retenido T15,cnumero T6|PK_HF7716FEXT|@H,casilla,cod_pais",
    "HF7716NORMAS|@H,casilla T3,tip_nor B,num_nor T15,anno_nor T4,art_nor T5,mto_retenido T15,cnumero T6"
    "|PK_HF7716NORMAS|@H,casilla,tip_nor,num_nor,anno_nor,art_nor",
    "HF7716PAGCTA|@H,casilla T3,per_tri T6,num_for T4,num_ord T10,fec_pago D,mto_sal T15,mto_com T15,"
    "mto_otr T15,mto_sin_int T15,mto_trib T15,mto_int T15,mto_tot_pag T15,ind_importa T1,cnumero T6"
    "|PK_HF7716PAGCTA|@H,casilla,per_tri,num_for,num_ord",
    "HF7716PAGOS|@H,casilla T3,per_tri T6,num_for T4,num_ord T10,fec_pago D,mto_trib T15,mto_int T15,"
    "mto_tot_pag T15,mto_gravado T15,ind_importa T1,cnumero T6|PK_HF7716PAGOS|@H,casilla,per_tri,num_for,"
    "num_ord",
    "HF7718RETCAB|@H,casilla T3,tip_doc_ret I,num_doc_ret T15,des_razon T40,des_ape_pat T20,des_ape_mat T20,"
    "des_nombres T20,mto_total T15,fec_donacion D,ind_importa T1,cnumero T6"
    "|PK_HF7718RETCAB|@H,casilla,tip_doc_ret,num_doc_ret,fec_donacion",
    "HF7716RETDET|@H,casilla T3,tip_doc_ret I,num_doc_ret T15,per_tri T6,tip_cp B,num_serie_cp T4,num_cp T8,"
    "fec_emision_cp D,mto_imp_cp T15,ind_importa T1,cnumero T6|PK_HF7716RETCAB|doc_id_d,correl,casilla,"
    "tip_doc_ret,num_doc_ret,per_tri,tip_cp,num_serie_cp,num_cp,fec_emision_cp",
    "F7716IMPORTA|@|PK_F7716IMPORTA|@",
    "TMP_F7716IMPORTA|@|PK_F7716IMPORTA|@",
    "F7718CORREL|@,casilla T3,num_correl L,cnumero T6|PK_F7718CORREL|@,casilla",
    "HF7718CORREL|@H,casilla T3,num_correl L,cnumero T6|PK_HF7718CORREL|@H,casilla",
    "TMP_F7718CORREL|casilla T3,NUM_CORREL L|PK_TMP_F7718CORREL|casilla",
    "F7718DIFCAS|@,casilla T3,Mto_importa T15,Mto_declar T15,Ind_diferen T1,cnumero T6"
    "|PK_F7718DIFCAS|@,casilla",
    "HF7718DIFCAS|@H,casilla T3,Mto_importa T15,Mto_declar T15,Ind_diferen T1,cnumero T6"
    "|PK_HF7718DIFCAS|@H,casilla",
    "TMP_F7718DIFCAS|casilla T3,Mto_importa T15,Mto_declar T15,Ind_diferen T1|PK_TMP_F7718DIFCAS|casilla",
    "EFCONTROLNS|@,semana I,nomarc T50,rutarc T255,tamarc L,tab_d T50,marca T255,cnum T20,indice B,"
    "num_tuplas T15,cnumero T6|PK_EFCONTROLNS|Tip_doc_d,doc_id_d,periodo,Formulario,semana,nomarc",
};

// Maps a one-letter type code to the declared type the engine is expected to report. B, I, L and D
// are matched exactly, so "I" gives "SHORT". Every other code is treated as text, with its length
// taken from the characters after the first.
QString declared(const QString& code) {
    if (code == u"B")
        return QStringLiteral("BYTE");
    if (code == u"I")
        return QStringLiteral("SHORT");
    if (code == u"L")
        return QStringLiteral("LONG");
    if (code == u"D")
        return QStringLiteral("DATE");
    // Only the leading letter is dropped and it is not checked, so "T15" yields "TEXT(15)" and
    // "T255" yields "TEXT(255)".
    return QStringLiteral("TEXT(%1)").arg(code.mid(1));
}

// Expands a comma-separated column list into "name TYPE" strings in the order given. For example,
// "@H,num_RUC T11" becomes tip_doc_d BYTE, doc_id_d TEXT(15), periodo TEXT(6), formulario TEXT(4),
// Correl TEXT(3) and then num_RUC TEXT(11), six columns in all.
QStringList expandColumns(const QString& list) {
    QStringList out;
    for (const QString& item : list.split(u',')) {
        // A marker counts only when it is the whole item, so "@" could stand anywhere in the list,
        // though every entry here puts it first.
        if (item == u"@" || item == u"@H") {
            out << QStringLiteral("tip_doc_d BYTE") << QStringLiteral("doc_id_d TEXT(15)")
                << QStringLiteral("periodo TEXT(6)") << QStringLiteral("formulario TEXT(4)");
            // Tables whose list uses "@H" therefore start with five shared columns, and those
            // using "@" start with four.
            if (item == u"@H")
                out << QStringLiteral("Correl TEXT(3)");
            continue;
        }
        // Every other item must be a name, one space and a code. An item without a space leaves
        // parts with a single element, and parts[1] is then out of range.
        const QStringList parts = item.split(u' ');
        out << parts[0] + QLatin1Char(' ') + declared(parts[1]);
    }
    return out;
}

// Expands a key list the same way but yields bare names, so "@,casilla" gives tip_doc_d, doc_id_d,
// periodo, formulario, casilla. Other items are copied verbatim, so keys that spell the shared
// columns out, such as doc_id_d,periodo,Correl, keep exactly that spelling and case. Nothing
// checks a key name against the column list.
QStringList expandKey(const QString& list) {
    QStringList out;
    for (const QString& item : list.split(u',')) {
        if (item == u"@" || item == u"@H") {
            out << QStringLiteral("tip_doc_d") << QStringLiteral("doc_id_d") << QStringLiteral("periodo")
                << QStringLiteral("formulario");
            if (item == u"@H")
                out << QStringLiteral("Correl");
            continue;
        }
        out << item;
    }
    return out;
}

} // namespace

// Parses every kLayouts entry in array order, so the result keeps the array's order. Each entry
// must split into at least four fields, because parts[0] to parts[3] are read unchecked. The
// shortest entry, "F7716IMPORTA|@|PK_F7716IMPORTA|@", gives a table of only the four shared
// columns, keyed on all four.
std::vector<Layout> moduleLayouts() {
    std::vector<Layout> out;
    for (const char* line : kLayouts) {
        // The entries are plain ASCII literals, so Latin-1 decoding keeps them as written. "|"
        // serves only as the field separator and never occurs inside a name.
        const QStringList parts = QString::fromLatin1(line).split(u'|');
        // Fields follow Layout's declaration order: name, columns, keyName, key. The key name
        // itself is kept unexpanded.
        out.push_back({parts[0], expandColumns(parts[1]), parts[2], expandKey(parts[3])});
    }
    return out;
}

// Produces the cross product of each group: every table of the group paired with every column of
// the group. Groups come in listed order, with tables outer and columns inner. The first group
// gives 6 × 2 = 12 names, beginning "F7714ITF.des_razon", "F7714ITF.mto_retenido",
// "HF7714ITF.des_razon".
QStringList zeroLengthColumns() {
    // Each pair holds the table names first and the column names second; the braced lists of
    // string literals convert to QStringList.
    const std::pair<QStringList, QStringList> groups[] = {
        {{"F7714ITF", "HF7714ITF", "TMP_F7714ITF", "F7714RET", "HF7714RET", "TMP_F7714RET"},
         {"des_razon", "mto_retenido"}},
        {{"F7712DIVIDEND", "HF7712DIVIDEND", "TMP_F7712DIVID"},
         {"des_entpagadora", "mto_distribuido", "mto_retenido"}},
        {{"F7712EXTRANJ", "HF7712EXTRANJ", "TMP_F7712EXTRA"}, {"mto_saldo"}},
        {{"F7712FIDEICOM", "HF7712FIDEICOM", "TMP_F7712FIDEI"},
         {"des_nombre_fde", "des_apepat_fde", "des_apemat_fde", "des_razon_fde", "des_nombre_ben",
          "des_apepat_ben", "des_apemat_ben", "des_razon_ben", "mto_saldo"}},
        {{"F7718RETCAB", "TMP_F7718RETCAB", "HF7718RETCAB"},
         {"des_razon", "des_ape_pat", "des_ape_mat", "des_nombres"}},
        {{"F7716PAGCTA", "TMP_F7716PAGCTA", "HF7716PAGCTA"}, {"mto_sal", "mto_com", "mto_otr", "mto_int"}},
        {{"F7716PAGOS", "HF7716PAGOS", "TMP_F7716PAGOS"},
         {"mto_trib", "mto_int", "mto_tot_pag", "mto_gravado"}},
        {{"F7716FIDEI", "HF7716FIDEI", "TMP_F7716FIDEI"}, {"des_tip_patrimonio", "des_tip_fideicomiso"}},
        // The saving of a return writes the empty text here.
        {{"F7718DIFCAS", "HF7718DIFCAS", "TMP_F7718DIFCAS"}, {"Mto_declar", "Ind_diferen"}},
    };
    QStringList out;
    // The groups array is rebuilt on every call, so each call returns a fresh list.
    for (const auto& [tables, columns] : groups) {
        for (const QString& t : tables) {
            for (const QString& c : columns)
                out << t + QLatin1Char('.') + c;
        }
    }
    // The nine groups yield 99 names in all.
    return out;
}

// Pairs each table with the number of leading columns its control value sums. Every table listed
// is a base table whose layout starts with "@" and ends with cnumero, and none of the "H" or
// "TMP_" tables appear. Counted from the first column of the expanded list, F7714ITF's 5 covers
// the four shared columns and num_RUC, and F7718CORREL's 5 covers them and casilla.
std::vector<std::pair<QString, int>> controlColumns() {
    return {{"F7712DIVIDEND", 6}, {"F7712EXTRANJ", 8}, {"F7714ITF", 5},    {"F7714RET", 7},
            {"F7716DETRTA", 8},   {"F7716FEXT", 6},    {"F7716NORMAS", 9}, {"F7716PAGOS", 8},
            {"F7718RETCAB", 8},   {"F7716RETDET", 10}, {"F7716PAGCTA", 8}, {"F7716CONDOMI", 6},
            {"F7716FIDEI", 10},   {"F7718CORREL", 5},  {"F7718DIFCAS", 5}};
}

} // namespace expected
