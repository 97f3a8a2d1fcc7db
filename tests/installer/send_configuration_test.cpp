/*
 * Tests how an install run turns the send file of form 7724 into envio_t rows. Each test seeds
 * envio_t with a row of form 0621 and a stale 7724 row. It then writes, removes or links the file
 * in the environment's folder and runs the installer. It compares the 7724 rows, read through
 * kEnvio, with pipe-joined expected rows and checks the messages captured by the shell. The last
 * two tests check the shipped file against the schema and check the report codes the installer
 * writes.
 */
#include "schema/schema.h"
#include "tests/installer/install_environment.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using installer::Outcome;

// The columns are listed in table order so that rowsOf joins each row into a string like those in
// FileCase::rows. Only form 7724 is selected, so the seeded 0621 row never appears in these
// results.
const QString kEnvio =
    QStringLiteral("SELECT formulario, tabla_o, tabla_d, tabla_ext, indice, obliga, c_tip_doc_d, "
                   "c_doc_id_d, c_Formulario, c_periodo, c_estado, c_envio, c_semana "
                   "FROM envio_t WHERE formulario = '7724' ORDER BY tabla_o");

// Rows of another form and a row of this form from an earlier installation.
void seedEnvio(db::Database& database) {
    // The stale row VIEJA shows whether a run replaced the form's rows or left them as they were.
    // The 0621 row shows whether other forms are left alone.
    database.execute(QStringLiteral("INSERT INTO envio_t VALUES "
                                    "('0621', 'CAB', 'HCAB', 'CAB', 1, 1, 1, 2, 4, 3, 12, 0, 5), "
                                    "('7724', 'VIEJA', 'HVIEJA', 'VIEJA', 1, 0, 1, 2, 4, 3, 0, 0, 0)"));
}

// The label becomes the name of the test instance through the name generator passed to
// INSTANTIATE_TEST_SUITE_P.
struct FileCase {
    const char* label;
    const char* content;
    QStringList rows;       // envio_t rows of form 7724 after the run, by tabla_o
    QStringList faultLines; // the line numbers told as not installed
};

class SendConfiguration : public ::testing::TestWithParam<FileCase> {};

// In every case the 0621 row must remain, whatever the file held.
TEST_P(SendConfiguration, InstallsTheFileLinesAsFound) {
    const FileCase& c = GetParam();
    InstallEnvironment env;
    seedEnvio(env.database());
    env.writeSendFile(QByteArray(c.content));

    // An empty faultLines means no line was bad, so the run must end Completed. Any reported line
    // lowers the outcome to CompletedWithErrors.
    EXPECT_EQ(env.run(), c.faultLines.isEmpty() ? Outcome::Completed : Outcome::CompletedWithErrors);
    EXPECT_EQ(rowsOf(env.database(), kEnvio), c.rows);
    QStringList told;
    // Every message must carry the title Mensaje. The third space-separated word of its text is
    // taken as the line number: "La línea 2 ..." gives "2". The list of these numbers must equal
    // faultLines in order.
    for (const ui::Message& m : env.shell().messages()) {
        EXPECT_EQ(m.title, QStringLiteral("Mensaje"));
        told << m.text.section(u' ', 2, 2);
    }
    EXPECT_EQ(told, c.faultLines) << env.messageTexts().join(u'\n').toStdString();
    // This row is counted separately because kEnvio only sees form 7724.
    EXPECT_EQ(env.database()
                  .scalar(QStringLiteral("SELECT count(*) FROM envio_t WHERE formulario = '0621'"))
                  .toInt(),
              1);
}

// A whitespace-only line ends the reading, so line B in the first case is never installed, and
// nothing is reported for it. A table named again, with " A " trimmed to A, takes the later line's
// values. Field one is ignored and the form is stored as 7724. Fields two and four are trimmed,
// but field three is kept as written, and an empty field three is stored as one blank. LF, CR and
// CRLF each end a line. A line is reported by number and skipped when it has fewer than thirteen
// fields, a field that is not a number, or a field five above 255.
INSTANTIATE_TEST_SUITE_P(
    Cases, SendConfiguration,
    ::testing::Values(
        FileCase{"LinesAfterABlankLine",
                 "7724|A|HA|A|1|0|1|2|4|3|0|0|0|\r\n\r\n7724|B|HB|B|2|0|1|2|4|3|0|0|0|\r\n",
                 {"7724|A|HA|A|1|0|1|2|4|3|0|0|0"},
                 {}},
        FileCase{"RepeatedTableKeepsTheLaterLine",
                 "7724|A|HA|A|1|0|1|2|4|3|0|0|0|\r\n7724| A |HA2|A2|9|1|6|7|8|9|10|11|12|\r\n",
                 {"7724|A|HA2|A2|9|1|6|7|8|9|10|11|12"},
                 {}},
        FileCase{"FieldOneIgnoredAndBlanksInFieldsTwoToFour",
                 "0621|  A  |  HA |  X  |1|0|1|2|4|3|0|0|0|after the thirteenth\r\n"
                 "|B||   |2|0|1|2|4|3|0|0|0|\r\n",
                 {"7724|A|  HA |X|1|0|1|2|4|3|0|0|0", "7724|B| ||2|0|1|2|4|3|0|0|0"},
                 {}},
        FileCase{
            "LineEndsOfEveryKind",
            "7724|A|HA|A|1|0|1|2|4|3|0|0|0|\n7724|B|HB|B|2|0|1|2|4|3|0|0|0|\r7724|C|HC|C|3|0|1|2|4|3|0|0|0|",
            {"7724|A|HA|A|1|0|1|2|4|3|0|0|0", "7724|B|HB|B|2|0|1|2|4|3|0|0|0",
             "7724|C|HC|C|3|0|1|2|4|3|0|0|0"},
            {}},
        FileCase{"MalformedLinesAreToldAndSkipped",
                 "7724|A|HA|A|1|0|1|2|4|3|0|0|0|\r\n"
                 "7724|B|HB|B|2|0|1|2|4|3|0|0|\r\n"       // twelve fields
                 "7724|C|HC|C|3|x|1|2|4|3|0|0|0|\r\n"     // field 6 not a number
                 "7724|D|HD|D|256|0|1|2|4|3|0|0|0|\r\n"   // field 5 beyond a byte
                 "7724|E|HE|E|5|0|1|2|4|3|0|0|1e|\r\n"    // field 13 not a number
                 "7724|F|HF|F|6|0|1|2|4|3|0|0|-1.5|\r\n", // a number of any sign and fraction
                 {"7724|A|HA|A|1|0|1|2|4|3|0|0|0", "7724|F|HF|F|6|0|1|2|4|3|0|0|-1.5"},
                 {"2", "3", "4", "5"}}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

// With no file, the stale row stays and exactly one message names the file, so the run ends with
// errors rather than emptying the form.
TEST(SendConfigurationFile, MissingFileKeepsTheConfigurationInPlace) {
    InstallEnvironment env;
    seedEnvio(env.database());
    QFile::remove(env.folder() + QStringLiteral("tmp/env7724.txt"));
    EXPECT_EQ(env.run(), Outcome::CompletedWithErrors);
    EXPECT_EQ(rowsOf(env.database(), kEnvio), QStringList{"7724|VIEJA|HVIEJA|VIEJA|1|0|1|2|4|3|0|0|0"});
    ASSERT_EQ(env.shell().messages().size(), 1u);
    EXPECT_TRUE(env.shell().messages().front().text.contains(QStringLiteral("env7724.txt")));
}

// The form is then left without a configuration, as the file says, but never silently.
TEST(SendConfigurationFile, AnEmptyConfigurationEmptiesTheFormsRowsAndIsTold) {
    // Three contents hold no usable line: nothing, a bare line end, and a blank-looking line that
    // stops the reading before the valid line after it. Each must delete the stale 7724 row, keep
    // the 0621 row and report this once, naming the file.
    for (const char* content : {"", "\r\n", "  \r\n7724|A|HA|A|1|0|1|2|4|3|0|0|0|\r\n"}) {
        InstallEnvironment env;
        seedEnvio(env.database());
        env.writeSendFile(QByteArray(content));
        EXPECT_EQ(env.run(), Outcome::CompletedWithErrors) << content;
        EXPECT_EQ(rowsOf(env.database(), kEnvio), QStringList()) << content;
        ASSERT_EQ(env.shell().messages().size(), 1u) << content;
        const ui::Message& told = env.shell().messages().front();
        EXPECT_TRUE(told.text.contains(QStringLiteral("env7724.txt")));
        EXPECT_TRUE(told.text.contains(QStringLiteral("sin configuración de envío")))
            << told.text.toStdString();
        EXPECT_EQ(rowsOf(env.database(), QStringLiteral("SELECT tabla_o FROM envio_t")), QStringList{"CAB"});
    }
}

// A link standing at the file's name that leads to the database (or to the engine's log beside it)
// is not read: closing it would drop the engine's locks on the database while the run writes it.
TEST(SendConfigurationFile, ANameThatLeadsToTheDatabaseIsToldUnreadAndTheConfigurationStays) {
    // The link is tried once to the database file itself and once to its -wal file. The file
    // written by the environment is removed first so that the link can take its name.
    for (const char* beside : {"", "-wal"}) {
        SCOPED_TRACE(beside);
        InstallEnvironment env;
        seedEnvio(env.database());
        const QString file = env.folder() + QStringLiteral("tmp/env7724.txt");
        QFile::remove(file);
        ASSERT_TRUE(QFile::link(env.database().path() + QLatin1String(beside), file));
        EXPECT_EQ(env.run(), Outcome::CompletedWithErrors);
        EXPECT_EQ(rowsOf(env.database(), kEnvio), QStringList{"7724|VIEJA|HVIEJA|VIEJA|1|0|1|2|4|3|0|0|0"});
        // The whole message is compared, with the link's path as the quoted name, so any change to
        // its wording must be made in this expected text as well.
        EXPECT_EQ(
            env.messageTexts(),
            QStringList{QStringLiteral(
                            "\"%1\" no se puede usar como configuración de envío: es la base de datos con la "
                            "que trabaja la aplicación (o uno de sus archivos) con otro nombre, y abrirlo "
                            "dejaría sin protección los cambios de esta sesión. La configuración de envío "
                            "del formulario 7724 queda como estaba. Ponga en su lugar el archivo que viene "
                            "con el módulo y ejecute de nuevo la instalación.")
                            .arg(file)});
    }
}

// Two bad lines and no good one: each bad line is reported by its number, then a third message
// says the configuration stays, and the stale row is kept. This differs from an empty file, which
// empties the form.
TEST(SendConfigurationFile, AFileOfMalformedLinesOnlyKeepsTheConfigurationInPlace) {
    InstallEnvironment env;
    seedEnvio(env.database());
    env.writeSendFile("7724|B|HB|B|2|0|1|2|4|3|0|0|\r\n7724|C|HC|C|3|x|1|2|4|3|0|0|0|\r\n");
    EXPECT_EQ(env.run(), Outcome::CompletedWithErrors);
    EXPECT_EQ(rowsOf(env.database(), kEnvio), QStringList{"7724|VIEJA|HVIEJA|VIEJA|1|0|1|2|4|3|0|0|0"});
    const QStringList told = env.messageTexts();
    ASSERT_EQ(told.size(), 3) << told.join(u'\n').toStdString();
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("La línea 1 ")));
    EXPECT_TRUE(told[1].startsWith(QStringLiteral("La línea 2 ")));
    EXPECT_TRUE(told[2].contains(QStringLiteral("queda como estaba")));
}

// The file that comes with the module: one row per table of a saved return, the column
// numbers pointing at the columns they name.
TEST(SendConfigurationFile, ShippedFileNamesTheReturnTablesAndTheirColumns) {
    InstallEnvironment env;
    // The run must complete with no errors, so every line of the shipped file has to be well
    // formed.
    ASSERT_EQ(env.run(), Outcome::Completed);
    // The rows are ordered by indice, which must run 1, 2, 3 and so on in row order. tables
    // collects tabla_o in that order for the final comparison.
    const db::Recordset rs = env.database().query(
        QStringLiteral("SELECT * FROM envio_t WHERE formulario = '7724' ORDER BY indice"));
    QStringList tables;
    for (int r = 0; r < rs.rowCount(); ++r) {
        const QString name = rs.text(r, QStringLiteral("tabla_o"));
        tables << name;
        const schema::Table* table = schema::findTable(name);
        ASSERT_NE(table, nullptr) << name.toStdString();
        EXPECT_NE(schema::findTable(rs.text(r, QStringLiteral("tabla_d"))), nullptr) << name.toStdString();
        // Each destination table is the source name with H in front, so CAB gives HCAB, and both
        // tables must exist in the schema.
        EXPECT_EQ(rs.text(r, QStringLiteral("tabla_d")), QLatin1Char('H') + name);
        EXPECT_EQ(rs.value(r, QStringLiteral("indice")).toInt(), r + 1);
        const std::pair<const char*, const char*> positions[] = {
            {"c_tip_doc_d", "tip_doc_d"}, {"c_doc_id_d", "doc_id_d"}, {"c_Formulario", "formulario"},
            {"c_periodo", "periodo"},     {"c_estado", "estado"},     {"c_semana", "semana"},
        };
        // Each c_ column holds the 1-based position of the column it names in the source table.
        // columnIndex is 0-based, so it is raised by one. A tip_doc_d at index 2 must therefore be
        // stored as 3.
        for (const auto& [field, column] : positions) {
            EXPECT_EQ(rs.value(r, QString::fromLatin1(field)).toInt(),
                      table->columnIndex(QString::fromLatin1(column)) + 1)
                << name.toStdString() << ' ' << field;
        }
        EXPECT_EQ(rs.value(r, QStringLiteral("c_envio")).toInt(), 0);
    }
    // This is the exact set and order of tables that the shipped file must name.
    EXPECT_EQ(
        tables.join(u' ').toStdString(),
        "CAB DET F7712DIVIDEND F7712EXTRANJ F7714ITF F7714RET F7716DETRTA F7716FEXT F7716NORMAS "
        "F7716PAGOS F7718RETCAB F7716RETDET F7716PAGCTA F7716CONDOMI F7716FIDEI F7718CORREL F7718DIFCAS");
}

// RP0020 and RP0021 are written with fixed descriptions and the value 1, even when RP0020 was
// already there with other values. RP0001 belongs to another module and is kept. Two runs show
// that no row is duplicated.
TEST(ReportCodes, TheTwoCodesAreReplacedAndOthersKept) {
    InstallEnvironment env;
    env.database().execute(QStringLiteral("INSERT INTO reportes VALUES ('RP0020', 'Antiguo', 2), "
                                          "('RP0001', 'Otro módulo', 1)"));
    ASSERT_EQ(env.run(), Outcome::Completed);
    ASSERT_EQ(env.run(), Outcome::Completed);
    EXPECT_EQ(rowsOf(env.database(), QStringLiteral("SELECT * FROM reportes ORDER BY codrep")),
              (QStringList{"RP0001|Otro módulo|1", "RP0020|Reporte del formulario 7724|1",
                           QStringLiteral("RP0021|Resumen de declaración generada - 7724|1")}));
}

} // namespace
