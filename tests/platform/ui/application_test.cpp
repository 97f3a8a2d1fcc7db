/*
 * Checks that the application reports an exception escaping an event handler or a guarded slot as
 * a critical message and then keeps processing events. It also checks that Qt's own texts are
 * Spanish and that widgets use the program's font. Each test installs a TestShell through
 * ScopedShell, so messages are recorded in test_.messages() instead of shown. The application name
 * set in SetUp becomes their title. Handler turns three custom event types into a standard
 * exception, a throw of another kind, and a counter increment.
 */
#include "platform/ui/application.h"
#include "platform/ui/program_font.h"
#include "platform/ui/shell.h"
#include "platform/ui/test_shell.h"
#include "tests/platform/ui/widget_fixture.h"

#include <QEvent>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <memory>
#include <stdexcept>

namespace ui {
namespace {

// Event types above QEvent::User, so they cannot collide with Qt's own types; Handler acts on each
// one.
const QEvent::Type kThrowStd = static_cast<QEvent::Type>(QEvent::User + 1);
const QEvent::Type kThrowOther = static_cast<QEvent::Type>(QEvent::User + 2);
const QEvent::Type kCount = static_cast<QEvent::Type>(QEvent::User + 3);

class Handler : public QObject {
public:
    // Counts kCount events. A count of 1 proves the queue kept delivering after an earlier posted
    // event threw.
    int counted = 0;

    bool event(QEvent* event) override {
        if (event->type() == kThrowStd) {
            throw std::runtime_error("no se pudo leer PARAM");
        }
        if (event->type() == kThrowOther) {
            throw 42;
        }
        if (event->type() == kCount) {
            ++counted;
            return true;
        }
        // Every other event keeps QObject's normal handling.
        return QObject::event(event);
    }
};

class ApplicationTest : public testing_support::WidgetTest {
protected:
    // The message title is the application name, so the expected Message below carries this name.
    void SetUp() override { QCoreApplication::setApplicationName("QZ7724"); }

    TestShell test_;
    // Members are built in declaration order, so test_ exists before install_ takes it, and it is
    // destroyed after install_.
    ScopedShell install_{test_};
    Handler handler_;
};

TEST_F(ApplicationTest, ExceptionFromAnEventHandlerIsReportedAndTheProgramGoesOn) {
    QEvent throwing(kThrowStd);
    // A send whose handler threw returns false, and control still comes back here.
    EXPECT_FALSE(QCoreApplication::sendEvent(&handler_, &throwing));

    QCoreApplication::postEvent(&handler_, new QEvent(kThrowStd)); // the queue owns posted events
    QCoreApplication::postEvent(&handler_, new QEvent(kCount));
    // One pass delivers both posted events: the first throws and the second is still counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(handler_.counted, 1);

    // The sent and the posted exception each give this same message: Critical icon, Ok button,
    // default button 1.
    const Message expected{"Error inesperado: no se pudo leer PARAM", "QZ7724", Icon::Critical, Buttons::Ok,
                           1};
    EXPECT_EQ(test_.messages(), (std::vector<Message>{expected, expected}));
}

TEST_F(ApplicationTest, ExceptionOfUnknownKindIsReportedToo) {
    // throw 42 is not a std::exception, so the text falls back to the unknown-exception wording.
    QEvent throwing(kThrowOther);
    QCoreApplication::sendEvent(&handler_, &throwing);
    ASSERT_EQ(test_.messages().size(), 1U);
    EXPECT_EQ(test_.messages()[0].text, "Error inesperado: excepción desconocida");
}

TEST_F(ApplicationTest, ExceptionFromAGuardedSlotIsReportedInsideTheSlot) {
    QPushButton button("Grabar");
    button.resize(80, 24);
    button.show();
    int clicks = 0;
    // Unguarded, the exception would cross Qt's frames, which cannot be unwound.
    QObject::connect(&button, &QPushButton::clicked, guarded([&] {
        // Only the first click throws; counting the second shows the connection survived the
        // exception.
        if (++clicks == 1) {
            throw std::runtime_error("disco lleno");
        }
    }));
    const QPointF inside(10, 10);
    // Each round sends a press and release inside the button, which makes one clicked signal.
    for (int round = 0; round < 2; ++round) {
        QMouseEvent press(QEvent::MouseButtonPress, inside, button.mapToGlobal(inside), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, inside, button.mapToGlobal(inside), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&button, &press);
        QApplication::sendEvent(&button, &release);
    }
    EXPECT_EQ(clicks, 2);
    ASSERT_EQ(test_.messages().size(), 1U);
    EXPECT_EQ(test_.messages()[0].text, "Error inesperado: disco lleno");
}

// A guarded slot takes the signal's arguments it names.
TEST_F(ApplicationTest, AGuardedSlotReceivesTheSignalsArguments) {
    QObject source;
    QStringList names;
    QObject::connect(&source, &QObject::objectNameChanged, guarded([&](const QString& name) {
        names << name;
        if (name == QStringLiteral("malo"))
            throw std::runtime_error("nombre malo");
    }));
    source.setObjectName(QStringLiteral("malo"));
    source.setObjectName(QStringLiteral("bueno"));
    // The throwing call had already appended "malo", and the next change still reached the slot.
    EXPECT_EQ(names, (QStringList{"malo", "bueno"}));
    ASSERT_EQ(test_.messages().size(), 1U);
    EXPECT_EQ(test_.messages()[0].text, "Error inesperado: nombre malo");
}

// What Qt draws itself speaks Spanish: the context menu of a text box, as every text box of the
// program offers it.
TEST_F(ApplicationTest, QtsOwnTextsAreInSpanish) {
    // Skips instead of failing where Qt's Spanish catalog is not installed.
    if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                           QStringLiteral("/qtbase_es.qm")))
        GTEST_SKIP() << "Qt's Spanish translation is not installed (scripts/install-deps installs it)";
    QLineEdit box(QStringLiteral("1,500"));
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text().section(u'\t', 0, 0).remove(u'&');
    EXPECT_EQ(texts, (QStringList{"Deshacer", "Rehacer", "Cortar", "Copiar", "Pegar", "Borrar",
                                  "Seleccionar todo"}));
}

// Every window is written in the program's font, not in what the desktop offers: its families, at
// its size, whichever of them the machine has.
TEST_F(ApplicationTest, WindowsAreWrittenInTheProgramsFont) {
    const QLineEdit box(QStringLiteral("GARCÍA PEÑA"));
    EXPECT_EQ(box.font().families(), programFontFamilies());
    // 9 points is the program's own size, whatever the desktop's default font is.
    EXPECT_EQ(box.font().pointSize(), 9);
}

} // namespace
} // namespace ui
