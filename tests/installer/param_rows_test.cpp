#include "tests/installer/install_environment.h"

#include <gtest/gtest.h>

namespace {

struct DocumentType {
    const char* key;
    const char* correl;
    const char* longName;
    const char* shortName;
    const char* digit;
    const char* length;
    const char* flags;
    const char* order;
    const char* usage;
    const char* flag126;
    const char* kind;
    const char* exact;
};

// Document types: key, Correl_Param, then the fields of the value by position.
const DocumentType kDocumentTypes[] = {
    {"- ", "001", "SIN DOCUMENTO", "", "", "15", "000000", "00",
     "000000000000100000000000000000000000000000000", "0", "0", "1"},
    {"0 ", "015", "OTROS TIPOS DE DOCUMENTOS", "OTROS", "", "15", "000000", "15",
     "000000000000000000000000001011101111001000011", "1", "0", "0"},
    {"1 ", "002", "DOC. NACIONAL DE IDENTIDAD", "DNI", "2", "08", "111110", "03",
     "111111111111111111111111110111110111111111011", "1", "5", "1"},
    {"10", "003", "AUTOGENERADO", "AUTOGENERADO", "1", "15", "001001", "09",
     "010000011001000000100000000000000000000000000", "1", "0", "1"},
    {"11", "014", "PART. DE NACIMIENTO-IDENTIDAD", "P. NAC.", "1", "15", "001001", "10",
     "010000011001000000100000000000010111000011011", "1", "0", "0"},
    {"12", "013", "DOC. EDUCACION SUPERIOR", "ED. SUP", "", "15", "000001", "14",
     "000000001010000000100000000000000000000000000", "1", "0", "0"},
    {"13", "005", "TRAB. MENOR DE EDAD/INTERDICT", "MENOR/INTER.", "1", "15", "010001", "13",
     "100111000110000000100000000000000000000000000", "1", "0", "1"},
    {"14", "017", "TRABAJADOR MENOR DE EDAD", "MENOR EDAD", "1", "15", "010001", "13",
     "100111000110000000100000000000000000000000000", "1", "0", "1"},
    {"15", "018", "INTERDICTO", "INTERDICTO", "1", "15", "010001", "13",
     "100111000110000000100000000000000000000000000", "1", "0", "1"},
    {"2 ", "006", "CARNET DE FUERZAS POLICIALES", "CARNET FFPP", "3", "12", "111111", "05",
     "111111111111111111111111110111110111001000000", "1", "0", "0"},
    {"3 ", "007", "CARNET DE FUERZAS ARMADAS", "CARNET FFAA", "4", "12", "111111", "06",
     "111111111111111111111111110111110111001000000", "1", "0", "0"},
    {"4 ", "008", "CARNET DE EXTRANJERIA", "CARNET EXT.", "5", "12", "111111", "07",
     "111111111111111111111111111111111111111111011", "1", "0", "0"},
    {"5 ", "009", "LIBRETA-CEDULA TRIBUTARIA", "L.T./C.T.", "", "10", "100000", "11",
     "000000000000000000000100000000000000000000000", "0", "0", "0"},
    {"6 ", "010", "REG. UNICO DE CONTRIBUYENTES", "RUC", "", "11", "000110", "01",
     "000001000001100111011111010111110111111100111", "0", "5", "1"},
    {"7 ", "011", "PASAPORTE", "PASAPORTE", "6", "12", "111111", "08",
     "111111111111111111111111111111111111111111011", "1", "0", "0"},
    {"8 ", "012", "DOC. PROVISIONAL DE IDENTIDAD", "DPI", "2", "08", "111010", "04",
     "111111111111000000100000000100010111000000000", "1", "5", "1"},
    {"80", "000", "SIN RUC", "SIN RUC", "", "15", "000000", "00",
     "000000000000000000000000000000000000000000100", "0", "0", "1"},
    {"99", "016", "CONSOLIDADO", "CONSOLIDADO", "9", "16", "000000", "16",
     "000000000000000000000000000001000000101000100", "1", "0", "0"},
    {"97", "000", "TRABAJADOR ESPECIAL ONP S.VAL.", "TRAB. ONP(S)", "2", "08", "111110", "03",
     "1111111111111111111111101101100101111001110", "1", "5", "1"},
    {"98", "000", "TRABAJADOR ESPECIAL ONP", "TRAB. ONP", "2", "08", "111110", "03",
     "1111111111111111111111101101100101111001110", "1", "5", "1"},
};

// Every other row: Numero, Argumento, Funcion, Correl_Param, in the order written.
const char* const kOtherRows[][4] = {
    {"404", "20040101", "00003200.00", "011"},
    {"404", "20050101", "00003300.00", "012"},
    {"404", "20060101", "00003400.00", "013"},
    {"404", "20070101", "00003450.00", "014"},
    {"404", "20080101", "00003500.00", "000"},
    {"404", "20090101", "00003550.00", "000"},
    {"916", "20030101", "000.04100", "001"},
    {"992", "7724", "1", ""},
    {"004", "53", "HSBC BANK PERU S.A.                  HSBC        15 1 2 3 110", ""},
    {"004", "09", "SCOTIABANK PERU                      SCOTIABANK  15 1 2 3 110", ""},
    {"004", "54", "BANCO FALABELLA PERU                 FALABELLA   15 1 2 3 110", ""},
    {"004", "50", "BNP PARIBAS                          BNP PARIBAS 15 1 2 3 110", ""},
    {"004", "51", "AGROBANCO                            AGROBANCO   15 1 2 3 110", ""},
    {"004", "56", "BANCO SANTANDER PERU S.A.            SANTANDER PE15 1 2 3 110", ""},
    {"996", "352", "F7716CONDOMI   R 1000   6", ""},
    {"996", "353", "F7716DETRTA    R 1000   8", ""},
    {"996", "354", "F7716FEXT      R 1000   6", ""},
    {"996", "355", "F7716FIDEI     R 1000  10", ""},
    {"996", "356", "F7716NORMAS    R 1000   9", ""},
    {"996", "357", "F7716PAGCTA    R 1000   8", ""},
    {"996", "358", "F7716PAGOS     R 1000   8", ""},
    {"996", "360", "F7716RETDET    R 1000  10", ""},
    {"996", "411", "F7716IMPORTA   R 1000   2", ""},
    {"996", "426", "F7718CORREL    R 1000   5", ""},
    {"996", "428", "F7718RETCAB    R 1000   8", ""},
    {"996", "430", "F7718DIFCAS    R 1000   5", ""},
    {"996", "361", "HF7716CONDOMI  R 1000   6", ""},
    {"996", "362", "HF7716DETRTA   R 1000   8", ""},
    {"996", "363", "HF7716FEXT     R 1000   6", ""},
    {"996", "364", "HF7716FIDEI    R 1000  10", ""},
    {"996", "365", "HF7716NORMAS   R 1000   9", ""},
    {"996", "366", "HF7716PAGCTA   R 1000   8", ""},
    {"996", "367", "HF7716PAGOS    R 1000   8", ""},
    {"996", "369", "HF7716RETDET   R 1000  10", ""},
    {"996", "427", "HF7718CORREL   R 1000   6", ""},
    {"996", "429", "HF7718RETCAB   R 1000   9", ""},
    {"996", "431", "HF7718DIFCAS   R 1000   6", ""},
    {"998", "050802020040101", "0 0.017IESCTT IES-RETENC. A INDEP.", "000"},
    {"913", "01", "ACCIONISTA", ""},
    {"913", "02", "TITULAR", ""},
    {"913", "03", "DIRECTOR", ""},
    {"913", "04", "BENEFICIARIO", ""},
    {"913", "99", "OTROS", ""},
    {"919", "01", "COMPRA DE BONOS                                                      11", ""},
    {"919", "02", "COMPRA DE CERTIFICADOS                                               11", ""},
    {"919", "03", "INVERSION EN BOLSA DE VALORES                                        11", ""},
    {"919", "04", "PRESTAMOS                                                            11", ""},
    {"919", "05", "COMPRA DE ACCIONES                                                   11", ""},
    {"919", "06", "COMPRA DE INMUEBLES                                                  11", ""},
    {"919", "07", "COMPRA DE VEHICULOS, AERONAVES O EMBARCACIONES                       11", ""},
    {"919", "99", "OTROS                                                                11", ""},
    {"678", "1", "BIENES MUEBLES                                                       11", ""},
    {"678", "2", "BIENES INMUEBLES                                                     11", ""},
    {"678", "3", "ACTIVOS MOBILIARIOS(CERTIFICADOS,ACCIONES O BONOS DE TITULIZACION)   11", ""},
    {"678", "4", "HIPOTECAS                                                            11", ""},
    {"678", "5", "PRENDAS                                                              11", ""},
    {"678", "6", "CREDITOS                                                             11", ""},
    {"678", "7", "OTROS                                                                11", "\""},
    {"679", "1", "BANCARIO", ""},
    {"679", "2", "TITULIZACION", ""},
    {"679", "7", "OTROS", ""},
    {"979", "01", "ABOGADO", ""},
    {"979", "02", "ACTOR,ARTISTA Y DIRECTOR DE ESPECTACULOS", ""},
    {"979", "03", "ADMINISTRADOR DE EMPRESAS (PROFESIONAL)", ""},
    {"979", "04", "AGRIMENSOR Y TOPOGRAFO", ""},
    {"979", "05", "AGRONOMO", ""},
    {"979", "06", "ALBANIL", ""},
    {"979", "07", "ANALISTAS DE SISTEMA Y COMPUTACION", ""},
    {"979", "08", "ANTROPOLOGO, ARQUEOLOGO Y ETNOLOGO", ""},
    {"979", "09", "ARQUITECTO", ""},
    {"979", "10", "ARTESANO DE CUERO", ""},
    {"979", "11", "ARTESANO TEXTIL", ""},
    {"979", "12", "AUTOR LITERARIO, ESCRITOR Y CRITICO", ""},
    {"979", "13", "BACTERIOLOGO, FARMACOLOGO", ""},
    {"979", "14", "BIOLOGO", ""},
    {"979", "15", "CARPINTERO", ""},
    {"979", "16", "CONDUCTOR DE VEHICULOS DE MOTOR", ""},
    {"979", "17", "CONTADOR", ""},
    {"979", "18", "COREOGRAFO Y BAILARINES", ""},
    {"979", "19", "COSMETOLOGO, PELUQUERO Y BARBERO", ""},
    {"979", "20", "DECORADOR,DIBUJ,PUBLICISTA,DISEN.DE PUB.", ""},
    {"979", "21", "DEPORTISTA PROFESIONAL Y ATLETA", ""},
    {"979", "22", "DIRECTOR DE EMPRESAS", ""},
    {"979", "23", "ECONOMISTA", ""},
    {"979", "24", "ELECTRICISTA (TECNICO)", ""},
    {"979", "25", "ENFERMERO", ""},
    {"979", "26", "ENTRENADOR DEPORTIVO", ""},
    {"979", "27", "ESCENOGRAFO", ""},
    {"979", "28", "ESCULTOR", ""},
    {"979", "29", "ESPECIALISTA EN TRATAMIENTO DE BELLEZA", ""},
    {"979", "30", "FARMACEUTICO", ""},
    {"979", "31", "FOTOGRAFO Y OPERADORES CAMARA,CINE Y TV", ""},
    {"979", "32", "GASFITERO", ""},
    {"979", "33", "GEOGRAFO", ""},
    {"979", "34", "INGENIERO", ""},
    {"979", "35", "INTERPRETE, TRADUCTOR, FILOSOFO", ""},
    {"979", "36", "JOYERO Y/O PLATERO", ""},
    {"979", "37", "LABORATORISTA (TECNICO)", ""},
    {"979", "38", "LOCUTOR DE RADIO, TV", ""},
    {"979", "39", "MECANICO DE MOTORES DE AVIONES Y NAVES MARINAS", ""},
    {"979", "40", "MECANICO DE VEHICULOS DE MOTOR", ""},
    {"979", "41", "MEDICO Y CIRUJANO", ""},
    {"979", "42", "MODELO", ""},
    {"979", "43", "MUSICO", ""},
    {"979", "44", "NUTRICIONISTA", ""},
    {"979", "45", "OBSTETRIZ", ""},
    {"979", "46", "ODONTOLOGO", ""},
    {"979", "47", "PERIODISTA", ""},
    {"979", "48", "PILOTO DE AERONAVES", ""},
    {"979", "49", "PINTOR", ""},
    {"979", "50", "PROFESOR", ""},
    {"979", "51", "PSICOLOGO", ""},
    {"979", "52", "RADIO TECNICO", ""},
    {"979", "53", "REGIDORES DE MUNICIPALIDADES", ""},
    {"979", "54", "RELACIONISTA PUBLICO E INDUSTRIAL", ""},
    {"979", "55", "SASTRE", ""},
    {"979", "56", "SOCIOLOGO", ""},
    {"979", "57", "TAPICERO", ""},
    {"979", "58", "TAXIDERMISTA, DISECADOR DE ANIMALES", ""},
    {"979", "59", "VETERINARIO", ""},
    {"979", "60", "PODOLOGO", ""},
    {"979", "61", "ARCHIVERO", ""},
    {"979", "62", "ALBACEA", ""},
    {"979", "63", "GESTOR DE NEGOCIO", ""},
    {"979", "64", "MANDATARIO", ""},
    {"979", "65", "SINDICO", ""},
    {"979", "99", "PROFESION U OCUPACION NO ESPECIFICADA", ""},
    {"833", "1", "Ley ", "0"},
    {"833", "2", "Decreto Ley", "0"},
    {"833", "3", "Decreto Supremo", "0"},
    {"833", "4", "Decreto Legislativo", "0"},
    {"833", "5", "Decreto de Urgencia", "0"},
    {"833", "9", "Otros", "0"},
    {"233", "02", "RECIBO POR HONORARIOS                         00100 0 1 HONO 0000001", ""},
    {"233", "07", "NOTA DE CREDITO                               00001 1 1 CRED 1111011", ""},
    {"233", "99", "OTROS                                         10100 0 0 OTRO 0111110", ""},
    {"880", "7724", "1 20070601 20991231 20070301", "000"},
    {"856", "7724", "1.0 22/11/2013     790", "000"},
};

QString latin(const char* text) {
    return QString::fromLatin1(text);
}

// 1-30 long name, 32-43 short name, 44, 46-47, 49-54, 56-57, 59-103, 126, 128, 130; blanks elsewhere.
QString documentValue(const DocumentType& d) {
    const QChar blank(u' ');
    return latin(d.longName).leftJustified(30, blank) + blank + latin(d.shortName).leftJustified(12, blank) +
           latin(d.digit).leftJustified(1, blank) + blank + latin(d.length) + blank + latin(d.flags) + blank +
           latin(d.order) + blank + latin(d.usage).leftJustified(45, blank) + QString(22, blank) +
           latin(d.flag126) + blank + latin(d.kind) + blank + latin(d.exact);
}

bool updateOnly(const DocumentType& d) {
    return latin(d.key) == u"97" || latin(d.key) == u"98";
}

QString row(const QString& numero, const QString& argumento, const QString& funcion, const QString& correl) {
    return QStringList{numero, argumento, funcion, correl}.join(u'|');
}

QString documentRow(const DocumentType& d) {
    return row(QStringLiteral("044"), latin(d.key), documentValue(d), latin(d.correl));
}

// The rows a run writes into a PARAM that holds none of them, in the order written.
QStringList writtenRows() {
    QStringList out;
    for (const DocumentType& d : kDocumentTypes) {
        if (!updateOnly(d))
            out << documentRow(d);
    }
    for (const auto& r : kOtherRows)
        out << row(latin(r[0]), latin(r[1]), latin(r[2]), latin(r[3]));
    return out;
}

const QString kParamRows =
    QStringLiteral("SELECT Numero, Argumento, Funcion, Correl_Param FROM PARAM ORDER BY rowid");

TEST(ParamRows, RunWritesTheModuleRowsRowForRow) {
    for (const DocumentType& d : kDocumentTypes)
        ASSERT_EQ(documentValue(d).size(), 130) << d.key;

    InstallEnvironment env;
    ASSERT_EQ(env.run(), installer::Outcome::Completed);
    const QStringList rows = rowsOf(env.database(), kParamRows);
    const QStringList wanted = writtenRows();
    ASSERT_EQ(rows.size(), 156);
    for (qsizetype i = 0; i < wanted.size(); ++i)
        EXPECT_EQ(rows[i].toStdString(), wanted[i].toStdString()) << "row " << i + 1;

    // A second run leaves the same rows: no duplicates, nothing deleted.
    ASSERT_EQ(env.run(), installer::Outcome::Completed);
    EXPECT_EQ(rowsOf(env.database(), kParamRows), rows);
}

TEST(ParamRows, ExistingRowsAreOverwrittenAndOthersLeftAlone) {
    InstallEnvironment env;
    const std::tuple<const char*, const char*, const char*, const char*> existing[] = {
        {"044", "6 ", "OLD VALUE", "999"}, // one of the module's rows, with another value
        {"044", "97", "OLD VALUE", "999"}, // updated only because it is there
        {"044", "6", "BARE KEY", "1"},     // the family's own keys, told apart as stored
        {"004", "02", "BANCO DE LA FAMILIA", ""},
    };
    for (const auto& [numero, argumento, funcion, correl] : existing) {
        env.database().execute(QStringLiteral("INSERT INTO PARAM VALUES (?, ?, ?, ?)"),
                               {latin(numero), latin(argumento), latin(funcion), latin(correl)});
    }
    ASSERT_EQ(env.run(), installer::Outcome::Completed);

    const QStringList rows = rowsOf(env.database(), kParamRows);
    EXPECT_EQ(rows.size(), 156 + 3);
    for (const DocumentType& d : kDocumentTypes) {
        const QString key = latin(d.key);
        if (key == u"98")
            EXPECT_EQ(rows.filter(QStringLiteral("044|98|")).size(), 0);
        else
            EXPECT_EQ(rows.filter(QStringLiteral("044|%1|").arg(key)), QStringList{documentRow(d)}) << d.key;
    }
    EXPECT_TRUE(rows.contains(QStringLiteral("044|6|BARE KEY|1")));
    EXPECT_TRUE(rows.contains(QStringLiteral("004|02|BANCO DE LA FAMILIA|")));
}

// What the readers take out of the values, by character position (1-based).
TEST(ParamRows, ReadersFindTheirFieldsAtTheirPositions) {
    InstallEnvironment env;
    ASSERT_EQ(env.run(), installer::Outcome::Completed);
    auto funcion = [&](const char* numero, const char* argumento) {
        return env.database()
            .scalar(QStringLiteral("SELECT Funcion FROM PARAM WHERE Numero = ? AND Argumento = ? "
                                   "COLLATE BINARY"),
                    {latin(numero), latin(argumento)})
            .toString();
    };

    struct Field {
        const char* numero;
        const char* argumento;
        int from;
        int length;
        const char* text;
    };
    const Field fields[] = {
        {"044", "6 ", 32, 12, "RUC         "}, // short name
        {"044", "6 ", 46, 2, "11"},            // length of the number
        {"044", "6 ", 128, 1, "5"},            // digits only
        {"044", "6 ", 130, 1, "1"},            // exactly that length
        {"044", "1 ", 46, 2, "08"},
        {"044", "4 ", 128, 1, "0"},
        {"044", "4 ", 130, 1, "0"}, // at most that length
        {"044", "99", 46, 2, "16"},
        {"044", "- ", 56, 2, "00"}, // order in the combos
        {"044", "0 ", 56, 2, "15"},
        {"856", "7724", 1, 3, "1.0"},         // version
        {"856", "7724", 5, 10, "22/11/2013"}, // version date
        {"856", "7724", 20, 3, "790"},        // box that takes the date
        {"916", "20030101", 2, 6, "00.041"},  // dividend rate
        {"998", "050802020040101", 2, 6, " 0.017"},
        {"004", "56", 1, 36, "BANCO SANTANDER PERU S.A.           "},
        {"004", "56", 38, 12, "SANTANDER PE"},
        {"233", "02", 68, 1, "1"}, // listed by the voucher form
        {"233", "99", 68, 1, "0"},
        {"678", "3", 70, 2, "11"}, // listed by the trust form
        {"919", "07", 70, 2, "11"},
        {"996", "355", 22, 4, "  10"},
    };
    for (const Field& f : fields) {
        EXPECT_EQ(funcion(f.numero, f.argumento).mid(f.from - 1, f.length), latin(f.text))
            << f.numero << " '" << f.argumento << "' at " << f.from;
    }

    // The document types a combo lists by the usage flag at its position.
    const std::pair<int, QStringList> combos[] = {
        {81, {"1", "2", "3", "4", "6", "7"}},
        {95, {"1", "4", "6", "7", "99"}},
        {96, {"1", "4", "6", "7"}},
        {101, {"6", "80", "99"}},
    };
    const db::Recordset types = env.database().query(
        QStringLiteral("SELECT Argumento, Funcion FROM PARAM WHERE Numero = '044' ORDER BY Argumento"));
    for (const auto& [position, listed] : combos) {
        QStringList found;
        for (int r = 0; r < types.rowCount(); ++r) {
            if (types.text(r, 1).mid(position - 1, 1) == u"1")
                found << types.text(r, 0).trimmed();
        }
        EXPECT_EQ(found, listed) << "position " << position;
    }
}

} // namespace
