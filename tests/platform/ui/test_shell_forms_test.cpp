/*
 * Checks how TestShell handles runModal. Queued handlers take forms in the order they are shown,
 * nested forms included, and each form is recorded by object name, title and class name. A form
 * beyond the queue goes to the fallback if one is set and is otherwise rejected. The shell shows
 * each form before handing it over, so a handler sees it visible, and the form is hidden again
 * once runModal returns.
 */
#include "platform/ui/shell.h"
#include "platform/ui/test_shell.h"
#include "tests/platform/ui/widget_fixture.h"

#include <QDialog>

namespace ui {
namespace {

class TestShellFormsTest : public testing_support::WidgetTest {};

TEST_F(TestShellFormsTest, NestedFormsTakeTheQueuedHandlersInOrder) {
    TestShell test;
    ScopedShell install(test);
    QDialog outer;
    outer.setObjectName("frmRet");
    outer.setWindowTitle("Casilla 107");
    QDialog inner(&outer);
    inner.setObjectName("frmRetCab");

    bool innerSawOuterShown = false;
    // The outer handler runs the inner form itself, so the second queued handler is taken while
    // the outer form is still shown.
    test.queueForm([&](QDialog& form) {
        EXPECT_EQ(&form, &outer);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(shell().runModal(inner), QDialog::Accepted);
        form.done(QDialog::Accepted);
        return form.result();
    });
    test.queueForm([&](QDialog& form) {
        EXPECT_EQ(&form, &inner);
        innerSawOuterShown = outer.isVisible();
        form.accept();
        return form.result();
    });

    EXPECT_EQ(shell().runModal(outer), QDialog::Accepted);
    EXPECT_TRUE(innerSawOuterShown);
    EXPECT_EQ(test.pendingForms(), 0U);
    ASSERT_EQ(test.forms().size(), 2U);
    EXPECT_EQ(test.forms()[0].objectName, "frmRet");
    EXPECT_EQ(test.forms()[0].title, "Casilla 107");
    EXPECT_EQ(test.forms()[0].className, "QDialog");
    EXPECT_EQ(test.forms()[1].objectName, "frmRetCab");
}

TEST_F(TestShellFormsTest, FormsBeyondTheQueueGoToTheFallbackElseAreRejected) {
    TestShell test;
    QDialog form;
    form.setResult(QDialog::Accepted); // a result left from an earlier showing must not leak through

    // With no handler and no fallback the result is Rejected, even though the dialog held Accepted
    // beforehand.
    EXPECT_EQ(test.runModal(form), QDialog::Rejected);
    EXPECT_FALSE(form.isVisible());

    int fallbackCalls = 0;
    test.setFormFallback([&](QDialog& shown) {
        ++fallbackCalls;
        // The stored result has been reset to 0 before the fallback sees the form.
        EXPECT_EQ(shown.result(), 0);
        return 5; // left open on purpose: the shell closes it
    });
    EXPECT_EQ(test.runModal(form), 5);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(fallbackCalls, 1);
    EXPECT_EQ(test.forms().size(), 2U);
}

} // namespace
} // namespace ui
