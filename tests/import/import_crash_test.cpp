// An import killed while the taxpayer's parts lie extracted leaves nothing of them in the
// temporary folder. The import runs in a child process (this program, with the child's case
// selected), killed with SIGKILL at that moment.
#include "import/archive_key.h"
#include "import/import_form.h"
#include "platform/ui/test_shell.h"
#include "platform/zip/zip_extract.h"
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
        // Part 4 is larger than what an extraction keeps in memory, so that it lies in a file; its
        // lines repeat one key, and all but the first are refused.
        const QString agent = QStringLiteral("6|%1|AGENTE|200903|250.40|").arg(importtest::kAgente);
        const QStringList lines(static_cast<qsizetype>(archive::Limits{}.maxInMemoryBytes / agent.size() + 1),
                                agent);
        archive::writeArchive(env_.folder() + QStringLiteral("in/") + custom_import::archiveName(key_),
                              importtest::archiveEntries(key_, {{4, lines}, {14, {"0.40|"}}}));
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

// The files of a process's descriptors that lie in `folder` and have no name left.
QStringList unnamedFilesOf(pid_t pid, const QString& folder) {
    QStringList files;
    const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString& fd : descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = QFileInfo(descriptors.filePath(fd)).symLinkTarget();
        if (target.startsWith(folder + u'/') && target.endsWith(QStringLiteral(" (deleted)")))
            files.push_back(target);
    }
    return files;
}

TEST_F(ImportCrash, AnImportKilledWithItsPartsExtractedLeavesNothing) {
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
        // Part 4 lies in a file of the folder that has no name; part 14 is in memory.
        EXPECT_EQ(unnamedFilesOf(child.pid(), temp.path()).size(), 1)
            << unnamedFilesOf(child.pid(), temp.path()).join(u' ').toStdString();
        EXPECT_EQ(under(temp.path()), QStringList());
        child.signal(SIGKILL);
        child.wait();
    }
    EXPECT_EQ(under(temp.path()), QStringList()) << "a process killed leaves nothing";

    runImport(temp.path());
    ASSERT_EQ(shell_.messages().size(), 1u);
    EXPECT_TRUE(shell_.messages()[0].text.startsWith("Su Archivo Personalizado contiene"));
    EXPECT_EQ(under(temp.path()), QStringList());
}

} // namespace
