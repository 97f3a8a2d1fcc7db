/*
 * Tests custom_import::aplicaTotales. Each test fills a TotalesParte through the fixture, applies
 * it to a return engine, then reads box texts and the rows of TMP_F7718DIFCAS. Amounts are rounded
 * to whole units and added to what a box held, shown with thousands separators, and some are shown
 * in parentheses. Box 107 is instead rebuilt from the 107 headers in TMP_F7718RETCAB. Applying
 * twice replaces a recorded amount rather than adding a second record.
 */
#include "import/apply_totals.h"
#include "tests/import/import_fixture.h"

#include <gtest/gtest.h>

namespace {

using returnform::Control;
using returnform::OptionGroup;

class ApplyTotals : public ::testing::Test {
protected:
    void SetUp() override { engine_ = importtest::engineFor(env_.database()); }
    // Gives each of parts 1 to 14 the box partBox picks for the income type chosen at call time,
    // so a test that changes optTipoRenta must do it before calling; only part n gets an amount.
    void part(int n, const char* amount) {
        for (int k = 1; k <= 14; ++k)
            totales_.box[static_cast<std::size_t>(k)] =
                custom_import::partBox(k, custom_import::IncomeChoice::fromOption(
                                              engine_->controls().chosen(OptionGroup::optTipoRenta)));
        totales_.amount[static_cast<std::size_t>(n)] = QString::fromLatin1(amount);
    }
    void apply() { custom_import::aplicaTotales(*engine_, env_.database(), totales_); }
    std::string box(int n) const { return engine_->boxes().text(n).toStdString(); }
    QVariant imported(const char* box) {
        return env_.value("SELECT [Mto_importa] FROM [TMP_F7718DIFCAS] WHERE [Casilla] = ?",
                          {QString::fromLatin1(box)});
    }
    void header107(const char* number, const char* total) {
        env_.database().execute("INSERT INTO [TMP_F7718RETCAB] ([casilla], [tip_doc_ret], [num_doc_ret], "
                                "[fec_donacion], [des_razon], [mto_total], [ind_importa]) "
                                "VALUES ('107', 6, ?, '1899-01-01', 'X', ?, '1')",
                                {QString::fromLatin1(number), QString::fromLatin1(total)});
    }

    importtest::ImportDatabase env_;
    std::unique_ptr<returnform::ReturnEngine> engine_;
    custom_import::TotalesParte totales_;
};

TEST_F(ApplyTotals, NothingImportedOnlyRecomputesBox107) {
    engine_->loadText(108, QStringLiteral("1,000"));
    engine_->loadText(107, QStringLiteral("5"));
    apply();
    // Box 107 is rebuilt, not added to: its loaded "5" gives way to an empty text when no header
    // exists, and no record is written.
    EXPECT_EQ(box(107), "");
    EXPECT_EQ(box(108), "1,000");
    EXPECT_EQ(env_.count("TMP_F7718DIFCAS"), 0);
    header107("A", "1500.50");
    header107("B", "-200");
    apply();
    // 1500.50 - 200 = 1300.50, rounded half up to "1,301".
    EXPECT_EQ(box(107), "1,301");
    header107("C", "-5000");
    apply();
    // 1300.50 - 5000 = -3699.50; a negative total shows as "0".
    EXPECT_EQ(box(107), "0");
}

TEST_F(ApplyTotals, AnAmountAddedToWhatTheBoxHeld) {
    engine_->loadText(108, QStringLiteral("1,000"));
    part(4, "250.40");
    apply();
    // 1,000 + 250.40 = 1,250.40, shown as "1,250"; the record keeps only the rounded amount added,
    // "250".
    EXPECT_EQ(box(108), "1,250");
    EXPECT_EQ(imported("108").toString(), "250");
}

TEST_F(ApplyTotals, CreditBoxesShowInParentheses) {
    part(8, "30");
    part(6, "1234.5");
    apply();
    EXPECT_EQ(box(127), "(30)");
    // 1234.5 rounds up to 1,235; the parentheses appear only on the box, not in the recorded
    // "1235".
    EXPECT_EQ(box(522), "(1,235)");
    EXPECT_EQ(imported("522").toString(), "1235");
}

TEST_F(ApplyTotals, Part1GivesTaxableIncomeAndTaxAndOpensCoOwnership) {
    engine_->controls().setEnabled(Control::fraCondominios, false);
    part(1, "3000");
    // Index 15 lies past the parts that part() fills; here its amount reaches box 133.
    totales_.amount[15] = QStringLiteral("150");
    apply();
    EXPECT_EQ(box(100), "3,000");
    EXPECT_EQ(box(133), "(150)");
    EXPECT_EQ(imported("100").toString(), "3000");
    EXPECT_EQ(imported("133").toString(), "150");
    EXPECT_TRUE(engine_->controls().enabled(Control::fraCondominios));
    EXPECT_TRUE(engine_->controls().option(OptionGroup::optCondomino).enabled[0]);
}

TEST_F(ApplyTotals, SingleAmounts) {
    part(14, "0.4");
    part(13, "1234.5");
    apply();
    // 0.4 rounds to 0: the box stays empty, yet a record of "0" is written.
    EXPECT_EQ(box(167), "");
    EXPECT_EQ(imported("167").toString(), "0");
    EXPECT_EQ(box(152), "1,235");
    part(13, "123456789012");
    apply();
    // A twelve-digit amount is shown as written, with no separators.
    EXPECT_EQ(box(152), "123456789012");
}

TEST_F(ApplyTotals, Part13WithWorkIncomeEmptiesBox152) {
    // Chosen before part(), so partBox maps part 13 to box 169 and not 152, and box 152's "9" is
    // emptied.
    engine_->controls().setChosen(OptionGroup::optTipoRenta, 2);
    engine_->loadText(152, QStringLiteral("9"));
    part(13, "100");
    apply();
    EXPECT_EQ(box(169), "100");
    EXPECT_EQ(box(152), "");
    EXPECT_EQ(imported("169").toString(), "100");
}

TEST_F(ApplyTotals, ARecordedAmountIsReplaced) {
    part(4, "10");
    apply();
    part(4, "20");
    apply();
    // The second apply leaves one record for box 108, holding the newer amount.
    EXPECT_EQ(env_.count("TMP_F7718DIFCAS"), 1);
    EXPECT_EQ(imported("108").toString(), "20");
}

} // namespace
