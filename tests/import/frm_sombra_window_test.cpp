/*
 * Drives the custom-archive import form through a test shell. Each test queues a callback that
 * receives the shown dialog, works its controls by object name and leaves it, and then open() runs
 * the form on the fixture's folder. After the form closes, the tests check the shell's recorded
 * messages, the import tables and box 108, which the fixture preloads with "1,000". "&Aceptar"
 * (CmdGrabar) unpacks and loads the archive named from the declarant's key. "&Salir" (CmdCancelar)
 * closes the form, and only then do totals reach the boxes.
 */
#include "import/archive_key.h"
#include "import/windows/entry.h"
#include "platform/session/database_lock.h"
#include "platform/ui/test_shell.h"
#include "platform/zip/zip_extract.h"
#include "tests/details/help_f1.h"
#include "tests/import/import_fixture.h"
#include "tests/support/held_locks.h"
#include "tests/support/small_disk.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using importtest::kAgente;
using returnform::Control;
using returnform::OptionGroup;

// Looks a control up by object name and throws instead of returning null, so a renamed or missing
// control stops the test with its name rather than crashing inside the callback.
template <class W> W* child(QDialog& form, const char* name) {
    W* w = form.findChild<W*>(QString::fromLatin1(name));
    if (w == nullptr)
        throw std::logic_error(std::string("no control ") + name);
    return w;
}

class FrmSombraWindowTest : public ::testing::Test {
protected:
    // engine_ is built from env_'s database in the initializer list, which relies on env_ being
    // declared before engine_. Box 108 starts at "1,000" so a test can tell an applied amount
    // (250.40 gives "1,250") from none.
    FrmSombraWindowTest() : engine_(importtest::engineFor(env_.database())) {
        QDir().mkpath(env_.folder() + QStringLiteral("in"));
        key_ = custom_import::KeyNombreArchivo(importtest::kDeclarante, util_);
        engine_->controls().setChosen(OptionGroup::OptRectifica, 0);
        engine_->loadText(108, QStringLiteral("1,000"));
    }
    // Places the archive in the "in" subfolder, not in the folder the form opens on, so a test
    // must enter that folder before "&Aceptar" finds it. Part 4 carries one agent line for 250.40
    // and part 14 the amount 0.40.
    void writeArchive() {
        const QString agent = QStringLiteral("6|%1|AGENTE|200903|250.40|").arg(kAgente);
        archive::writeArchive(env_.folder() + QStringLiteral("in/") + custom_import::archiveName(key_),
                              importtest::archiveEntries(key_, {{4, {agent}}, {14, {"0.40|"}}}));
    }
    // An archive in the first folder shown, with an agent line of part 4 beside the given parts.
    void writeArchiveHere(importtest::PartLines parts) {
        // Any part 4 the caller passed is replaced by the agent line.
        parts[4] = {QStringLiteral("6|%1|AGENTE|200903|250.40|").arg(kAgente)};
        archive::writeArchive(env_.folder() + custom_import::archiveName(key_),
                              importtest::archiveEntries(key_, parts));
    }
    // "&Aceptar" that ends in a refusal ("&Aceptar" stays available), then "&Salir".
    void refusedThenLeave() {
        shell_.queueForm([&](QDialog& form) {
            child<QPushButton>(form, "CmdGrabar")->click();
            EXPECT_TRUE(child<QPushButton>(form, "CmdGrabar")->isEnabled());
            child<QPushButton>(form, "CmdCancelar")->click();
            return 0;
        });
        open();
    }
    // "&Aceptar", then "&Salir".
    void acceptThenLeave() {
        shell_.queueForm([&](QDialog& form) {
            child<QPushButton>(form, "CmdGrabar")->click();
            child<QPushButton>(form, "CmdCancelar")->click();
            return 0;
        });
        open();
    }
    // The form on the fixture's folder, unpacking into `tempFolder` (the fixture's folder when empty).
    int open(const QString& tempFolder = {}) {
        const ui::ScopedShell scoped(shell_);
        // The last argument fixes today at 15 March 2010, so payment dates are bounded the same
        // way on every run.
        return custom_import::abreFrmSombra({*engine_, env_.database(), env_.folder(),
                                             tempFolder.isEmpty() ? env_.folder() : tempFolder, util_,
                                             [] { return QDate(2010, 3, 15); }});
    }

    importtest::ImportDatabase env_;
    validation::cValidacion util_;
    std::unique_ptr<returnform::ReturnEngine> engine_;
    ui::TestShell shell_;
    QString key_;
};

// Left without a "today" of its own, the import bounds payment dates by the return's clock, not
// by the machine's: a payment after the clock's day is left out.
TEST_F(FrmSombraWindowTest, WithoutItsOwnTodayTheReturnsClockBoundsThePaymentDates) {
    // With the clock at 30 April 2009, the line paid on 15 April is kept and the one paid on 15
    // May is dropped, leaving one row whose num_for is "7746".
    engine_->context().reloj = testkit::relojFijo({QDate(2009, 4, 30), QTime(12, 0)});
    writeArchiveHere({{1,
                       {QStringLiteral("200903|7746|0000012345|20090415|50|10|2000|"),
                        QStringLiteral("200904|7742|12346|20090515|50|10|1000|")}}});
    shell_.queueForm([&](QDialog& form) {
        child<QPushButton>(form, "CmdGrabar")->click();
        child<QPushButton>(form, "CmdCancelar")->click();
        return 0;
    });
    {
        const ui::ScopedShell scoped(shell_);
        // Called without the today argument, unlike open(), so the return's clock set above is
        // what bounds the dates.
        custom_import::abreFrmSombra({*engine_, env_.database(), env_.folder(), env_.folder(), util_});
    }
    EXPECT_EQ(env_.count("TMP_F7716PAGOS"), 1);
    EXPECT_EQ(env_.value("SELECT [num_for] FROM [TMP_F7716PAGOS]").toString(), "7746");
}

TEST_F(FrmSombraWindowTest, ImportsTheArchiveOfAChosenFolderAndAppliesItOnLeaving) {
    writeArchive();
    shell_.queueForm([&](QDialog& form) {
        EXPECT_EQ(form.windowTitle(), "Importar archivo personalizado");
        auto* files = child<QListWidget>(form, "flListaFiles");
        // Until a folder is entered, the file list is disabled and empty and the progress frame is
        // hidden.
        EXPECT_FALSE(files->isEnabled());
        EXPECT_EQ(files->count(), 0);
        EXPECT_FALSE(child<QGroupBox>(form, "Frame3")->isVisible());
        auto* folders = child<QListWidget>(form, "DirList");
        const auto found = folders->findItems(QStringLiteral("in"), Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1);
        // Double-clicking "in" enters it and lists the one archive there.
        emit folders->itemDoubleClicked(found.front());
        EXPECT_EQ(files->count(), 1);
        EXPECT_EQ(files->item(0)->text(), custom_import::archiveName(key_));
        child<QPushButton>(form, "CmdGrabar")->click();
        // After a load that succeeds, "&Aceptar" is disabled and the progress frame shows, with an
        // empty title and the bar at 0.
        EXPECT_FALSE(child<QPushButton>(form, "CmdGrabar")->isEnabled());
        EXPECT_TRUE(child<QGroupBox>(form, "Frame3")->isVisible());
        EXPECT_EQ(child<QGroupBox>(form, "Frame3")->title(), "");
        EXPECT_EQ(child<QProgressBar>(form, "pbar1")->value(), 0);
        // The boxes change only once the form is left.
        EXPECT_EQ(engine_->boxes().text(108), "1,000");
        child<QPushButton>(form, "CmdCancelar")->click();
        return form.result();
    });
    open();
    // Leaving brings one information message that summarises the archive.
    ASSERT_EQ(shell_.messages().size(), 1u);
    EXPECT_EQ(shell_.messages()[0].icon, ui::Icon::Information);
    EXPECT_EQ(shell_.messages()[0].title, "Importar archivo personalizado");
    EXPECT_TRUE(shell_.messages()[0].text.startsWith("Su Archivo Personalizado contiene"));
    // 1,000 + 250.40 rounded gives "1,250"; part 14's 0.40 rounds to 0 and leaves box 167 empty,
    // while the record for box 108 holds "250".
    EXPECT_EQ(engine_->boxes().text(108), "1,250");
    EXPECT_EQ(engine_->boxes().text(167), "");
    EXPECT_EQ(env_.value("SELECT [Mto_importa] FROM [TMP_F7718DIFCAS] WHERE [Casilla] = '108'").toString(),
              "250");
    EXPECT_EQ(env_.count("TMP_F7716IMPORTA"), 1);
    // After an import, the second optSom option, Frame5, the income-type frame and the declarant
    // box stay disabled.
    EXPECT_FALSE(engine_->controls().option(OptionGroup::optSom).enabled[1]);
    EXPECT_FALSE(engine_->controls().enabled(Control::Frame5)); // the frame with its options
    EXPECT_FALSE(engine_->controls().enabled(Control::fraTipoRenta));
    EXPECT_FALSE(engine_->controls().enabled(Control::CmbRuc)); // the declarant is fixed
}

TEST_F(FrmSombraWindowTest, TheSpaceKeyEntersTheChosenFolder) {
    writeArchive();
    shell_.queueForm([&](QDialog& form) {
        auto* folders = child<QListWidget>(form, "DirList");
        folders->setCurrentItem(folders->findItems(QStringLiteral("in"), Qt::MatchExactly).front());
        // A space key press sent straight to the folder list, as a user pressing space on the
        // current item.
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(folders, &space);
        EXPECT_EQ(child<QListWidget>(form, "flListaFiles")->count(), 1);
        // Once inside, the list's first entry is "..", to go back up.
        EXPECT_EQ(folders->item(0)->text(), "..");
        child<QPushButton>(form, "CmdCancelar")->click();
        return 0;
    });
    open();
    // Entering a folder alone raises no message.
    EXPECT_TRUE(shell_.messages().empty());
}

// Enter in the folder box enters the typed folder and moves on: the form stays open and nothing
// is imported, though the folder holds the archive.
TEST_F(FrmSombraWindowTest, EnterInTheFolderBoxOnlyEntersTheFolder) {
    writeArchive();
    shell_.queueForm([&](QDialog& form) {
        auto* carpeta = child<QLineEdit>(form, "txtCarpeta");
        carpeta->setFocus();
        carpeta->setText(QDir::toNativeSeparators(env_.folder() + QStringLiteral("in")));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(carpeta, &enter);
        // Lets anything the Enter key queued run before the checks.
        QCoreApplication::processEvents();
        EXPECT_EQ(child<QListWidget>(form, "flListaFiles")->count(), 1);
        EXPECT_TRUE(form.isVisible());
        EXPECT_FALSE(child<QGroupBox>(form, "Frame3")->isVisible());
        EXPECT_TRUE(child<QPushButton>(form, "CmdGrabar")->isEnabled());
        child<QPushButton>(form, "CmdCancelar")->click();
        return 0;
    });
    open();
    EXPECT_TRUE(shell_.messages().empty());
    EXPECT_EQ(env_.count("TMP_F7716IMPORTA"), 0);
    EXPECT_EQ(engine_->boxes().text(108), "1,000");
}

TEST_F(FrmSombraWindowTest, AFailedLoadSaysWhichPartAndImportsNothing) {
    // Part 8's table is dropped so its load fails; the checks below show that the rows of other
    // parts, such as part 4's agent line, are not kept either.
    writeArchiveHere({{8, {"200903|7742|15|20090415|||0|20||"}}});
    env_.database().execute("DROP TABLE [TMP_F7716PAGCTA]");
    refusedThenLeave();
    ASSERT_EQ(shell_.messages().size(), 1u);
    EXPECT_TRUE(shell_.messages()[0].text.startsWith(
        "Ha ocurrido un error al cargar la parte 8 del archivo personalizado"));
    EXPECT_EQ(shell_.messages()[0].icon, ui::Icon::Critical);
    EXPECT_EQ(env_.count("TMP_F7716DETRTA"), 0);
    EXPECT_EQ(env_.count("TMP_F7716IMPORTA"), 0);
    EXPECT_EQ(engine_->boxes().text(108), "1,000");
}

TEST_F(FrmSombraWindowTest, WithoutTheArchiveNothingIsExtracted) {
    // No archive is written, so "&Aceptar" finds nothing to unpack.
    acceptThenLeave();
    ASSERT_EQ(shell_.messages().size(), 1u);
    EXPECT_EQ(shell_.messages()[0].text, "No se ha encontrado el archivo de información");
    EXPECT_EQ(shell_.messages()[0].icon, ui::Icon::Exclamation);
    EXPECT_EQ(env_.count("TMP_F7716IMPORTA"), 0);
}

TEST_F(FrmSombraWindowTest, WithoutAnIncomeTypeTheImportDoesNotStart) {
    writeArchive();
    // With no income type chosen, "&Aceptar" refuses before importing, and the controls an import
    // disables stay enabled.
    engine_->controls().setChosen(OptionGroup::optTipoRenta, std::nullopt);
    shell_.queueForm([&](QDialog& form) {
        auto* folders = child<QListWidget>(form, "DirList");
        emit folders->itemDoubleClicked(folders->findItems(QStringLiteral("in"), Qt::MatchExactly).front());
        child<QPushButton>(form, "CmdGrabar")->click();
        EXPECT_TRUE(child<QPushButton>(form, "CmdGrabar")->isEnabled());
        child<QPushButton>(form, "CmdCancelar")->click();
        return 0;
    });
    open();
    ASSERT_EQ(shell_.messages().size(), 1u);
    EXPECT_TRUE(shell_.messages()[0].text.startsWith("Indique el tipo de renta"));
    EXPECT_EQ(env_.count("TMP_F7716IMPORTA"), 0);
    EXPECT_TRUE(engine_->controls().option(OptionGroup::optSom).enabled[1]);
    EXPECT_TRUE(engine_->controls().enabled(Control::Frame5));
    EXPECT_EQ(engine_->boxes().text(108), "1,000");
}

// The archive's name leads to the database itself (a link someone put in the folder): it is refused
// before anything opens it, since closing any descriptor of the database would drop the locks the
// engine holds on it for this process, and the session's lock stays too.
TEST_F(FrmSombraWindowTest, AnArchiveThatIsTheDatabaseIsRefusedUnopenedAndNoLockIsLost) {
    const QString database = env_.database().path();
    session::DatabaseLock sessionLock;
    // The session lock and the engine's own record locks are recorded first, so the loop can
    // compare them after each attempt.
    ASSERT_EQ(sessionLock.acquire(database), session::DatabaseLock::Outcome::Acquired);
    const testkit::HeldLocks before = testkit::heldLocks(database);
    ASSERT_GT(before.ownRecordLocks, 0) << "the engine holds its read lock on the file";
    ASSERT_TRUE(before.sessionByte);
    const QString archivo = env_.folder() + custom_import::archiveName(key_);
    // Both a hard link, made with POSIX link(), and a symbolic link are tried; each is removed
    // before the next pass, since link() fails when the name already exists.
    for (const bool hard : {true, false}) {
        SCOPED_TRACE(hard ? "hard link" : "symbolic link");
        ASSERT_TRUE(hard ? ::link(QFile::encodeName(database).constData(),
                                  QFile::encodeName(archivo).constData()) == 0
                         : QFile::link(database, archivo));
        // Messages of the previous pass are cleared so each pass checks only its own.
        shell_.clearMessages();
        refusedThenLeave();
        ASSERT_EQ(shell_.messages().size(), 1u);
        EXPECT_EQ(
            shell_.messages()[0],
            (ui::Message{QStringLiteral("\"%1\" no se puede usar como archivo personalizado: es la base "
                                        "de datos con la que trabaja la aplicación (o uno de sus "
                                        "archivos) con otro nombre, y abrirlo dejaría sin protección los "
                                        "cambios de esta sesión. Elija la carpeta donde está el archivo "
                                        "personalizado del contribuyente.")
                             .arg(archivo),
                         QStringLiteral("Importar archivo personalizado"), ui::Icon::Critical}));
        const testkit::HeldLocks after = testkit::heldLocks(database);
        // The record-lock count must equal the count before the attempt, and the session byte must
        // still be held.
        EXPECT_EQ(after.ownRecordLocks, before.ownRecordLocks);
        EXPECT_TRUE(after.sessionByte);
        // No row in any table, and box 108 unchanged.
        EXPECT_EQ(env_.rows(), 0);
        EXPECT_EQ(engine_->boxes().text(108), "1,000");
        ASSERT_TRUE(QFile::remove(archivo)); // the link, not the database
    }
    // The database must still pass SQLite's integrity check after both attempts.
    EXPECT_EQ(env_.database().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), "ok");
}

// Two agents whose numbers differ only after a NUL byte: the engine's key comparison would take
// them for one agent, under one header holding both amounts. Both lines are refused.
TEST_F(FrmSombraWindowTest, AgentNumbersWithANulByteAreRefusedAndNothingIsStored) {
    // A QChar of zero placed inside each agent number; the two numbers share the text before it.
    const QChar nul(u'\0');
    const QStringList lines = {QStringLiteral("0|1020000") + nul + QStringLiteral("A|AGENTE A|200903|100|"),
                               QStringLiteral("0|1020000") + nul + QStringLiteral("B|AGENTE B|200904|200|")};
    archive::writeArchive(env_.folder() + custom_import::archiveName(key_),
                          importtest::archiveEntries(key_, {{4, lines}}));
    acceptThenLeave();
    ASSERT_EQ(shell_.messages().size(), 1u);
    // The summary message still appears: the lines are refused, not the archive.
    EXPECT_TRUE(shell_.messages()[0].text.startsWith("Su Archivo Personalizado contiene"));
    EXPECT_EQ(env_.count("TMP_F7716DETRTA"), 0);
    EXPECT_EQ(env_.count("TMP_F7718RETCAB"), 0);
    EXPECT_EQ(engine_->boxes().text(108), "1,000");
}

// No room to unpack the archive: the user is told that the disk is full, as a load that meets a
// full disk tells it, and nothing is imported.
TEST_F(FrmSombraWindowTest, AFullDiskWhileUnpackingIsToldAsSuch) {
    // A one-mebibyte disk for the unpacking; the test is skipped where one cannot be made.
    testkit::SmallDisk disk(1024 * 1024);
    if (!disk.available())
        GTEST_SKIP() << disk.whyNot().toStdString();
    // A part too large to be kept in memory is written to the disk.
    const QString payment = QStringLiteral("200903|7742|15|20090415|||0|20||");
    // The count is maxInMemoryBytes divided by the line length, rounded down, plus one, so the
    // lines together pass the in-memory limit.
    writeArchiveHere(
        {{8, QStringList(static_cast<qsizetype>(archive::Limits{}.maxInMemoryBytes / payment.size() + 1),
                         payment)}});
    // Filled after the archive is written into the fixture's folder, so only the unpacking meets a
    // full disk.
    disk.fill();
    shell_.queueForm([&](QDialog& form) {
        child<QPushButton>(form, "CmdGrabar")->click();
        child<QPushButton>(form, "CmdCancelar")->click();
        return 0;
    });
    // Unpacking goes into the small disk's folder.
    open(disk.folder());
    // Emptied again so the checks and cleanup that follow have room.
    disk.unfill();
    ASSERT_EQ(shell_.messages().size(), 1u);
    EXPECT_TRUE(shell_.messages()[0].text.contains("No hay suficiente espacio en el disco"))
        << shell_.messages()[0].text.toStdString();
    // Unlike the unpacking-failure message, this one does not ask the user to retry.
    EXPECT_FALSE(shell_.messages()[0].text.contains("Reintente"));
    EXPECT_EQ(shell_.messages()[0].icon, ui::Icon::Critical);
    EXPECT_EQ(env_.count("TMP_F7716IMPORTA"), 0);
    EXPECT_EQ(env_.count("TMP_F7716PAGCTA"), 0);
    EXPECT_EQ(engine_->boxes().text(108), "1,000");
}

// A file of the archive's name that is no ZIP archive: the message keeps its words and adds why, as
// it does for a full disk, and nothing is imported.
TEST_F(FrmSombraWindowTest, AFileThatIsNoZipArchiveIsToldWithItsCause) {
    const QString path = env_.folder() + custom_import::archiveName(key_);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Text repeated 20 times, so the file has size but no ZIP structure.
    file.write(QByteArray("no es un zip\r\n").repeated(20));
    file.close();
    refusedThenLeave();
    ASSERT_EQ(shell_.messages().size(), 1u);
    // The extraction's fixed words come first, then the file's path and the cause.
    EXPECT_EQ(
        shell_.messages()[0].text.toStdString(),
        QStringLiteral("¡Ha ocurrido un error al descomprimir. Reintente la operación!.\nEl archivo \"%1\" "
                       "no se puede descomprimir: no es un archivo comprimido ZIP.")
            .arg(path)
            .toStdString());
    EXPECT_EQ(shell_.messages()[0].icon, ui::Icon::Critical);
    EXPECT_EQ(env_.count("TMP_F7716IMPORTA"), 0);
    EXPECT_EQ(engine_->boxes().text(108), "1,000");
}

TEST_F(FrmSombraWindowTest, ADamagedPartIsReportedWithTheProgramTitle) {
    // Part 7 holds a single line that does not fit its layout.
    writeArchiveHere({{7, {"bad|"}}});
    refusedThenLeave();
    ASSERT_EQ(shell_.messages().size(), 1u);
    EXPECT_EQ(shell_.messages()[0].text, "El Archivo esta dañado");
    // The title is the program's, not the form's.
    EXPECT_EQ(shell_.messages()[0].title, "Declaración Pago Anual Impuesto a la Renta");
    EXPECT_EQ(env_.count("TMP_F7716DETRTA"), 0);
    EXPECT_EQ(engine_->boxes().text(108), "1,000");
}

} // namespace

// F1 over the import form opens its help topic.
TEST_F(FrmSombraWindowTest, F1OpensTheImportHelpTopic) {
    const testkit::HelpFile help;
    int topic = 0;
    shell_.queueForm([&](QDialog& form) {
        // Reads the help topic the form asks for on F1; the form is then left at once.
        topic = testkit::HelpFile::topic(form, shell_);
        child<QPushButton>(form, "CmdCancelar")->click();
        return 0;
    });
    open();
    EXPECT_EQ(topic, 1049);
}

// Escape leaves as "&Salir" does: the form closes and the totals reach the return.
TEST_F(FrmSombraWindowTest, EscapeLeavesAsSalir) {
    bool closed = false;
    shell_.queueForm([&](QDialog& form) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Escape is sent to the dialog itself; being hidden afterwards counts as closed.
        QCoreApplication::sendEvent(&form, &escape);
        closed = !form.isVisible();
        return 0;
    });
    open();
    EXPECT_TRUE(closed);
}

// Each text of the form reads whole in its place and covers no field.
// An ordinary path reads whole in "Carpeta :", and so does an archive name in the list.
TEST_F(FrmSombraWindowTest, AnOrdinaryPathAndTheArchiveNameReadWhole) {
    shell_.queueForm([&](QDialog& form) {
        auto* carpeta = child<QLineEdit>(form, "txtCarpeta");
        const QString path = QStringLiteral("/home/contribuyente/Documentos/declaraciones");
        // The width must exceed the text's advance by 8 pixels, room for the box's frame and inner
        // margin.
        EXPECT_GE(carpeta->width(), carpeta->fontMetrics().horizontalAdvance(path) + 8);
        auto* archivos = child<QListWidget>(form, "flListaFiles");
        EXPECT_GE(archivos->viewport()->width(),
                  archivos->fontMetrics().horizontalAdvance(custom_import::archiveName(key_)) + 8);
        EXPECT_EQ(custom_import::archiveName(key_).size(), 20);
        child<QPushButton>(form, "CmdCancelar")->click();
        return 0;
    });
    open();
}

TEST_F(FrmSombraWindowTest, TheTextsFitTheirPlacesAndCoverNoField) {
    shell_.queueForm([&](QDialog& form) {
        auto* frame = child<QGroupBox>(form, "Frame1");
        // Only direct children of Frame1 are checked, so labels inside nested boxes are not.
        const QList<QWidget*> widgets = frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* w : widgets) {
            auto* label = qobject_cast<QLabel*>(w);
            if (label == nullptr)
                continue;
            const std::string name = label->objectName().toStdString();
            // heightForWidth at the label's own width must not exceed its height, so wrapped text
            // is not cut off.
            EXPECT_LE(label->heightForWidth(label->width()), label->height()) << name;
            for (QWidget* other : widgets)
                if (other != label && qobject_cast<QLabel*>(other) == nullptr) {
                    EXPECT_FALSE(label->geometry().intersects(other->geometry()))
                        << name << " over " << other->objectName().toStdString();
                }
        }
        child<QPushButton>(form, "CmdCancelar")->click();
        return 0;
    });
    open();
}
