// The return form on a screen of 1024 x 768 as the program opens it: built, filled, sized and
// shown by the program's own path, under the program's application (its style and font).
#include "platform/ui/combo_box.h"
#include "platform/ui/option_group.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/test_application.h"
#include "tests/returnwindow/window_fixture.h"
#include "tests/support/program_fonts.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <functional>

namespace returnform::window {
namespace {

// The screen these tests run on (tests/support/screen_1024x768.json, which ctest hands the
// offscreen platform).
constexpr QSize kScreen(1024, 768);
// The title bar a window manager puts over a window.
constexpr int kTitleBar = 30;

// Where a page is shown: the tab of tab7736, the tab of SSTab3 inside its last tab, the view of
// the debt scroll bar.
struct Where {
    int tab;
    int inner = -1;
    int view = 1;
};
const Where kPages[] = {{0}, {1}, {2}, {3, -1, 1}, {3, -1, 2}, {4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}};

// The form as "&Nueva" opens it, in each of the windows' fonts the machine has: `check` gets it
// while it is open, every income type chosen (the most rows a page can have).
class SmallScreenTest : public testing::Frm7714Test {
protected:
    static void SetUpTestSuite() {
        application_ = std::make_unique<ui::TestApplication>();
        Frm7714Test::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        Frm7714Test::TearDownTestSuite();
        application_.reset();
    }

    void SetUp() override {
        ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry().size(), kScreen)
            << "run under QT_QPA_PLATFORM=offscreen:configfile=tests/support/screen_1024x768.json";
        Frm7714Test::SetUp();
        // Only the form the program opens stays open.
        form_.reset();
        engine_.reset();
    }

    void inEachFont(const std::function<void(Frm7714&)>& check) {
        testkit::inEachProgramFont([&] {
            shell().queueForm([&check](QDialog& dialog) {
                auto& opened = dynamic_cast<Frm7714&>(dialog);
                auto* declarants = qobject_cast<ui::ComboBox*>(opened.control(Control::CmbRuc));
                for (int i = 0; i < declarants->ListCount(); ++i)
                    if (declarants->List(i).startsWith(testing::kRuc))
                        declarants->setListIndex(i);
                opened.option(OptionGroup::OptRectifica).choose(0);
                opened.option(OptionGroup::optTipoRenta).choose(3);
                opened.option(OptionGroup::optSom).choose(0);
                check(opened);
                return 0;
            });
            abreNueva(nullptr, installed_->session());
            EXPECT_EQ(shell().pendingForms(), 0U) << "the form did not open";
        });
    }

    // The page as a user reaches it.
    static void reach(Frm7714& opened, const Where& where) {
        // Leaving the identification checks it; its answers are complete.
        opened.tab7736().setCurrentIndex(where.tab);
        EXPECT_EQ(opened.tab7736().currentIndex(), where.tab);
        if (where.inner >= 0)
            opened.SSTab3().setCurrentIndex(where.inner);
        if (where.tab == 3)
            opened.findChild<QScrollBar*>(QStringLiteral("hsDeuda"))->setValue(where.view);
        QApplication::processEvents();
    }

    static inline std::unique_ptr<ui::TestApplication> application_;
};

// The form opens within the screen, with room for a title bar, and every page shows whole: no page
// scrolls, so no column or button of a row is cut.
TEST_F(SmallScreenTest, EveryPageShowsWhole) {
    inEachFont([](Frm7714& opened) {
        const QRect screen = opened.screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(opened.frameGeometry()))
            << opened.frameGeometry().width() << " x " << opened.frameGeometry().height();
        EXPECT_LE(opened.frameGeometry().height() + kTitleBar, screen.height());
        for (const Where& where : kPages) {
            reach(opened, where);
            QTabWidget& tabs =
                where.inner >= 0 ? static_cast<QTabWidget&>(opened.SSTab3()) : opened.tab7736();
            auto* scroll = qobject_cast<QScrollArea*>(tabs.currentWidget());
            ASSERT_NE(scroll, nullptr) << where.tab << "/" << where.inner;
            EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0)
                << "page " << where.tab << "/" << where.inner << " is " << scroll->widget()->width()
                << " wide in a view of " << scroll->viewport()->width();
            EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0)
                << "page " << where.tab << "/" << where.inner << " is " << scroll->widget()->height()
                << " high in a view of " << scroll->viewport()->height();
        }
    });
}

// Every tab of both strips reads whole, whichever tab is chosen: the strip does not scroll, and
// each tab holds its caption with its padding inside the form.
TEST_F(SmallScreenTest, EveryTabCaptionReadsWhole) {
    inEachFont([](Frm7714& opened) {
        for (const Where& where : kPages) {
            reach(opened, where);
            for (QTabWidget* tabs :
                 {static_cast<QTabWidget*>(&opened.tab7736()), static_cast<QTabWidget*>(&opened.SSTab3())}) {
                if (!tabs->isVisible())
                    continue;
                const QTabBar& bar = *tabs->tabBar();
                const QRect strip(tabs->mapTo(&opened, QPoint(0, 0)), tabs->size());
                for (const QToolButton* arrow : bar.findChildren<QToolButton*>())
                    EXPECT_FALSE(arrow->isVisible()) << tabs->objectName().toStdString() << " scrolls";
                const int padding = bar.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &bar);
                for (int i = 0; i < bar.count(); ++i) {
                    QString caption = bar.tabText(i);
                    caption.remove(QLatin1Char('&'));
                    const QRect tab(bar.mapTo(&opened, bar.tabRect(i).topLeft()), bar.tabRect(i).size());
                    EXPECT_TRUE(bar.rect().contains(bar.tabRect(i)) && strip.contains(tab))
                        << caption.toStdString() << " with tab " << where.tab << "/" << where.inner
                        << " chosen: at " << tab.left() << ".." << tab.right() << " of a strip to "
                        << strip.right();
                    EXPECT_GE(tab.width(), bar.fontMetrics().horizontalAdvance(caption) + padding)
                        << caption.toStdString();
                }
            }
        }
    });
}

} // namespace
} // namespace returnform::window
