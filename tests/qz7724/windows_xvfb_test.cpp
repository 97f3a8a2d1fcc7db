// The windows of the road under the real X11 plugin, as the program runs them: each form through
// exec(), driven from inside its own loop. What the screen shows in a window's place is read from
// the X server's own screen memory and must be the window as it draws itself.
#include "app/start/globals.h"
#include "app/windows/main_window.h"
#include "details/income/boxes.h"
#include "details/income/windows/frm_otrasdet.h"
#include "details/income/windows/frm_ret.h"
#include "details/income/windows/frm_ret_cab.h"
#include "details/income/windows/frm_ret_det.h"
#include "platform/controls/barra_de_estado_zep.h"
#include "platform/profile/profile.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/message_buttons.h"
#include "platform/ui/option_group.h"
#include "platform/ui/real_shell.h"
#include "platform/ui/shell.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "platform/validation/validacion.h"
#include "printing/windows/frm_imprimir.h"
#include "printing/windows/frm_impx_pag.h"
#include "printing/windows/frm_preview.h"
#include "registers/windows/open_registers.h"
#include "returnwindow/frm7714.h"
#include "returnwindow/open_return.h"
#include "tests/printing/demo_return.h"
#include "tests/qz7724/xvfb_display.h"
#include "tests/support/installed_database.h"
#include "tests/support/painted_contrast.h"
#include "tests/support/testkit.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

namespace qz7724::testing {
namespace {

// The program's shell but for two things: each form, once running, is handed to the next queued
// step from inside its own loop; message boxes take their default answer without being shown.
class DrivingShell final : public ui::Shell {
public:
    using Step = std::function<void(QDialog&)>;

    ui::Answer message(const ui::Message& message) override {
        messages.push_back(message.text);
        return ui::defaultAnswer(message);
    }

    int runModal(QDialog& form) override {
        // The program's shell runs the form; the step acts from inside its loop.
        Step step;
        if (!steps.empty()) {
            step = std::move(steps.front());
            steps.pop_front();
        }
        QTimer::singleShot(0, &form, [&form, step = std::move(step)] {
            if (step)
                step(form);
            // A step that left its form open hands it back as the user's exit button would.
            if (form.isVisible())
                form.done(QDialog::Rejected);
        });
        return real_.runModal(form);
    }

    bool openUrl(const QUrl&) override { return false; }

    std::deque<Step> steps;
    QStringList messages;

private:
    ui::RealShell real_;
};

// Every request so far has reached the X server and been carried out.
void syncWithServer() {
    if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>())
        std::free(
            xcb_get_input_focus_reply(x11->connection(), xcb_get_input_focus(x11->connection()), nullptr));
}

double sameShare(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull())
        return 0.0;
    qint64 same = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            same += (a.pixel(x, y) & 0xFFFFFF) == (b.pixel(x, y) & 0xFFFFFF) ? 1 : 0;
    return double(same) / double(qint64(a.width()) * a.height());
}

bool oneColour(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0))
                return false;
    return true;
}

class WindowsUnderX11 : public ::testing::Test {
protected:
    void SetUp() override {
        XvfbDisplay* display = currentDisplay();
        if (display == nullptr || !display->started())
            GTEST_SKIP() << (display ? display->reason() : std::string("no display was prepared"));
        app::CierraBase();
        // The program's settings and database, as the family's set-up leaves them.
        const QString folder = dir_.path() + QStringLiteral("/");
        for (const char* sub : {"RPT", "TMP", "7724"})
            QDir(folder).mkpath(QString::fromLatin1(sub));
        ASSERT_TRUE(QFile::copy(InstalledTemplate::path(), folder + QStringLiteral("zep.sqlite")));
        const QString ini = folder + QStringLiteral("QZ000.INI");
        for (const auto& [key, value] :
             {std::pair{"SysPath", folder}, std::pair{"DBPath", folder},
              std::pair{"DBName", QStringLiteral("zep.sqlite")}, std::pair{"SysUser", demo::kUsuario}})
            ASSERT_TRUE(profile::WritePrivateProfileString(QStringLiteral("Options"),
                                                           QString::fromLatin1(key), value, ini));
        windowsFolder_.emplace(folder);
        // The pointer, which the server draws into its screen, out of the windows' way.
        QCursor::setPos(1279, 1023);
    }
    void TearDown() override { app::CierraBase(); }

    // The window on the screen: shown, exposed, drawn where it stands and as it draws itself. A
    // loaded machine may flush the last repaint to the server a while after the widgets changed,
    // so the screen is read again until it shows the window or the wait runs out.
    void expectOnScreen(QWidget& window, const QString& shot) {
        SCOPED_TRACE(shot.toStdString());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 5000));
        QImage shown;
        double share = 0.0;
        QElapsedTimer waited;
        waited.start();
        do {
            QTest::qWait(200);
            syncWithServer();
            const QRect place = window.frameGeometry();
            const QImage screen = currentDisplay()->screen();
            ASSERT_FALSE(screen.isNull()) << "the server's screen file cannot be read";
            // The main window stands a few pixels past the screen's corner, as it is placed.
            const QRect visible = place & screen.rect();
            ASSERT_GE(qint64(visible.width()) * visible.height(),
                      qint64(place.width()) * place.height() * 9 / 10)
                << "the window lies off the screen";
            shown = screen.copy(visible);
            const QImage drawn = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
            share = sameShare(shown, drawn.copy(visible.translated(-place.topLeft())));
        } while (share <= 0.97 && waited.elapsed() < 10000);
        if (const QByteArray dir = qgetenv("QZ7724_SHOTS"); !dir.isEmpty())
            shown.save(QDir(QString::fromLocal8Bit(dir)).filePath(shot + QStringLiteral(".png")));
        EXPECT_FALSE(oneColour(shown)) << "the screen shows one colour where the window is";
        EXPECT_GT(share, 0.97) << "the screen does not show what the window draws";
    }

    // On the screen, a disabled choice's or command's caption reads (4.5 to 1) and is plainly
    // lighter than an enabled one's of the same form.
    void expectClosedChoiceOnScreen(const QWidget& closed, const QWidget& open) {
        const QImage screen = currentDisplay()->screen();
        ASSERT_FALSE(screen.isNull());
        const auto shown = [&screen](const QWidget& choice) {
            const QRect caption = testkit::captionPart(choice);
            return testkit::paintedContrast(
                screen.copy(QRect(choice.mapToGlobal(caption.topLeft()), caption.size())));
        };
        ASSERT_FALSE(closed.isEnabled());
        ASSERT_TRUE(open.isEnabled());
        const double closedContrast = shown(closed);
        EXPECT_GE(closedContrast, 4.5) << closed.objectName().toStdString();
        EXPECT_GE(shown(open), 1.5 * closedContrast) << closed.objectName().toStdString();
    }

    template <typename W> W& as(QDialog& form) { return dynamic_cast<W&>(form); }

    QTemporaryDir dir_;
    std::optional<testkit::ScopedWindowsFolder> windowsFolder_;
    DrivingShell driving_;
    ui::ScopedShell shell_{driving_};
};

int indiceDe(ui::ComboBox* combo, int tipo) {
    for (int i = 0; i < combo->ListCount(); ++i)
        if (combo->ItemCode(i).toInt() == tipo)
            return i;
    return -1;
}

// Types into a field, then Enter, and lets the queued focus move run.
void typeAndEnter(QWidget* field, const QString& keys) {
    QTest::keyClicks(field, keys);
    QTest::keyClick(field, Qt::Key_Return);
    QTest::qWait(20);
}

TEST_F(WindowsUnderX11, EveryWindowOfTheRoadIsOnTheScreen) {
    app::MDIFrm mdi;
    mdi.setAbreNueva(returnform::window::abreNueva);
    mdi.setAbreRegistros(registers::abreFrmModFor, registers::abreFrmAbrirEnv);
    mdi.setAbreImpresion(printing::abreImpresion);
    ASSERT_TRUE(mdi.Load());
    demo::seedReturn(*app::goBase);
    const QString declarante = validation::cValidacion().AgregaDigitoControl(QStringLiteral("1040404040"));
    app::goBase->execute(
        QStringLiteral(
            "INSERT INTO [CONT] ([Tip_doc_d], [Doc_id_d], [Tipo_Ingreso], [Usuario], [Apellido_p], "
            "[Apellido_m], [Nombre_1]) VALUES (6, ?, 2, ?, 'QUISPE', 'MAMANI', 'ROSA')"),
        {declarante, demo::kUsuario});
    expectOnScreen(mdi, QStringLiteral("01-ventana-principal"));

    // "&Nueva": the return form, its five tabs, box 107's payer chain, the inconsistency list.
    driving_.steps.push_back([&](QDialog& form) {
        auto& frm = as<returnform::window::Frm7714>(form);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&frm, 5000)) << "the form takes the keyboard";
        auto* declarantes = qobject_cast<ui::ComboBox*>(frm.control(returnform::Control::CmbRuc));
        for (int i = 0; i < declarantes->ListCount(); ++i)
            if (declarantes->List(i).startsWith(declarante))
                declarantes->setListIndex(i);
        EXPECT_EQ(mdi.BarradeEstadoZEP1().numdoc(), declarante);
        EXPECT_EQ(mdi.BarradeEstadoZEP1().razonsocial(), QStringLiteral("QUISPE MAMANI, ROSA"));
        frm.option(returnform::OptionGroup::optTipoRenta).choose(3);
        frm.option(returnform::OptionGroup::optSom).choose(0);
        frm.option(returnform::OptionGroup::OptRectifica).choose(0);
        expectOnScreen(frm, QStringLiteral("02-identificacion"));
        // "No" under "Archivo personalizado": its command cannot be used, and looks so.
        expectClosedChoiceOnScreen(frm.Cmdgeneral(3), frm.Cmdgeneral(0));
        frm.tab7736().setCurrentIndex(1);
        expectOnScreen(frm, QStringLiteral("03-rentas-de-capital"));
        frm.tab7736().setCurrentIndex(2);
        expectOnScreen(frm, QStringLiteral("04-rentas-de-trabajo"));
        ui::TextBox& box107 = frm.TxtValor(107);
        box107.setFocus();
        QTest::keyClicks(&box107, QStringLiteral("7"));
        EXPECT_TRUE(QTest::qWaitForWindowActive(&frm, 5000)) << "the form takes the keyboard back";
        frm.tab7736().setCurrentIndex(3);
        ui::TextBox& box168 = frm.TxtValor(168);
        box168.setFocus();
        QTest::keyClicks(&box168, QStringLiteral("1234"));
        QTest::keyClick(&box168, Qt::Key_Tab);
        expectOnScreen(frm, QStringLiteral("05-determinacion-de-la-deuda"));
        frm.tab7736().setCurrentIndex(4);
        expectOnScreen(frm, QStringLiteral("06-informacion-complementaria"));
        frm.Cmdgeneral(0).click();
        frm.Cmdgeneral(1).click();
    });
    driving_.steps.push_back([&](QDialog& form) {
        auto& list = as<details::income::FrmRet>(form);
        list.CmdDividendos(0)->click();
        expectOnScreen(list, QStringLiteral("07-lista-de-pagadores"));
        list.CmdDividendos(3)->click();
    });
    driving_.steps.push_back([&](QDialog& form) {
        auto& cab = as<details::income::FrmRetCab>(form);
        cab.CboTipo()->setListIndex(indiceDe(cab.CboTipo(), details::income::kRuc));
        typeAndEnter(cab.txtrucdes(),
                     validation::cValidacion().AgregaDigitoControl(QStringLiteral("2010006660")));
        cab.txtNombre(3)->setFocus();
        QTest::keyClicks(cab.txtNombre(3), QStringLiteral("acme s.a.c."));
        cab.cmdDetalle(0)->click();
        expectOnScreen(cab, QStringLiteral("08-pagador"));
        cab.cmdDetalle(3)->click();
    });
    driving_.steps.push_back([&](QDialog& form) {
        auto& d = as<details::income::FrmRetDet>(form);
        d.MkePeriodo()->setFocus();
        typeAndEnter(d.MkePeriodo(), QStringLiteral("03"));
        d.CmbRetencion()->setListIndex(indiceDe(d.CmbRetencion(), details::income::kRecibo));
        typeAndEnter(d.TxtSerOri(), QStringLiteral("1"));
        typeAndEnter(d.txtNumOri(), QStringLiteral("1"));
        typeAndEnter(d.mskFecEmiOri(), QStringLiteral("10032009"));
        QTest::keyClicks(d.txtImporte(), QStringLiteral("15000"));
        expectOnScreen(d, QStringLiteral("09-comprobante"));
        d.cmddetalle(0)->click();
        d.cmddetalle(1)->click();
    });
    driving_.steps.push_back(
        [&](QDialog& form) { expectOnScreen(form, QStringLiteral("10-inconsistencias-detectadas")); });
    mdi.accion(QStringLiteral("mnuNueva"))->trigger();

    // "&Modificar": the register of saved returns.
    driving_.steps.push_back(
        [&](QDialog& form) { expectOnScreen(form, QStringLiteral("11-registro-de-declaraciones")); });
    mdi.accion(QStringLiteral("mnuModificar"))->trigger();

    // "&Imprimir": the print list, the page range and the preview of the saved return.
    driving_.steps.push_back([&](QDialog& form) {
        auto& list = as<printing::frmImprimir>(form);
        expectOnScreen(list, QStringLiteral("12-imprimir"));
        // "Declaración" chosen: the annexes cannot be, and look so.
        expectClosedChoiceOnScreen(*list.findChild<QWidget*>(QStringLiteral("chkanexos7716_1")),
                                   *list.findChild<QWidget*>(QStringLiteral("OptImp4")));
        list.CmdImprimir(0).click();
    });
    driving_.steps.push_back([&](QDialog& form) {
        auto& range = as<printing::frmImpxPag>(form);
        expectOnScreen(range, QStringLiteral("13-rango-de-paginas"));
        range.preliminar().click();
    });
    driving_.steps.push_back(
        [&](QDialog& form) { expectOnScreen(form, QStringLiteral("14-presentacion-preliminar")); });
    mdi.accion(QStringLiteral("mnuImprimir"))->trigger();

    EXPECT_TRUE(driving_.steps.empty()) << driving_.steps.size() << " windows of the road did not open";
}

} // namespace
} // namespace qz7724::testing
