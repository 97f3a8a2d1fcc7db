/*
 * Builds, on first use, the fixed list of the module's PARAM rows, every value kept exactly as
 * written here, blanks included, since PARAM rows are matched by code and key as stored. Document
 * types are laid out field by field into a 130-character value by documento and place. The other
 * lists are C-string tables that agrega expands under their own codes, their values either passed
 * through unchanged by tal or padded and flagged by conMarcas. filasParam keeps the built vector
 * for the life of the process, and cargaFilasParam walks it in order, inserting or updating each
 * row as its Escritura says.
 */
#include "installer/param_rows.h"

#include "schema/param_codes.h"
#include "schema/return_key.h"

namespace installer {

namespace {

// Turns each C-string literal of the tables into a QString, one byte per character.
QString latin(const char* text) {
    return QString::fromLatin1(text);
}

// A document type's value is read by character position: every field has its place
// in 130 characters, the rest are blanks.
struct Documento {
    // The row's key, stored with its blanks: "1 " and "10" are distinct keys, and a key written as
    // "1" would not match a stored "1 ".
    const char* argumento;
    // Stored as Correl_Param, outside the 130-character value.
    const char* correl;
    const char* nombre;   // 1-30
    const char* corto;    // 32-43
    const char* digito;   // 44
    const char* longitud; // 46-47
    const char* marcas;   // 49-54
    const char* orden;    // 56-57
    const char* usos;     // 59-103
    // Placed at position 126; like clase and exacta, it holds one character in every entry.
    const char* marca126;
    const char* clase;  // 128
    const char* exacta; // 130
    // Defaults to Siempre, so only the entries that name kSoloActualiza are left out when PARAM
    // lacks them.
    Escritura escritura = Escritura::Siempre;
};

// Overwrites as many characters as the field has, starting at the 1-based position: place(f, 32,
// "DNI") replaces indices 31-33, which are characters 32-34. An empty field replaces nothing and
// leaves the blanks in place.
void place(QString& funcion, int position, const char* field) {
    const QString text = latin(field);
    funcion.replace(position - 1, text.size(), text);
}

// Lays one entry over 130 blanks and files it under the document-type code. For entry "1 ", for
// example, the name fills 1-26, "DNI" 32-34, "2" 44 and "08" 46-47, with blanks between them.
FilaParam documento(const Documento& d) {
    // Starting from blanks is what keeps the gaps between fields, and the rest of a short field's
    // span, blank.
    QString funcion(130, QLatin1Char(' '));
    place(funcion, 1, d.nombre);
    place(funcion, 32, d.corto);
    place(funcion, 44, d.digito);
    place(funcion, 46, d.longitud);
    place(funcion, 49, d.marcas);
    place(funcion, 56, d.orden);
    place(funcion, 59, d.usos);
    place(funcion, 126, d.marca126);
    place(funcion, 128, d.clase);
    place(funcion, 130, d.exacta);
    return {schema::param::kTiposDocumento, latin(d.argumento), funcion, latin(d.correl), d.escritura};
}

// Marks the document entries that only update a row already in PARAM and are never inserted.
constexpr Escritura kSoloActualiza = Escritura::SoloActualiza;

// clang-format off
const Documento kDocumentos[] = {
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
     "1111111111111111111111101101100101111001110", "1", "5", "1", kSoloActualiza},
    {"98", "000", "TRABAJADOR ESPECIAL ONP", "TRAB. ONP", "2", "08", "111110", "03",
     "1111111111111111111111101101100101111001110", "1", "5", "1", kSoloActualiza},
};

// Rows of three columns (key, value and Correl_Param), stored under kUIT in this order.
const char* const kUit[][3] = {
    {"20040101", "00003200.00", "011"},
    {"20050101", "00003300.00", "012"},
    {"20060101", "00003400.00", "013"},
    {"20070101", "00003450.00", "014"},
    {"20080101", "00003500.00", "000"},
    {"20090101", "00003550.00", "000"},
};

// Key and value. The value is stored as written, inner blanks included, so widening a name shifts
// every column after it.
const char* const kBancos[][2] = {
    {"53", "HSBC BANK PERU S.A.                  HSBC        15 1 2 3 110"},
    {"09", "SCOTIABANK PERU                      SCOTIABANK  15 1 2 3 110"},
    {"54", "BANCO FALABELLA PERU                 FALABELLA   15 1 2 3 110"},
    {"50", "BNP PARIBAS                          BNP PARIBAS 15 1 2 3 110"},
    {"51", "AGROBANCO                            AGROBANCO   15 1 2 3 110"},
    {"56", "BANCO SANTANDER PERU S.A.            SANTANDER PE15 1 2 3 110"},
};

// Same shape as kBancos: each value is a fixed-width text stored whole. Rows are written in the
// order listed, not sorted by key.
const char* const kTablas[][2] = {
    {"352", "F7716CONDOMI   R 1000   6"},
    {"353", "F7716DETRTA    R 1000   8"},
    {"354", "F7716FEXT      R 1000   6"},
    {"355", "F7716FIDEI     R 1000  10"},
    {"356", "F7716NORMAS    R 1000   9"},
    {"357", "F7716PAGCTA    R 1000   8"},
    {"358", "F7716PAGOS     R 1000   8"},
    {"360", "F7716RETDET    R 1000  10"},
    {"411", "F7716IMPORTA   R 1000   2"},
    {"426", "F7718CORREL    R 1000   5"},
    {"428", "F7718RETCAB    R 1000   8"},
    {"430", "F7718DIFCAS    R 1000   5"},
    {"361", "HF7716CONDOMI  R 1000   6"},
    {"362", "HF7716DETRTA   R 1000   8"},
    {"363", "HF7716FEXT     R 1000   6"},
    {"364", "HF7716FIDEI    R 1000  10"},
    {"365", "HF7716NORMAS   R 1000   9"},
    {"366", "HF7716PAGCTA   R 1000   8"},
    {"367", "HF7716PAGOS    R 1000   8"},
    {"369", "HF7716RETDET   R 1000  10"},
    {"427", "HF7718CORREL   R 1000   6"},
    {"429", "HF7718RETCAB   R 1000   9"},
    {"431", "HF7718DIFCAS   R 1000   6"},
};

// Stored as written under kCargos, with an empty Correl_Param.
const char* const kCargos[][2] = {
    {"01", "ACCIONISTA"},
    {"02", "TITULAR"},
    {"03", "DIRECTOR"},
    {"04", "BENEFICIARIO"},
    {"99", "OTROS"},
};

// The names go through conMarcas, so each stored value gains padding and the two trailing flags.
const char* const kOperaciones[][2] = {
    {"01", "COMPRA DE BONOS"},
    {"02", "COMPRA DE CERTIFICADOS"},
    {"03", "INVERSION EN BOLSA DE VALORES"},
    {"04", "PRESTAMOS"},
    {"05", "COMPRA DE ACCIONES"},
    {"06", "COMPRA DE INMUEBLES"},
    {"07", "COMPRA DE VEHICULOS, AERONAVES O EMBARCACIONES"},
    {"99", "OTROS"},
};

// Also padded and flagged. filasParam sets the quote on whichever row comes last here, so
// reordering this table moves it.
const char* const kPatrimonios[][2] = {
    {"1", "BIENES MUEBLES"},
    {"2", "BIENES INMUEBLES"},
    {"3", "ACTIVOS MOBILIARIOS(CERTIFICADOS,ACCIONES O BONOS DE TITULIZACION)"},
    {"4", "HIPOTECAS"},
    {"5", "PRENDAS"},
    {"6", "CREDITOS"},
    {"7", "OTROS"},
};

// Stored as written under kFideicomisos, with an empty Correl_Param.
const char* const kFideicomisos[][2] = {
    {"1", "BANCARIO"},
    {"2", "TITULIZACION"},
    {"7", "OTROS"},
};

// Stored as written under kProfesiones, one row per entry, in this order.
const char* const kProfesiones[][2] = {
    {"01", "ABOGADO"},
    {"02", "ACTOR,ARTISTA Y DIRECTOR DE ESPECTACULOS"},
    {"03", "ADMINISTRADOR DE EMPRESAS (PROFESIONAL)"},
    {"04", "AGRIMENSOR Y TOPOGRAFO"},
    {"05", "AGRONOMO"},
    {"06", "ALBANIL"},
    {"07", "ANALISTAS DE SISTEMA Y COMPUTACION"},
    {"08", "ANTROPOLOGO, ARQUEOLOGO Y ETNOLOGO"},
    {"09", "ARQUITECTO"},
    {"10", "ARTESANO DE CUERO"},
    {"11", "ARTESANO TEXTIL"},
    {"12", "AUTOR LITERARIO, ESCRITOR Y CRITICO"},
    {"13", "BACTERIOLOGO, FARMACOLOGO"},
    {"14", "BIOLOGO"},
    {"15", "CARPINTERO"},
    {"16", "CONDUCTOR DE VEHICULOS DE MOTOR"},
    {"17", "CONTADOR"},
    {"18", "COREOGRAFO Y BAILARINES"},
    {"19", "COSMETOLOGO, PELUQUERO Y BARBERO"},
    {"20", "DECORADOR,DIBUJ,PUBLICISTA,DISEN.DE PUB."},
    {"21", "DEPORTISTA PROFESIONAL Y ATLETA"},
    {"22", "DIRECTOR DE EMPRESAS"},
    {"23", "ECONOMISTA"},
    {"24", "ELECTRICISTA (TECNICO)"},
    {"25", "ENFERMERO"},
    {"26", "ENTRENADOR DEPORTIVO"},
    {"27", "ESCENOGRAFO"},
    {"28", "ESCULTOR"},
    {"29", "ESPECIALISTA EN TRATAMIENTO DE BELLEZA"},
    {"30", "FARMACEUTICO"},
    {"31", "FOTOGRAFO Y OPERADORES CAMARA,CINE Y TV"},
    {"32", "GASFITERO"},
    {"33", "GEOGRAFO"},
    {"34", "INGENIERO"},
    {"35", "INTERPRETE, TRADUCTOR, FILOSOFO"},
    {"36", "JOYERO Y/O PLATERO"},
    {"37", "LABORATORISTA (TECNICO)"},
    {"38", "LOCUTOR DE RADIO, TV"},
    {"39", "MECANICO DE MOTORES DE AVIONES Y NAVES MARINAS"},
    {"40", "MECANICO DE VEHICULOS DE MOTOR"},
    {"41", "MEDICO Y CIRUJANO"},
    {"42", "MODELO"},
    {"43", "MUSICO"},
    {"44", "NUTRICIONISTA"},
    {"45", "OBSTETRIZ"},
    {"46", "ODONTOLOGO"},
    {"47", "PERIODISTA"},
    {"48", "PILOTO DE AERONAVES"},
    {"49", "PINTOR"},
    {"50", "PROFESOR"},
    {"51", "PSICOLOGO"},
    {"52", "RADIO TECNICO"},
    {"53", "REGIDORES DE MUNICIPALIDADES"},
    {"54", "RELACIONISTA PUBLICO E INDUSTRIAL"},
    {"55", "SASTRE"},
    {"56", "SOCIOLOGO"},
    {"57", "TAPICERO"},
    {"58", "TAXIDERMISTA, DISECADOR DE ANIMALES"},
    {"59", "VETERINARIO"},
    {"60", "PODOLOGO"},
    {"61", "ARCHIVERO"},
    {"62", "ALBACEA"},
    {"63", "GESTOR DE NEGOCIO"},
    {"64", "MANDATARIO"},
    {"65", "SINDICO"},
    {"99", "PROFESION U OCUPACION NO ESPECIFICADA"},
};

// filasParam gives every row here Correl_Param "0". The trailing blank in the first value is
// stored too.
const char* const kNormas[][2] = {
    {"1", "Ley "},
    {"2", "Decreto Ley"},
    {"3", "Decreto Supremo"},
    {"4", "Decreto Legislativo"},
    {"5", "Decreto de Urgencia"},
    {"9", "Otros"},
};

// Fixed-width values stored whole, inner blanks included.
const char* const kComprobantes[][2] = {
    {"02", "RECIBO POR HONORARIOS                         00100 0 1 HONO 0000001"},
    {"07", "NOTA DE CREDITO                               00001 1 1 CRED 1111011"},
    {"99", "OTROS                                         10100 0 0 OTRO 0111110"},
};

// clang-format on

// A name in 1-69 followed by the two flags "11" at 70-71.
QString conMarcas(const char* nombre) {
    // leftJustified pads to 69 characters. "PRENDAS" (7 characters) therefore gets 62 blanks and
    // then "11" at 70-71, 71 characters in all.
    return latin(nombre).leftJustified(69, QLatin1Char(' ')) + QStringLiteral("11");
}

// Appends one row per entry of a two-column table under one code. The first column is the key and
// the second goes through funcion; every row gets the same correl and Escritura::Siempre. N comes
// from the array itself, so no count is kept by hand.
template <std::size_t N>
void agrega(std::vector<FilaParam>& filas, const QString& numero, const char* const (&lista)[N][2],
            QString (*funcion)(const char*), const char* correl = "") {
    for (const auto& fila : lista)
        filas.push_back({numero, latin(fila[0]), funcion(fila[1]), latin(correl), Escritura::Siempre});
}

// Identity conversion for agrega: the value is stored as the table holds it.
QString tal(const char* text) {
    return latin(text);
}

} // namespace

// Returns the same vector on every call; nothing here touches the database.
const std::vector<FilaParam>& filasParam() {
    // A function-local static is built once, on the first call, and the language makes that
    // initialisation run once even with concurrent callers.
    static const std::vector<FilaParam> filas = [] {
        std::vector<FilaParam> f;
        // Document types come first, then the lists below. cargaFilasParam writes in this order,
        // so a later row with the same code and key as an earlier one would update that row
        // instead of adding a second.
        for (const Documento& d : kDocumentos)
            f.push_back(documento(d));
        // Each three-column entry maps straight onto key, value and Correl_Param.
        for (const auto& uit : kUit)
            f.push_back(
                {schema::param::kUIT, latin(uit[0]), latin(uit[1]), latin(uit[2]), Escritura::Siempre});
        f.push_back({schema::param::kTasaDividendos, QStringLiteral("20030101"), QStringLiteral("000.04100"),
                     QStringLiteral("001"), Escritura::Siempre});
        // Correl_Param here is a default-constructed QString, while agrega's rows get latin("")
        // from its default argument.
        f.push_back(
            {schema::param::kFormularios, QStringLiteral("7724"), QStringLiteral("1"), {}, Escritura::Siempre});
        agrega(f, schema::param::kBancos, kBancos, tal);
        agrega(f, schema::param::kTablas, kTablas, tal);
        f.push_back({schema::param::kTasaTributo, QStringLiteral("050802020040101"),
                     QStringLiteral("0 0.017IESCTT IES-RETENC. A INDEP."), QStringLiteral("000"),
                     Escritura::Siempre});
        agrega(f, schema::param::kCargos, kCargos, tal);
        agrega(f, schema::param::kOperaciones, kOperaciones, conMarcas);
        // The quote set just below lands on this call's last row only because nothing is pushed
        // between the two.
        agrega(f, schema::param::kPatrimonios, kPatrimonios, conMarcas);
        // The last kind of patrimony carries a double quote where its siblings carry nothing.
        f.back().correl = QStringLiteral("\"");
        agrega(f, schema::param::kFideicomisos, kFideicomisos, tal);
        agrega(f, schema::param::kProfesiones, kProfesiones, tal);
        // The only list given a Correl_Param of its own: "0" on every row.
        agrega(f, schema::param::kNormas, kNormas, tal, "0");
        agrega(f, schema::param::kComprobantes, kComprobantes, tal);
        f.push_back({schema::param::kVigencia, QStringLiteral("7724"),
                     QStringLiteral("1 20070601 20991231 20070301"), QStringLiteral("000"),
                     Escritura::Siempre});
        // The stored value starts with schema::version(), so it follows that function rather than
        // anything fixed in this file.
        f.push_back({schema::param::kVersion, QStringLiteral("7724"),
                     schema::version() + QStringLiteral(" 22/11/2013     790"), QStringLiteral("000"),
                     Escritura::Siempre});
        return f;
    }();
    return filas;
}

} // namespace installer
