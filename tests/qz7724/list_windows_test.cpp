// The list windows on a screen of 1024 x 768, as the program opens them over its demo, in each of
// the program's fonts: every shown column of a list holds its heading and each value it shows, and
// the window shows every column without scrolling sideways, itself within the screen.
#include "app/combo_items.h"
#include "app/register_mode.h"
#include "app/session.h"
#include "app/start/globals.h"
#include "app/start/settings.h"
#include "details/common/context.h"
#include "details/income/boxes.h"
#include "details/income/windows/entry.h"
#include "familydb/demo_returns.h"
#include "platform/ui/table_grid.h"
#include "platform/ui/test_application.h"
#include "platform/ui/test_shell.h"
#include "printing/windows/frm_imprimir.h"
#include "registers/windows/open_registers.h"
#include "returnform/app_context.h"
#include "returnform/load/carga.h"
#include "schema/param_codes.h"
#include "tests/support/program_fonts.h"
#include "tests/support/testkit.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

// The screen these tests run on (tests/support/screen_1024x768.json, which ctest hands the
// offscreen platform), and the title bar a window manager puts over a window.
constexpr QSize kScreen(1024, 768);
constexpr int kTitleBar = 30;

// The return's boxes, which the payer list writes its total into.
class Boxes final : public details::BoxSink {
public:
    void setBoxText(int, const QString&) override {}
};

class ListWindowsTest : public ::testing::Test {
protected:
    // One demo for the suite, made by the program as `scripts/run` makes it.
    static void SetUpTestSuite() {
        application_ = std::make_unique<ui::TestApplication>();
        folder_ = std::make_unique<QTemporaryDir>();
        // What it says goes to the test's own output.
        made_ = QProcess::execute(QStringLiteral(FAMILYDB_PROGRAM),
                                  {QStringLiteral("--demo"), folder_->path()}) == 0;
    }
    static void TearDownTestSuite() {
        folder_.reset();
        application_.reset();
    }

    void SetUp() override {
        ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry().size(), kScreen)
            << "run under QT_QPA_PLATFORM=offscreen:configfile=tests/support/screen_1024x768.json";
        ASSERT_TRUE(made_) << "familydb --demo failed";
        // The session as the main program starts it on the demo's settings.
        windowsFolder_.emplace(folder_->path());
        std::optional<app::Session> opened = app::AbreSesion();
        ASSERT_TRUE(opened.has_value()) << "the demo's database did not open";
        session_.emplace(*opened);
    }
    void TearDown() override {
        session_.reset();
        app::CierraBase();
        windowsFolder_.reset();
    }

    const app::Session& session() const { return *session_; }
    db::Database& db() { return session_->database; }

    // `open` opens its windows through the shell, in each of the windows' fonts the machine has;
    // each window it opens goes to the next of `checks`, nested windows to the later ones.
    void inEachFont(const std::function<void()>& open,
                    const std::vector<ui::TestShell::FormHandler>& checks) {
        testkit::inEachProgramFont([&] {
            for (const ui::TestShell::FormHandler& check : checks)
                shell_.queueForm(check);
            open();
            EXPECT_EQ(shell_.pendingForms(), 0U) << "a window did not open";
        });
    }

    static inline std::unique_ptr<ui::TestApplication> application_;
    static inline std::unique_ptr<QTemporaryDir> folder_;
    static inline bool made_ = false;
    std::optional<testkit::ScopedWindowsFolder> windowsFolder_;
    std::optional<app::Session> session_;
    ui::TestShell shell_;
    ui::ScopedShell scoped_{shell_};
};

// The window shown within the screen, with room for a title bar; its list `gridName` with rows,
// each shown column at least as wide as its heading and as each value it shows, and every column
// inside the grid's view, so that nothing is read by scrolling sideways.
void expectColumnsWhole(QDialog& window, const char* gridName) {
    SCOPED_TRACE(window.windowTitle().toStdString());
    QApplication::processEvents();
    const QRect screen = window.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(window.frameGeometry()))
        << window.frameGeometry().width() << " x " << window.frameGeometry().height();
    EXPECT_LE(window.frameGeometry().height() + kTitleBar, screen.height());
    auto* grid = window.findChild<QTableView*>(QString::fromLatin1(gridName));
    ASSERT_NE(grid, nullptr) << gridName;
    const QAbstractItemModel& rows = *grid->model();
    EXPECT_GT(rows.rowCount(), 0) << "no rows to read";
    const QHeaderView& headings = *grid->horizontalHeader();
    const QFontMetrics cells(grid->font());
    for (int c = 0; c < rows.columnCount(); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        const QString heading = rows.headerData(c, Qt::Horizontal).toString();
        SCOPED_TRACE(heading.toStdString());
        EXPECT_GE(grid->columnWidth(c), headings.sectionSizeHint(c));
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString value = rows.index(r, c).data().toString();
            EXPECT_GE(grid->columnWidth(c), cells.horizontalAdvance(value)) << value.toStdString();
        }
        EXPECT_LE(grid->columnViewportPosition(c) + grid->columnWidth(c), grid->viewport()->width())
            << "the column ends past the view of " << grid->viewport()->width();
    }
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << "the list scrolls sideways";
}

ui::TestShell::FormHandler columnsWhole(const char* gridName) {
    return [gridName](QDialog& window) {
        expectColumnsWhole(window, gridName);
        return 0;
    };
}

// The registers of saved returns ("Modificar Formulario", "Eliminar Formularios") and of sent
// ones to delete, with the demo's returns.
TEST_F(ListWindowsTest, RegistersShowTheirColumnsWhole) {
    for (const app::ModoRegistro& modo :
         {app::ModoRegistro{.operacion = 2}, app::ModoRegistro{.operacion = 3},
          app::ModoRegistro{.operacion = 3, .historico = true}}) {
        SCOPED_TRACE(modo.operacion * 10 + (modo.historico ? 1 : 0));
        inEachFont([&] { registers::abreFrmModFor(nullptr, session(), nullptr, modo); },
                   {columnsWhole("grdContrib")});
    }
}

// "Imprimir" and "Imprimir Formularios enviados", with the demo's saved and sent returns: the date
// of the sending ("22/03/2010") and its numbers read whole.
TEST_F(ListWindowsTest, PrintListsShowTheirColumnsWhole) {
    for (const bool historico : {false, true}) {
        SCOPED_TRACE(historico);
        inEachFont([&] { printing::abreImpresion(nullptr, session(), historico); },
                   {columnsWhole("grdContrib")});
    }
}

// Box 107's payers ("Detalle de Renta Bruta") and a payer's vouchers ("Comprobantes de Pago") with
// the demo's return and the widest values they take: a business name of the 40 letters its field
// holds, each document type the box offers, each voucher type, the widest serial and number, a
// date, and the largest amount the entry takes, a credit note's in brackets.
TEST_F(ListWindowsTest, PayerAndVoucherListsShowTheirColumnsWhole) {
    const familydb::DemoSending demo;
    returnform::ReturnEngine engine(returnform::ReturnContextOn(session()),
                                    std::make_shared<returnform::ShellPrompts>(QString()));
    returnform::CargaDeclaracion(engine, returnform::ReturnToLoad::guardada(demo.ruc));
    using namespace details::income;
    ASSERT_GT(db().scalar(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(kCabecera)).toInt(), 0)
        << "the demo's payers";
    const QString widest = QStringLiteral("20999999999");
    const QString razon = QStringLiteral("CORPORACION INDUSTRIAL Y COMERCIAL ANDES");
    ASSERT_EQ(razon.size(), 40);
    int numero = 0;
    for (const app::ComboItem& tipo :
         app::ItemsComboTipoDoc(db(), posicionTipos(QStringLiteral("107")), false)) {
        const int codigo = tipo.code.trimmed().toInt();
        const QString documento =
            codigo == kRuc ? widest : QStringLiteral("4%1").arg(++numero, 14, 10, QLatin1Char('0'));
        // A payer that is not a donation keeps the empty date in its key.
        db().execute(QStringLiteral("INSERT INTO [%1] ([casilla], [tip_doc_ret], [num_doc_ret], [des_razon], "
                                    "[mto_total], [fec_donacion]) VALUES ('107', ?, ?, ?, '9999999999.99', "
                                    "'1899-01-01')")
                         .arg(kCabecera),
                     {codigo, documento, razon});
    }
    for (const int tipoCp : {kRecibo, kNotaCredito})
        db().execute(
            QStringLiteral("INSERT INTO [%1] ([casilla], [tip_doc_ret], [num_doc_ret], [per_tri], [tip_cp], "
                           "[num_serie_cp], [num_cp], [fec_emision_cp], [mto_imp_cp]) VALUES ('107', "
                           "?, ?, '200912', ?, 'E001', '99999999', '2010-03-22', '9999999999.99')")
                .arg(kComprobantes),
            {kRuc, widest, tipoCp});

    Boxes boxes;
    details::ListContext context{.database = &db(),
                                 .boxes = &boxes,
                                 .casilla = QStringLiteral("107"),
                                 .ruc = demo.ruc,
                                 .periodo = QStringLiteral("2009"),
                                 .today = [] { return QDate(2010, 3, 22); }};
    const auto payers = [widest](QDialog& window) {
        expectColumnsWhole(window, "Grid_Dividendos");
        // The widest payer's vouchers, opened as the user opens them.
        auto* grid = window.findChild<ui::TableGrid*>(QStringLiteral("Grid_Dividendos"));
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->text(r, 0) == widest)
                grid->setCurrentRow(r);
        window.findChild<QPushButton*>(QStringLiteral("CmdDividendos(1)"))->click();
        return 0;
    };
    const auto vouchers = [](QDialog& window) {
        auto* grid = window.findChild<ui::TableGrid*>(QStringLiteral("gridRet"));
        EXPECT_EQ(grid->rowCount(), 2) << "the widest payer's receipt and credit note";
        expectColumnsWhole(window, "gridRet");
        return 0;
    };
    inEachFont([&] { abreFrmRet(context); }, {payers, vouchers});
}

} // namespace
