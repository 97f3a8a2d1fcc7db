// Malformed archives and lines must end in one of the import's messages, never in a crash, an
// escaped exception or a half-loaded return. A fixed sample runs by default; IMPORT_FUZZ_RUNS sets
// the number of runs and IMPORT_FUZZ_SEED the seed for a longer search.
#include "import/archive_key.h"
#include "import/import_form.h"
#include "platform/ui/test_shell.h"
#include "tests/import/import_fixture.h"

#include <QDir>
#include <gtest/gtest.h>
#include <random>

namespace {

using importtest::kAgente;

int runs() {
    // qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number, so anything
    // not positive falls back to 60 runs.
    const int n = qEnvironmentVariableIntValue("IMPORT_FUZZ_RUNS");
    return n > 0 ? n : 60;
}

unsigned seed() {
    bool ok = false;
    // The ok flag, not the value, tells an unset or invalid variable apart from a seed of 0, so 0
    // can still be chosen.
    const unsigned s = static_cast<unsigned>(qEnvironmentVariableIntValue("IMPORT_FUZZ_SEED", &ok));
    return ok ? s : 7724u;
}

// One valid line per fuzzed part, in the order 1, 3, 4, 8, 13 used below.
const QStringList kSeedLines = {
    "200903|7742|1|20090415|50||0|",
    QStringLiteral("6|%1|PAGADOR|200904|07|E001|1|20090410|-500|").arg(kAgente),
    QStringLiteral("0|12345678|null|200903|100|"),
    "200903|7741|15|20090415|1,0|2|3||5|",
    "12.5|",
};

// One random change of a line: a character replaced, inserted or removed, a bar added or dropped.
QString mutate(QString line, std::mt19937& random) {
    const QString alphabet = QStringLiteral("0123456789|.,-/ ABEÑÍ\"\\\n");
    // One to four changes per call; on an empty line, replacement and removal do nothing and
    // insertion goes at index 0.
    const int changes = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < changes; ++i) {
        const qsizetype at =
            line.isEmpty() ? 0 : static_cast<qsizetype>(random() % static_cast<unsigned>(line.size()));
        const QChar c =
            alphabet.at(static_cast<qsizetype>(random() % static_cast<unsigned>(alphabet.size())));
        switch (random() % 3) {
        case 0:
            if (!line.isEmpty())
                line[at] = c;
            break;
        case 1:
            line.insert(at, c);
            break;
        default:
            if (!line.isEmpty())
                line.remove(at, 1);
        }
    }
    return line;
}

// The second entry is what a damaged archive produces; the tests compare against it by index.
const QStringList kMessages = {
    QStringLiteral("No se encontraron los archivos"),
    QStringLiteral("El Archivo esta dañado"),
};
// The extraction's message, followed by the archive and why it could not be unpacked.
const QString kUnpackFailed =
    QStringLiteral("¡Ha ocurrido un error al descomprimir. Reintente la operación!.\nEl archivo \"");

class Fuzz : public ::testing::Test {
protected:
    Fuzz() : engine_(importtest::engineFor(env_.database())) {
        key_ = custom_import::KeyNombreArchivo(importtest::kDeclarante, util_);
        // The archive goes into "in/" under the fixture's folder, where the form is pointed, while
        // unpacking uses the fixture's folder itself.
        QDir().mkpath(folder());
    }
    QString folder() const { return env_.folder() + QStringLiteral("in/"); }
    QString archive() const { return folder() + custom_import::archiveName(key_); }
    // Runs "&Aceptar" on what lies in the folder; the one message it gave.
    ui::Message accept() {
        ui::TestShell shell;
        const ui::ScopedShell scoped(shell);
        // The form is built and its click called directly, without a queued callback; today is
        // fixed at 15 March 2010.
        custom_import::FrmSombra form(
            {*engine_, env_.database(), folder(), env_.folder(), util_, [] { return QDate(2010, 3, 15); }});
        form.CmdGrabar_Click();
        EXPECT_EQ(shell.messages().size(), 1u);
        // Whatever happened, "&Salir" must stay available.
        EXPECT_TRUE(form.salirEnabled());
        // Returns an empty message when none came, so callers fail their checks instead of reading
        // from an empty list.
        return shell.messages().empty() ? ui::Message{} : shell.messages().front();
    }
    long long rows() { return env_.rows(); }

    importtest::ImportDatabase env_;
    validation::cValidacion util_;
    std::unique_ptr<returnform::ReturnEngine> engine_;
    QString key_;
};

TEST_F(Fuzz, MalformedLinesAreRefusedOrTheArchiveCalledDamaged) {
    std::mt19937 random(seed());
    int damaged = 0;
    int imported = 0;
    for (int run = 0; run < runs(); ++run) {
        importtest::PartLines parts;
        for (int n : {1, 3, 4, 8, 13}) {
            const QString& base = kSeedLines.at(n == 1 ? 0 : n == 3 ? 1 : n == 4 ? 2 : n == 8 ? 3 : 4);
            // Each part gets its seed line unchanged plus two mutations of it, so every part has a
            // valid line beside the broken ones.
            parts[n] = {base, mutate(base, random), mutate(base, random)};
        }
        archive::writeArchive(archive(), importtest::archiveEntries(key_, parts));
        const long long before = rows();
        const ui::Message message = accept();
        if (message.text == kMessages.at(1)) {
            ++damaged;
            // A damaged archive must add no row at all.
            EXPECT_EQ(rows(), before) << "run " << run;
        } else {
            ++imported;
            EXPECT_TRUE(message.text.startsWith(QStringLiteral("Su Archivo Personalizado")))
                << message.text.toStdString();
        }
        // Nothing extracted is left behind.
        EXPECT_TRUE(QDir(env_.folder()).entryList({"zip-*"}, QDir::Dirs).isEmpty());
    }
    // The sample reaches both ends: files called damaged and files imported with refused lines.
    if (runs() >= 20) {
        EXPECT_GT(damaged, 0);
        EXPECT_GT(imported, 0);
    }
}

TEST_F(Fuzz, DamagedArchivesEndInTheExtractionMessage) {
    std::mt19937 random(seed());
    // A valid archive whose bytes are read once and corrupted afresh on each run.
    archive::writeArchive(archive(), importtest::archiveEntries(key_, {{13, {"12.5|"}}}));
    QFile file(archive());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    file.close();
    for (int run = 0; run < runs(); ++run) {
        QByteArray bytes = good;
        // Either truncation to a shorter length, eight random bytes overwritten, or a file of up
        // to 199 copies of one byte.
        switch (random() % 3) {
        case 0:
            bytes.truncate(static_cast<qsizetype>(random() % static_cast<unsigned>(bytes.size())));
            break;
        case 1:
            for (int i = 0; i < 8; ++i)
                bytes[static_cast<qsizetype>(random() % static_cast<unsigned>(bytes.size()))] =
                    static_cast<char>(random());
            break;
        default:
            bytes = QByteArray(static_cast<qsizetype>(random() % 200), static_cast<char>(random()));
        }
        importtest::writeFile(archive(), bytes);
        const long long before = rows();
        const ui::Message message = accept();
        // Overwritten bytes may miss every structure that matters, so an import summary is
        // accepted too.
        EXPECT_TRUE(kMessages.contains(message.text) || message.text.startsWith(kUnpackFailed) ||
                    message.text.startsWith(QStringLiteral("Su Archivo")))
            << "run " << run << ": " << message.text.toStdString();
        if (!message.text.startsWith(QStringLiteral("Su Archivo"))) {
            // Any refusal must leave the row count unchanged.
            EXPECT_EQ(rows(), before);
        }
    }
}

} // namespace
