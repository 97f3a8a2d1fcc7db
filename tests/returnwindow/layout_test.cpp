// The return form as a user reads it: every box at the right end of the row its caption names,
// the determination in two columns, nothing lying over anything else, the answers clickable.
#include "platform/ui/bound_grid.h"
#include "platform/ui/option_group.h"
#include "platform/ui/tab_control.h"
#include "tests/returnwindow/window_fixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>

namespace returnform::window {
namespace {

using testing::Frm7714Test;

// Where each page of the catalogue is shown: the tab of tab7736, the tab of SSTab3 inside its
// last tab, and the view of the debt scroll bar.
struct Where {
    int tab;
    int inner = -1;
    int view = 1;
};
Where whereIs(Page page) {
    switch (page) {
    case Page::Identificacion:
        return {0};
    case Page::Capital:
        return {1};
    case Page::Trabajo:
        return {2};
    case Page::Deuda1:
    case Page::Deuda2:
        return {3, -1, 1};
    case Page::Deuda3:
        return {3, -1, 2};
    case Page::DatosContri:
        return {4, 0};
    case Page::OtrosIngresos:
        return {4, 1};
    case Page::Alquileres:
        return {4, 2};
    case Page::Fideicomiso:
        return {4, 3};
    case Page::Dividendos:
        return {4, 4};
    }
    return {0};
}

QRect rectIn(const QWidget& w, const QWidget& root) {
    return {w.mapTo(&root, QPoint(0, 0)), w.size()};
}

class LayoutTest : public Frm7714Test {
protected:
    void SetUp() override {
        Frm7714Test::SetUp();
        form().resize(1260, 980);
        // Every income type: both columns and both income tabs open.
        chooseDeclarant();
        form().option(OptionGroup::OptRectifica).choose(0);
        form().option(OptionGroup::optTipoRenta).choose(3);
        form().option(OptionGroup::optSom).choose(0);
    }

    // Shows the page as a user reaches it.
    void reach(const Where& where) {
        // Leaving the identification checks it; its answers are complete.
        form().tab7736().setCurrentIndex(where.tab);
        ASSERT_EQ(form().tab7736().currentIndex(), where.tab) << lastMessage().toStdString();
        if (where.inner >= 0)
            form().SSTab3().setCurrentIndex(where.inner);
        if (where.tab == 3)
            child<QScrollBar>("hsDeuda")->setValue(where.view);
        QApplication::processEvents();
    }

    // The widgets a user sees on the page shown: every visible one but the parts of a grid, a
    // combo or a scroll area.
    std::vector<QWidget*> controlsShown(QWidget& root) {
        std::vector<QWidget*> out;
        for (QWidget* w : root.findChildren<QWidget*>()) {
            if (!w->isVisible())
                continue;
            bool part = false;
            for (QWidget* up = w->parentWidget(); up && up != &root; up = up->parentWidget())
                part = part || qobject_cast<QAbstractScrollArea*>(up) || qobject_cast<QComboBox*>(up);
            if (!part)
                out.push_back(w);
        }
        return out;
    }
};

// The content of the page shown: the scroll area's widget of the current tab.
QWidget& pageShown(QTabWidget& tabs) {
    auto* scroll = qobject_cast<QScrollArea*>(tabs.currentWidget());
    return scroll ? *scroll->widget() : *tabs.currentWidget();
}

TEST_F(LayoutTest, EveryCaptionStandsBesideItsBox) {
    for (const BoxInfo& info : boxCatalogue()) {
        if (!info.caption && !info.labelName)
            continue;
        reach(whereIs(info.page));
        const ui::TextBox& box = form().TxtValor(info.number);
        ASSERT_TRUE(box.isVisible()) << info.number;
        const QRect boxRect = rectIn(box, form());
        const QString caption =
            info.caption ? QString::fromUtf8(info.caption) : child<QLabel>(info.labelName)->text();
        EXPECT_FALSE(caption.isEmpty()) << info.number;
        const QLabel* found = nullptr;
        for (const QLabel* label : form().findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text() != caption)
                continue;
            const QRect r = rectIn(*label, form());
            // Left of the box, on its row.
            if (r.right() < boxRect.left() && r.top() <= boxRect.center().y() &&
                r.bottom() >= boxRect.center().y())
                found = label;
        }
        EXPECT_NE(found, nullptr) << info.number << " " << caption.toStdString();

        // The box number in a small bold label just left of the box.
        const auto* number = child<QLabel>(
            QStringLiteral("lblCas%1").arg(info.number, 3, 10, QLatin1Char('0')).toLatin1().constData());
        ASSERT_NE(number, nullptr);
        EXPECT_TRUE(number->font().bold());
        const QRect n = rectIn(*number, form());
        EXPECT_LT(n.right(), boxRect.left()) << info.number;
        EXPECT_LT(boxRect.left() - n.right(), 40) << info.number;
        EXPECT_TRUE(n.top() <= boxRect.center().y() && n.bottom() >= boxRect.center().y()) << info.number;
    }
}

// The amount boxes of a page end at one right edge; the determination's columns each at theirs.
TEST_F(LayoutTest, AmountBoxesStandAtTheRightEndOfTheirRows) {
    std::map<std::pair<Page, Column>, int> rightEdge;
    for (const BoxInfo& info : boxCatalogue()) {
        if (info.hidden || info.section != Section::Rows || info.format == Format::Name)
            continue;
        reach(whereIs(info.page));
        const int right = rectIn(form().TxtValor(info.number), form()).right();
        const Page page = info.page == Page::Deuda2 || info.page == Page::Deuda3 ? Page::Deuda1 : info.page;
        const auto [it, first] = rightEdge.emplace(std::pair{page, info.column}, right);
        EXPECT_EQ(it->second, right) << info.number;
    }
    EXPECT_LT(rightEdge.at({Page::Deuda1, Column::Capital}), rightEdge.at({Page::Deuda1, Column::Trabajo}));
}

TEST_F(LayoutTest, NoTwoControlsOfAPageOverlap) {
    // The order number of a sent return shown as well.
    engine().controls().setVisible(Control::frmOrden, true);
    engine().controls().setVisible(Control::txtOrden, true);
    const std::vector<Where> pages = {{0},    {1},    {2},    {3, -1, 1}, {3, -1, 2},
                                      {4, 0}, {4, 1}, {4, 2}, {4, 3},     {4, 4}};
    for (const Where& where : pages) {
        reach(where);
        QTabWidget& tabs = where.inner >= 0 ? static_cast<QTabWidget&>(form().SSTab3()) : form().tab7736();
        QWidget& root = pageShown(tabs);
        const std::vector<QWidget*> shown = controlsShown(root);
        EXPECT_GT(shown.size(), 3U) << where.tab << "/" << where.inner;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                QWidget* a = shown[i];
                QWidget* b = shown[j];
                if (a->isAncestorOf(b) || b->isAncestorOf(a))
                    continue;
                EXPECT_FALSE(rectIn(*a, root).intersects(rectIn(*b, root)))
                    << "page " << where.tab << "/" << where.inner << "/" << where.view << ": "
                    << a->metaObject()->className() << " " << a->objectName().toStdString() << " '"
                    << (qobject_cast<QLabel*>(a) ? qobject_cast<QLabel*>(a)->text().toStdString() : "")
                    << "' over " << b->metaObject()->className() << " " << b->objectName().toStdString();
            }
        }
    }
}

// A click at the centre of an answer reaches it: nothing lies over it.
TEST_F(LayoutTest, RentAndCoOwnerAnswersTakeAMouseClick) {
    reach({4, 2});
    // The co-ownership question opens once there is capital income.
    engine().controls().setEnabled(Control::fraCondominios, true);
    engine().controls().setOptionEnabled(OptionGroup::optCondomino, 0, true);
    engine().controls().setOptionEnabled(OptionGroup::optCondomino, 1, true);
    QApplication::processEvents();
    const std::tuple<OptionGroup, int, const char*> answers[] = {
        {OptionGroup::optInmueble, 1, "optInmueble1"},
        {OptionGroup::optInmueble, 2, "optInmueble2"},
        {OptionGroup::optCondomino, 1, "optCondomino1"},
        {OptionGroup::optCondomino, 0, "optCondomino0"}};
    for (const auto& [group, index, name] : answers) {
        auto* option = child<QRadioButton>(name);
        ASSERT_TRUE(option->isVisible() && option->isEnabled()) << name;
        const QPoint centre = option->mapTo(&form(), option->rect().center());
        QWidget* under = form().childAt(centre);
        ASSERT_EQ(under, option) << name << " lies under "
                                 << (under ? under->objectName().toStdString() : std::string("nothing"));
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(&form(), centre));
        EXPECT_TRUE(engine().controls().isChosen(group, index)) << name;
    }
    // "Si" to the rent opens its rows; "Si" to the co-ownership its buttons.
    form().option(OptionGroup::optInmueble).choose(1);
    EXPECT_TRUE(form().TxtValor(212).isEnabled());
}

TEST_F(LayoutTest, FramesCarryTheirCaptions) {
    const std::pair<const char*, const char*> frames[] = {
        {"fraRectifica", "Rectificatoria"},
        {"fraTipoRenta", "Tipos de Renta"},
        {"Frame5", "Archivo personalizado"},
        {"fraTipo", "Tipo de declaración"},
        {"fraAmazonia", "Inversión en la Amazonía"},
        {"FraLegal", "Datos del Contribuyente / Representante Legal"},
        {"fraInmueble", "Pago de alquiler de bienes"},
        {"fraCondominios", "Condóminos y/o Sociedad Conyugal"},
        {"fraFideicomiso", "Inversión Fideicomiso"},
        {"fraDividendos", "Infomación de Dividendos Percibidos"},
    };
    for (const auto& [name, caption] : frames)
        EXPECT_EQ(child<QGroupBox>(name)->title(), QString::fromUtf8(caption)) << name;
    // The Amazon-region frame stays hidden with its boxes.
    reach({2});
    EXPECT_FALSE(child<QGroupBox>("fraAmazonia")->isVisible());
}

// The dividend, trust and co-owner grids show their headings whole.
TEST_F(LayoutTest, GridHeadingsReadWhole) {
    for (ui::BoundGrid* grid : {&form().Grid_Dividendos(), &form().TDBGrid1(), &form().dbGridCon()}) {
        const QAbstractItemModel& model = grid->rows();
        const QFontMetrics metrics(grid->horizontalHeader()->font());
        for (int c = 0; c < model.columnCount(); ++c) {
            if (grid->isColumnHidden(c))
                continue;
            const QString heading = model.headerData(c, Qt::Horizontal).toString();
            EXPECT_GE(grid->columnWidth(c), metrics.horizontalAdvance(heading))
                << grid->objectName().toStdString() << ": " << heading.toStdString();
        }
    }
}

// The hidden boxes are never shown; the debt frames follow the scroll bar; box 167 stands in the
// column of the declared income type.
TEST_F(LayoutTest, HiddenBoxesDebtViewsAndBox167) {
    for (const Where& where : {Where{2}, Where{3, -1, 1}, Where{3, -1, 2}, Where{4, 2}, Where{4, 4}}) {
        reach(where);
        for (const BoxInfo& info : boxCatalogue()) {
            if (info.hidden || info.section == Section::Amazonia) {
                EXPECT_FALSE(form().TxtValor(info.number).isVisible()) << info.number;
            }
        }
    }
    reach({3, -1, 1});
    EXPECT_TRUE(form().control(Control::fraDeuda1)->isVisible());
    EXPECT_TRUE(form().control(Control::fraDeuda2)->isVisible());
    EXPECT_FALSE(form().control(Control::fraDeuda3)->isVisible());
    EXPECT_TRUE(form().TxtValor(120).isVisible());
    const auto leftOf = [this](int n) { return rectIn(form().TxtValor(n), form()).left(); };
    EXPECT_EQ(leftOf(167), leftOf(153));
    reach({3, -1, 2});
    EXPECT_FALSE(form().control(Control::fraDeuda1)->isVisible());
    EXPECT_TRUE(form().control(Control::fraDeuda3)->isVisible());
    EXPECT_TRUE(form().TxtValor(168).isVisible());

    // Work income only: 167 moves to the work column.
    reopen();
    chooseDeclarant();
    form().option(OptionGroup::OptRectifica).choose(0);
    form().option(OptionGroup::optTipoRenta).choose(2);
    form().option(OptionGroup::optSom).choose(0);
    reach({3, -1, 1});
    EXPECT_EQ(leftOf(167), leftOf(120));
}

} // namespace
} // namespace returnform::window
