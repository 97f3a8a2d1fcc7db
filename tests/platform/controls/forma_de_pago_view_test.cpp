/*
 * Checks FormaDePagoView, the payment form, against the FormaDePagoZEP state it is built on.
 * Clicks and typing in the view write the state, and writes to the state redraw the view. The view
 * gets the state and a list of bank codes with labels, and its bank combo holds a none entry
 * before them.
 */
#include "platform/controls/forma_de_pago_view.h"
#include "platform/ui/test_application.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace controls {
namespace {

class FormaDePagoViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { application_ = std::make_unique<ui::TestApplication>(); }
    static void TearDownTestSuite() { application_.reset(); }

    // Declared before view_, the state is built first and destroyed last, so it outlives the view
    // built on it.
    FormaDePagoZEP state_;
    std::unique_ptr<FormaDePagoView> view_ = std::make_unique<FormaDePagoView>(
        state_, std::vector<BancoItem>{{"02", "02 - PRIMERO"}, {"11", "11 - ONCE"}});

private:
    static inline std::unique_ptr<ui::TestApplication> application_;
};

TEST_F(FormaDePagoViewTest, WhatTheUserChoosesGoesIntoTheState) {
    // XX is what the state holds for no choice, the same value written back below by clicking a
    // chosen button again or picking the combo's first entry.
    state_.setFormapago(QStringLiteral("XX"));
    EXPECT_FALSE(view_->banco()->isEnabled()); // no cheque, no bank

    view_->cheque()->click();
    EXPECT_EQ(state_.formapago(), "C");
    EXPECT_TRUE(view_->banco()->isEnabled());
    // Index 0 is the none entry, so index 2 is the second bank, code 11.
    view_->banco()->setCurrentIndex(2);
    EXPECT_EQ(state_.banco(), "11");
    QTest::keyClicks(view_->numcheque(), QStringLiteral("000123"));
    EXPECT_EQ(state_.numcheque(), "000123");

    view_->efectivo()->click();
    EXPECT_EQ(state_.formapago(), "E");
    EXPECT_FALSE(view_->cheque()->isChecked());
    view_->efectivo()->click(); // chosen again: nothing chosen
    EXPECT_EQ(state_.formapago(), "XX");

    view_->cheque()->click();
    view_->banco()->setCurrentIndex(0);
    EXPECT_EQ(state_.banco(), "XX");
}

TEST_F(FormaDePagoViewTest, ChangesOfTheStateShow) {
    // What a load of a saved cheque payment writes.
    state_.setImporte(QStringLiteral("1,250"));
    state_.setBanco(QStringLiteral("02"));
    state_.setNumcheque(QStringLiteral("998877"));
    state_.setFormapago(QStringLiteral("C"));
    EXPECT_TRUE(view_->cheque()->isChecked());
    EXPECT_EQ(view_->banco()->currentText(), "02 - PRIMERO");
    EXPECT_EQ(view_->numcheque()->text(), "998877");
    EXPECT_EQ(view_->importe()->text(), "1,250");

    // An unknown bank shows as none, without rewriting the stored code.
    state_.setBanco(QStringLiteral("77"));
    EXPECT_EQ(view_->banco()->currentIndex(), 0);
    EXPECT_EQ(state_.banco(), "77");

    // The read-only view of a sent return.
    state_.setHabilitado(QStringLiteral("False"));
    EXPECT_FALSE(view_->isEnabled());
}

TEST_F(FormaDePagoViewTest, TheStateOutlivesTheWindow) {
    // The view goes first, so the later write reaches a state whose window no longer exists.
    view_.reset();
    state_.setFormapago(QStringLiteral("E")); // heard by no window any more
    EXPECT_EQ(state_.formapago(), "E");
}

} // namespace
} // namespace controls
