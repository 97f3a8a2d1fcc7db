/*
 * Tests TextBox, a text field whose user input passes through hooks. A key press filter maps each
 * typed character or cancels it by returning 0. A key down filter can cancel a key's own action. A
 * maximum length binds typing and pasting but not setText, a locked mode refuses typing, and
 * chosen paste gestures can be refused. The change, gotFocus, lostFocus and doubleClick signals
 * are checked for exactly when they fire. Later fixtures cover Enter moving the focus on and the
 * context menu paste, and cValidacion filters are chained as a form would chain them.
 */
#include "platform/ui/form_dialog.h"
#include "platform/ui/text_box.h"
#include "platform/validation/validacion.h"
#include "tests/platform/ui/key_input.h"
#include "tests/platform/ui/widget_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>
#include <utility>
#include <vector>

namespace ui {
namespace {

using testing_support::press;
using testing_support::type;

class TextBoxTest : public testing_support::WidgetTest {};

// Typing and Ctrl+V stop at 5 characters, and a paste is cut to the room left: "abcdef" after "12"
// keeps 3 characters. setText may write past the limit, and then typing adds nothing.
TEST_F(TextBoxTest, MaximumLengthLimitsWhatIsTypedOrPastedButNeverWhatCodeWrites) {
    struct Case {
        const char* name;
        const char* before; // written by code
        const char* typed;
        const char* pasted; // through Ctrl+V after the typing
        const char* after;
    };
    const Case cases[] = {
        {"typing stops at the limit", "", "1234567", "", "12345"},
        {"code writes past the limit", "1234567", "", "", "1234567"},
        {"nothing typed onto a longer text", "1234567", "8", "", "1234567"},
        {"paste cut to the room left", "12", "", "abcdef", "12abc"},
        {"paste into a full box", "12345", "", "abc", "12345"},
    };
    for (const Case& c : cases) {
        TextBox box;
        box.setMaxLength(5);
        box.setText(QString::fromUtf8(c.before));
        type(box, QString::fromUtf8(c.typed));
        QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        // Ctrl+V is pressed only when the case has clipboard text, so the other cases test typing
        // alone.
        if (*c.pasted != '\0')
            press(box, Qt::Key_V, {}, Qt::ControlModifier);
        EXPECT_EQ(box.text(), QString::fromUtf8(c.after)) << c.name;
    }
}

// An input method commit passes through the filter one character at a time, and the limit counts
// only what survives. 'x' is dropped, the capitals of á, é and í fill the 3 places, and ó is cut.
TEST_F(TextBoxTest, ComposedCharactersPassTheFilterAndTheLimit) {
    TextBox box;
    box.setMaxLength(3);
    box.setKeyPressFilter(
        [](char16_t key) -> char16_t { return key == u'x' ? 0 : QChar(key).toUpper().unicode(); });
    QInputMethodEvent composed(QString(), {});
    composed.setCommitString(QStringLiteral("áxéíó"));
    QApplication::sendEvent(&box, &composed);
    EXPECT_EQ(box.text(), QStringLiteral("ÁÉÍ"));
}

// Backspace still works on a text that setText made longer than the limit: 7 characters become 6.
TEST_F(TextBoxTest, BackspaceShortensATextLongerThanTheLimit) {
    TextBox box;
    box.setMaxLength(3);
    box.setText(QStringLiteral("(1,234)"));
    press(box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), QStringLiteral("(1,234"));
}

// Writing the same text and the second clear change nothing, so four texts are seen, one of them
// empty.
TEST_F(TextBoxTest, ChangeRunsForEveryRealChangeWhoeverMakesIt) {
    TextBox box;
    std::vector<QString> seen;
    QObject::connect(&box, &TextBox::change, [&] { seen.push_back(box.text()); });

    box.setText(QStringLiteral("100"));
    box.setText(QStringLiteral("100")); // the same text: no change
    type(box, QStringLiteral("5"));
    box.clear();
    box.clear();
    box.setText(QStringLiteral("7"));

    const std::vector<QString> expected{QStringLiteral("100"), QStringLiteral("1005"), QString(),
                                        QStringLiteral("7")};
    EXPECT_EQ(seen, expected);
}

// A 0 return cancels the character. The digits filter passes kKeyBackspace so that erasing still
// works, and an empty KeyPressFilter leaves typing alone.
TEST_F(TextBoxTest, KeyPressFilterReplacesOrCancelsTheTypedCharacter) {
    struct Case {
        const char* name;
        KeyPressFilter filter;
        const char* typed;
        const char* after;
    };
    const KeyPressFilter capitals = [](char16_t key) { return QChar(key).toUpper().unicode(); };
    const KeyPressFilter digits = [](char16_t key) -> char16_t {
        return (key >= u'0' && key <= u'9') || key == kKeyBackspace ? key : 0;
    };
    const KeyPressFilter cancelAll = [](char16_t) -> char16_t { return 0; };
    const Case cases[] = {
        {"letters to capitals", capitals, "pérez ñandú", "PÉREZ ÑANDÚ"},
        {"only digits kept", digits, "1a2-3", "123"},
        {"every key cancelled", cancelAll, "107", ""},
        {"no filter", {}, "ab1", "ab1"},
    };
    for (const Case& c : cases) {
        TextBox box;
        box.setKeyPressFilter(c.filter);
        type(box, QString::fromUtf8(c.typed));
        EXPECT_EQ(box.text(), QString::fromUtf8(c.after)) << c.name;
    }
}

// The capitals filter runs first and its result feeds the second filter. As the cases trace, the
// name chain keeps letters, spaces and apostrophes but not '|', and the document chain keeps only
// letters and digits.
TEST_F(TextBoxTest, NamesAndDocumentNumbersTakeCapitalsThroughTheFamilysFilters) {
    const validation::cValidacion v;
    const KeyPressFilter name = [&](char16_t key) {
        return v.FiltraTeclaTexto(v.FiltraTeclaMayuscula(key), true);
    };
    const KeyPressFilter document = [&](char16_t key) {
        return v.FiltraTeclaAlfanumerico(v.FiltraTeclaMayuscula(key), false, 0);
    };
    const struct {
        const char* name;
        const KeyPressFilter& filter;
        const char* typed;
        const char* after;
    } cases[] = {
        {"a name", name, "nuñez d'arcy", "NUÑEZ D'ARCY"},
        {"a name refuses the field separator", name, "a|b", "AB"},
        {"a document number", document, "ab-12 c", "AB12C"},
    };
    for (const auto& c : cases) {
        TextBox box;
        box.setMaxLength(30);
        box.setKeyPressFilter(c.filter);
        type(box, QString::fromUtf8(c.typed));
        EXPECT_EQ(box.text(), QString::fromUtf8(c.after)) << c.name;
    }
}

// A double click is reported once and leaves the text as it was.
TEST_F(TextBoxTest, DoubleClickIsReported) {
    TextBox box;
    box.setText(QStringLiteral("107"));
    int doubleClicks = 0;
    QObject::connect(&box, &TextBox::doubleClick, [&] { ++doubleClicks; });
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(2, 2), box.mapToGlobal(QPointF(2, 2)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &twice);
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(box.text(), QStringLiteral("107"));
}

// Backspace and Enter reach the filter as kKeyBackspace and kKeyEnter, and Left types nothing, so
// the filter never sees it. Refusing Backspace keeps "12", and Enter adds no character.
TEST_F(TextBoxTest, KeyPressFilterSeesBackspaceAndEnterAsTheirCharacterCodes) {
    TextBox box;
    box.setText(QStringLiteral("12"));
    std::vector<char16_t> seen;
    box.setKeyPressFilter([&](char16_t key) -> char16_t {
        seen.push_back(key);
        return key == kKeyBackspace ? 0 : key; // Backspace refused
    });
    press(box, Qt::Key_Backspace);
    press(box, Qt::Key_Return, QStringLiteral("\r"));
    press(box, Qt::Key_Left); // moves the cursor, types nothing
    EXPECT_EQ(seen, (std::vector<char16_t>{kKeyBackspace, kKeyEnter}));
    EXPECT_EQ(box.text(), QStringLiteral("12"));
}

// The key down filter sees each key first. Returning false cancels the key's action, such as
// Delete's erase at cursor 0, but a letter's character still goes through the key press path and
// is typed, giving "xabc".
TEST_F(TextBoxTest, KeyDownFilterCancelsTheKeysOwnActionButNotTheCharacterItTypes) {
    struct Case {
        const char* name;
        int key;
        const char* text;
        bool cancelled;
        const char* after;
    };
    const Case cases[] = {
        {"Delete kept", Qt::Key_Delete, "", false, "bc"},
        {"Delete cancelled", Qt::Key_Delete, "", true, "abc"},
        {"a letter still reaches the key press", Qt::Key_X, "x", true, "xabc"},
    };
    for (const Case& c : cases) {
        TextBox box;
        box.setText(QStringLiteral("abc"));
        box.setCursorPosition(0);
        int seenKey = 0;
        box.setKeyDownFilter([&](int key, Qt::KeyboardModifiers) {
            seenKey = key;
            return !c.cancelled;
        });
        press(box, c.key, QString::fromLatin1(c.text));
        EXPECT_EQ(seenKey, c.key) << c.name;
        EXPECT_EQ(box.text(), QString::fromLatin1(c.after)) << c.name;
    }
}

// A locked box still passes each typed key through the key press filter, two digits and Backspace
// making 3, but changes nothing. Unlike a disabled box, it keeps taking focus and stays enabled.
TEST_F(TextBoxTest, LockedBoxTakesTheFocusAndCodeButNoTyping) {
    TextBox box;
    box.setLocked(true);
    int keys = 0;
    box.setKeyPressFilter([&](char16_t key) {
        ++keys;
        return key;
    });
    type(box, QStringLiteral("12"));
    press(box, Qt::Key_Backspace);
    box.setText(QStringLiteral("34"));
    EXPECT_EQ(keys, 3);
    EXPECT_EQ(box.text(), QStringLiteral("34"));
    EXPECT_NE(box.focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(box.isEnabled());
}

TEST_F(TextBoxTest, SelStartAndSelLengthSelectAsTheFormsAsk) {
    TextBox box;
    box.setText(QStringLiteral("123456"));
    box.setSelStart(0);
    box.setSelLength(13); // more than the text: all of it
    EXPECT_EQ(box.selectedText(), QStringLiteral("123456"));
    EXPECT_EQ(box.selStart(), 0);
    EXPECT_EQ(box.selLength(), 6);
    box.setSelStart(2);
    EXPECT_EQ(box.selLength(), 0);
    EXPECT_EQ(box.selStart(), 2);
    box.setSelLength(2);
    EXPECT_EQ(box.selectedText(), QStringLiteral("34"));
}

// Focus changes tied to window activation, a box opening and closing, fire neither signal, while
// moves by Tab, mouse or another reason do.
TEST_F(TextBoxTest, FocusEventsOnlyWhenTheFocusMovesBetweenControls) {
    TextBox box;
    int got = 0;
    int lost = 0;
    QObject::connect(&box, &TextBox::gotFocus, [&] { ++got; });
    QObject::connect(&box, &TextBox::lostFocus, [&] { ++lost; });
    const struct {
        QEvent::Type type;
        Qt::FocusReason reason;
        int got;
        int lost;
    } steps[] = {
        {QEvent::FocusIn, Qt::TabFocusReason, 1, 0},
        {QEvent::FocusOut, Qt::ActiveWindowFocusReason, 1, 0}, // a message box opened
        {QEvent::FocusIn, Qt::ActiveWindowFocusReason, 1, 0},  // and closed
        {QEvent::FocusOut, Qt::MouseFocusReason, 1, 1},
        {QEvent::FocusIn, Qt::OtherFocusReason, 2, 1},
    };
    for (const auto& step : steps) {
        QFocusEvent event(step.type, step.reason);
        QApplication::sendEvent(&box, &event);
        EXPECT_EQ(got, step.got);
        EXPECT_EQ(lost, step.lost);
    }
}

// A form shown with the focus in a box enters it once: the box's entry runs and its text is
// selected, so that typing replaces it, whether the form named the box before showing or the box
// is its first enabled control (the focus then comes with the form's activation). The form
// giving the focus back after another window had it (a message box) is no entry.
TEST_F(TextBoxTest, TheFirstFocusOfAShownFormIsAnEntry) {
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "focus named before showing" : "first enabled control");
        FormDialog form;
        auto* layout = new QVBoxLayout(&form);
        auto* locked = new TextBox(&form);
        auto* box = new TextBox(&form);
        layout->addWidget(locked);
        layout->addWidget(box);
        // Disabling the first box makes box the first enabled control, which the form's activation
        // focuses when no focus was named.
        locked->setEnabled(false);
        box->setSelectOnEntry(true);
        box->setText(QStringLiteral("1500.50"));
        int got = 0;
        QObject::connect(box, &TextBox::gotFocus, [&] { ++got; });
        if (named)
            box->setFocus();
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        ASSERT_TRUE(box->hasFocus());
        EXPECT_EQ(got, 1) << "the first focus of the shown form";
        EXPECT_EQ(box->selectedText(), QStringLiteral("1500.50"));
        // Deselected, so that a later selection would show the returned focus was wrongly treated
        // as an entry.
        box->deselect();
        QWidget elsewhere;
        elsewhere.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
        // Reactivating the form hands its focus back. This must neither count as gotFocus nor
        // select the text again.
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(got, 1) << "the focus given back";
        EXPECT_FALSE(box->hasSelectedText());
    }
}

class EnterMovesOnTest : public testing_support::WidgetTest {
protected:
    // Two boxes in a shown, active form with the focus on the first, so that Enter has a next
    // control to reach.
    EnterMovesOnTest() : first(new TextBox(&form)), second(new TextBox(&form)) {
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(first);
        layout->addWidget(second);
        form.show();
        QApplication::setActiveWindow(&form);
        first->setFocus();
    }

    QWidget form;
    TextBox* first;
    TextBox* second;
};

TEST_F(EnterMovesOnTest, EnterMovesTheFocusOnOnceTheKeyIsHandled) {
    ASSERT_EQ(QApplication::activeWindow(), &form);
    const struct {
        const char* name;
        bool movesOn;
        bool filterRefusesEnter;
    } cases[] = {
        {"moves on, the filter refusing Enter", true, true},
        {"moves on, the filter keeping Enter", true, false},
        {"stays without the setting", false, true},
    };
    // Whether the filter refuses Enter or keeps it, setEnterMovesOn(true) moves the focus to the
    // second box once pending events run; without the setting the focus stays. The text stays "12"
    // in every case.
    for (const auto& c : cases) {
        first->setFocus();
        first->setText(QStringLiteral("12"));
        first->setEnterMovesOn(c.movesOn);
        bool filtered = false;
        first->setKeyPressFilter([&](char16_t key) -> char16_t {
            filtered = true;
            EXPECT_TRUE(first->hasFocus()) << "the move is queued";
            return key == kKeyEnter && c.filterRefusesEnter ? 0 : key;
        });
        press(*first, Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_TRUE(filtered) << c.name;
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), c.movesOn ? second : first) << c.name;
        EXPECT_EQ(first->text(), QStringLiteral("12")) << c.name;
    }
}

class ClipboardRuleTest : public testing_support::WidgetTest {};

// Each refused gesture pastes nothing, and a refused menu paste shows its item disabled. No
// gesture may write to the clipboard, which still holds "999" at the end of every case.
TEST_F(ClipboardRuleTest, RefusedGesturesPasteNothingAndLeaveTheClipboardAlone) {
    struct Case {
        const char* name;
        PasteGestures refused;
        bool shiftInsertPastes;
        bool mouseMenuPastes;
        bool keyboardMenuPastes;
    };
    const Case cases[] = {
        {"every gesture refused", kAllPasteGestures, false, false, false},
        {"only Shift+Insert refused", PasteGesture::ShiftInsert, false, true, true},
        {"only the mouse refused", PasteGesture::Mouse, true, false, true},
        {"nothing refused", {}, true, true, true},
    };
    for (const Case& c : cases) {
        QApplication::clipboard()->setText(QStringLiteral("999"));
        TextBox box;
        box.setPasteRefused(c.refused);

        press(box, Qt::Key_Insert, {}, Qt::ShiftModifier);
        EXPECT_EQ(box.text(), c.shiftInsertPastes ? QStringLiteral("999") : QString()) << c.name;
        box.clear();

        for (const auto& [reason, pastes] : {std::pair{QContextMenuEvent::Mouse, c.mouseMenuPastes},
                                             std::pair{QContextMenuEvent::Keyboard, c.keyboardMenuPastes}}) {
            // contextMenu builds the menu for the given reason, mouse or keyboard, and its paste
            // item is found by the object name edit-paste.
            const std::unique_ptr<QMenu> menu = box.contextMenu(reason);
            QAction* paste = nullptr;
            for (QAction* action : menu->actions()) {
                if (action->objectName() == QLatin1String("edit-paste"))
                    paste = action;
            }
            ASSERT_NE(paste, nullptr) << c.name;
            EXPECT_EQ(paste->isEnabled(), pastes) << c.name;
            // The item is triggered whatever its state, and the text must follow the rule either
            // way.
            paste->trigger();
            EXPECT_EQ(box.text(), pastes ? QStringLiteral("999") : QString()) << c.name;
            box.clear();
        }
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("999")) << c.name;
    }
}

// A menu paste of 9 digits into a box limited to 4 keeps the first 4.
TEST_F(ClipboardRuleTest, MenuPasteKeepsToTheMaximumLength) {
    QApplication::clipboard()->setText(QStringLiteral("123456789"));
    TextBox box;
    box.setMaxLength(4);
    const std::unique_ptr<QMenu> menu = box.contextMenu(QContextMenuEvent::Mouse);
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste"))
            action->trigger();
    }
    EXPECT_EQ(box.text(), QStringLiteral("1234"));
}

} // namespace
} // namespace ui
