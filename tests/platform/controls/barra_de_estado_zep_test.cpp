/*
 * Checks the status bar widget BarradeEstadoZEP through its declared Qt properties, written by
 * name as the rest of the program writes them, and reads back what each labelled section shows.
 * Each test gets a fresh bar, while one test application serves the whole suite. Sections are
 * found as child labels by object name.
 */
#include "platform/controls/barra_de_estado_zep.h"
#include "platform/ui/test_application.h"

#include <QLabel>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace controls {
namespace {

class BarradeEstadoZEPTest : public ::testing::Test {
protected:
    // SetUpTestSuite runs before any fixture object is constructed, so the application exists
    // before bar_ is built; TearDownTestSuite runs only after the last bar is destroyed.
    static void SetUpTestSuite() { application_ = std::make_unique<ui::TestApplication>(); }
    static void TearDownTestSuite() { application_.reset(); }

    // A missing label gives a marker naming the section instead of dereferencing null, so the
    // failing comparison shows which section is absent.
    QString shown(const char* name) const {
        const auto* label = bar_.findChild<QLabel*>(name);
        return label != nullptr ? label->text() : QStringLiteral("<no section %1>").arg(name);
    }

    BarradeEstadoZEP bar_;

private:
    static inline std::unique_ptr<ui::TestApplication> application_;
};

TEST_F(BarradeEstadoZEPTest, PropertiesSetByNameShowInTheirSections) {
    // What the main window's load and a register's row choice set, by name as the program does.
    const struct {
        const char* property;
        QVariant value;
        QString shownText;
    } writes[] = {
        {"numdoc", QStringLiteral("20100066603"), QStringLiteral("20100066603")},
        {"razonsocial", QStringLiteral("CÍA. <AÑOS> & HIJOS S.A."),
         QStringLiteral("CÍA. <AÑOS> & HIJOS S.A.")},
        {"formulario", QStringLiteral("7724"), QStringLiteral("7724")},
        {"periodo_ejercicio", QStringLiteral("2009"), QStringLiteral("2009")},
    };
    for (const auto& w : writes) {
        // setProperty returns true only for a property the class declares; an undeclared name
        // would become a dynamic property and no section would change.
        EXPECT_TRUE(bar_.setProperty(w.property, w.value)) << w.property << " is not a declared property";
        EXPECT_EQ(bar_.property(w.property), w.value) << w.property;
        EXPECT_EQ(shown(w.property), w.shownText) << w.property;
    }

    EXPECT_TRUE(bar_.setProperty("numdoc", QString()));
    EXPECT_EQ(shown("numdoc"), QString());
    EXPECT_EQ(shown("razonsocial"), QStringLiteral("CÍA. <AÑOS> & HIJOS S.A."))
        << "other sections keep theirs";
}

TEST_F(BarradeEstadoZEPTest, EsrucIsA16BitIntegerThatNamesTheDocumentSection) {
    EXPECT_EQ(bar_.property("esruc").metaType().id(), QMetaType::Short);
    EXPECT_EQ(shown("numdocCaption"), QStringLiteral("RUC:"));
    EXPECT_TRUE(bar_.setProperty("esruc", 0));
    EXPECT_EQ(bar_.esruc(), 0);
    EXPECT_EQ(shown("numdocCaption"), QStringLiteral("Documento:"));
    EXPECT_TRUE(bar_.setProperty("esruc", 1));
    EXPECT_EQ(bar_.esruc(), 1);
    EXPECT_EQ(shown("numdocCaption"), QStringLiteral("RUC:"));
}

TEST_F(BarradeEstadoZEPTest, SemanaShowsOnlyWhenItHoldsAValue) {
    // A widget that was never shown reports isVisible false for every child, so without show() the
    // hidden check below would prove nothing.
    bar_.show();
    const auto* section = bar_.findChild<QLabel*>("semana")->parentWidget();
    EXPECT_TRUE(bar_.semana().isEmpty());
    EXPECT_FALSE(section->isVisible());
    EXPECT_TRUE(bar_.setProperty("semana", QStringLiteral("00")));
    EXPECT_TRUE(section->isVisible());
    EXPECT_EQ(shown("semana"), QStringLiteral("00"));
}

TEST_F(BarradeEstadoZEPTest, IsThreeHundredSixtyTwipsHighAndNotifiesOnlyRealChanges) {
    // At 15 twips to a pixel, 360 twips make 24 pixels, held as both minimum and maximum height.
    EXPECT_EQ(bar_.minimumHeight(), 24);
    EXPECT_EQ(bar_.maximumHeight(), 24);
    QSignalSpy changes(&bar_, &BarradeEstadoZEP::valuesChanged);
    bar_.setProperty("formulario", QStringLiteral("7724"));
    bar_.setProperty("formulario", QStringLiteral("7724"));
    EXPECT_EQ(changes.count(), 1);
}

} // namespace
} // namespace controls
