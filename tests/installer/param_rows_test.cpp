#include "tests/installer/install_environment.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QString latin(const char* text) {
    return QString::fromLatin1(text);
}

const QString kParamRows =
    QStringLiteral("SELECT Numero, Argumento, Funcion, Correl_Param FROM PARAM ORDER BY rowid");

// The lists of PARAM the main program reads whose rows the installer brings (the countries "976"
// and the codes "926" and "927" are the family's own).
const char* const kListsRead[] = {"044", "404", "916", "998", "856", "004", "979",
                                  "833", "233", "678", "679", "913", "919"};

// A few rows as the installer writes them, blanks included.
const char* const kSpotRows[] = {
    ("044|6 |REG. UNICO DE CONTRIBUYENTES   RUC           11 000110 01 000001"
     "000001100111011111010111110111111100111                      0 5 1|010"),
    "404|20090101|00003550.00|000",
    "916|20030101|000.04100|001",
    "998|050802020040101|0 0.017IESCTT IES-RETENC. A INDEP.|000",
    "004|56|BANCO SANTANDER PERU S.A.            SANTANDER PE15 1 2 3 110|",
    "979|01|ABOGADO|",
    "679|2|TITULIZACION|",
    "913|99|OTROS|",
    "856|7724|1.0 22/11/2013     790|000",
};

TEST(ParamRows, RunWritesTheListsTheProgramReadsOnceEach) {
    InstallEnvironment env;
    ASSERT_EQ(env.run(), installer::Outcome::Completed);
    const QStringList rows = rowsOf(env.database(), kParamRows);
    for (const char* numero : kListsRead)
        EXPECT_FALSE(rows.filter(QRegularExpression(QStringLiteral("^%1\\|").arg(latin(numero)))).isEmpty())
            << numero;
    for (const char* spot : kSpotRows)
        EXPECT_EQ(rows.count(latin(spot)), 1) << spot;

    // One row per code and key, as stored.
    QStringList keys;
    for (const QString& r : rows)
        keys << r.section(u'|', 0, 1);
    keys.removeDuplicates();
    EXPECT_EQ(keys.size(), rows.size());

    // Document types fill their 130 characters, so that every field is where its readers look.
    for (const QString& r : rows.filter(QRegularExpression(QStringLiteral("^044\\|"))))
        EXPECT_EQ(r.section(u'|', 2, 2).size(), 130) << r.toStdString();
    // The rows of types "97" and "98" are only ever updated, never added.
    EXPECT_TRUE(rows.filter(QRegularExpression(QStringLiteral("^044\\|9[78]\\|"))).isEmpty());

    // A second run leaves the same rows: no duplicates, nothing deleted.
    ASSERT_EQ(env.run(), installer::Outcome::Completed);
    EXPECT_EQ(rowsOf(env.database(), kParamRows), rows);
}

TEST(ParamRows, ExistingRowsAreOverwrittenAndOthersLeftAlone) {
    InstallEnvironment fresh;
    ASSERT_EQ(fresh.run(), installer::Outcome::Completed);
    const QStringList installed = rowsOf(fresh.database(), kParamRows);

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
    EXPECT_EQ(rows.size(), installed.size() + 3);
    EXPECT_EQ(rows.filter(QStringLiteral("044|6 |")), QStringList{latin(kSpotRows[0])});
    const QStringList ninetySeven = rows.filter(QStringLiteral("044|97|"));
    ASSERT_EQ(ninetySeven.size(), 1);
    EXPECT_TRUE(
        ninetySeven[0].startsWith(QStringLiteral("044|97|TRABAJADOR ESPECIAL ONP S.VAL. TRAB. ONP(S)")))
        << ninetySeven[0].toStdString();
    EXPECT_TRUE(ninetySeven[0].endsWith(QStringLiteral("|000")));
    EXPECT_TRUE(rows.filter(QStringLiteral("044|98|")).isEmpty());
    for (const QString& r : installed)
        EXPECT_EQ(rows.count(r), 1) << r.toStdString();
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
