// An import killed while the taxpayer's parts lie extracted leaves no folder of them behind once
// the next import has run. The import runs in a child process (this program, with the child's case
// selected), killed with SIGKILL at that moment.
#include "import/archive_key.h"
#include "import/import_form.h"
#include "platform/ui/test_shell.h"
#include "tests/import/import_fixture.h"
#include "tests/platform/session/child_process.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace std::chrono_literals;
using session::testing_support::ChildProcess;
using session::testing_support::environmentWith;

const char* const kTempVariable = "ZEP_IMPORT_CRASH_TEMP";

class ImportCrash : public ::testing::Test {
protected:
    ImportCrash() : engine_(importtest::engineFor(env_.database())) {
        QDir().mkpath(env_.folder() + QStringLiteral("in"));
        key_ = custom_import::KeyNombreArchivo(importtest::kDeclarante, util_);
        engine_->controls().setChosen(returnform::OptionGroup::OptRectifica, 0);
        const QString agent = QStringLiteral("6|%1|AGENTE|200903|250.40|").arg(importtest::kAgente);
        archive::writeArchive(env_.folder() + QStringLiteral("in/") + custom_import::archiveName(key_),
                              importtest::archiveEntries(key_, {{4, {agent}}, {14, {"0.40|"}}}));
    }

    // "&Aceptar" on the archive, extracting under `tempFolder`; `onProgress` sees each step.
    void runImport(const QString& tempFolder, const std::function<void(int)>& onProgress = {}) {
        const ui::ScopedShell scoped(shell_);
        custom_import::FrmSombra form({*engine_, env_.database(), env_.folder() + QStringLiteral("in"),
                                       tempFolder, util_, [] { return QDate(2010, 3, 15); }});
        if (onProgress)
            form.setListener([&] { onProgress(form.progress()); });
        form.CmdGrabar_Click();
    }

    static QStringList under(const QString& folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    importtest::ImportDatabase env_;
    validation::cValidacion util_;
    std::unique_ptr<returnform::ReturnEngine> engine_;
    ui::TestShell shell_;
    QString key_;
};

// The child: the import, stopped for good once the parts are extracted and being checked.
TEST_F(ImportCrash, Child) {
    const QString temp = qEnvironmentVariable(kTempVariable);
    if (temp.isEmpty())
        GTEST_SKIP() << "run by the crash test only";
    runImport(temp, [](int progress) {
        if (progress != 2)
            return;
        std::printf("extracted\n");
        std::fflush(stdout);
        std::this_thread::sleep_for(60s);
    });
}

TEST_F(ImportCrash, AnImportKilledWithItsPartsExtractedLeavesNothingAfterTheNextImport) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    {
        const std::string self = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget().toStdString();
        ChildProcess child(
            {self, "--gtest_filter=ImportCrash.Child"},
            {environmentWith({std::string(kTempVariable) + "=" + temp.path().toStdString()}), false});
        std::optional<std::string> line;
        while ((line = child.readLine(60s)) && *line != "extracted") {
        }
        ASSERT_EQ(line, "extracted");
        const QStringList folders = under(temp.path());
        ASSERT_EQ(folders.size(), 1);
        // Parts 4 and 14 hold lines; the empty parts have no file.
        EXPECT_EQ(under(temp.filePath(folders.front())),
                  (QStringList{custom_import::partFileName(key_, 4), custom_import::partFileName(key_, 14)}));
        child.signal(SIGKILL);
        child.wait();
    }
    ASSERT_EQ(under(temp.path()).size(), 1) << "a process killed removes nothing";

    bool extracted = false;
    runImport(temp.path(), [&](int progress) {
        extracted = extracted || (progress == 2 && under(temp.path()).size() == 1);
    });
    EXPECT_TRUE(extracted) << "the folder left behind is gone before the next one is made";
    ASSERT_EQ(shell_.messages().size(), 1u);
    EXPECT_TRUE(shell_.messages()[0].text.startsWith("Su Archivo Personalizado contiene"));
    EXPECT_EQ(under(temp.path()), QStringList());
}

} // namespace
