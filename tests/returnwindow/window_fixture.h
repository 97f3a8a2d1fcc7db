#pragma once

#include "platform/ui/combo_box.h"
#include "platform/ui/test_shell.h"
#include "platform/ui/text_box.h"
#include "platform/validation/validacion.h"
#include "returnform/app_context.h"
#include "returnwindow/form_layout.h"
#include "returnwindow/frm7714.h"
#include "returnwindow/open_return.h"
#include "tests/support/installed_database.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace returnform::window::testing {

// A taxpayer number with its check digit.
inline QString rucDe(const QString& firstTen) {
    return firstTen + QString::number(::validation::checkDigitModulo11(firstTen));
}

inline const QString kRuc = rucDe(QStringLiteral("1040404040"));

// Keys that erase, cut or restore text in a line edit, and one a box may not take.
inline std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> editingKeys() {
    return {{Qt::Key_Delete, Qt::NoModifier}, {Qt::Key_Backspace, Qt::NoModifier},
            {Qt::Key_X, Qt::ControlModifier}, {Qt::Key_Delete, Qt::ShiftModifier},
            {Qt::Key_Z, Qt::ControlModifier}, {Qt::Key_Y, Qt::ControlModifier},
            {Qt::Key_K, Qt::ControlModifier}, {Qt::Key_Minus, Qt::NoModifier}};
}

// A new return for a demo taxpayer of the installed database, its window shown offscreen.
class Frm7714Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { installed_ = std::make_unique<InstalledDatabase>(); }
    static void TearDownTestSuite() { installed_.reset(); }

    void SetUp() override {
        db::Database& database = installed_->database();
        for (const char* table : {"CONT", "CAB", "TMP_F7716CONDOMI", "TMP_F7712DIVID"})
            database.execute(QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(table)), {});
        installed_->session().sysUser = QStringLiteral("DEMO");
        database.execute(
            QStringLiteral("INSERT INTO [CONT] ([Tip_doc_d], [Doc_id_d], [Tipo_Ingreso], [Usuario], "
                           "[Apellido_p], [Apellido_m], [Nombre_1]) VALUES (6, ?, 2, 'DEMO', "
                           "'QUISPE', 'MAMANI', 'ROSA')"),
            {kRuc});
        shell().clearMessages();
        reopen();
    }

    void TearDown() override {
        form_.reset();
        engine_.reset();
    }

    // A new return's form, opened afresh.
    void reopen() {
        form_.reset();
        engine_.reset();
        engine_ = std::make_unique<ReturnEngine>(ReturnContextOn(installed_->session()),
                                                 std::make_shared<ShellPrompts>(captionFrm7714()));
        captions_ = preparaNueva(*engine_).captions;
        show();
    }

    // Shows a window on the engine already loaded; it sizes itself to the screen as it shows.
    void show() {
        form_ = std::make_unique<Frm7714>(*engine_);
        form_->setCaptions(captions_);
        form_->show();
        QApplication::setActiveWindow(form_.get());
    }

    ui::TestShell& shell() { return installed_->shell(); }
    db::Database& database() { return installed_->database(); }
    ReturnEngine& engine() { return *engine_; }
    Frm7714& form() { return *form_; }
    QString lastMessage() {
        const auto& m = shell().messages();
        return m.empty() ? QString() : m.back().text;
    }
    template <typename Widget = QWidget> Widget* child(const char* name) {
        auto* found = form().findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    void chooseDeclarant() {
        auto* combo = qobject_cast<ui::ComboBox*>(form().control(Control::CmbRuc));
        ASSERT_NE(combo, nullptr);
        for (int i = 0; i < combo->ListCount(); ++i)
            if (combo->List(i).startsWith(kRuc))
                combo->setListIndex(i);
        ASSERT_EQ(engine().context().ruc, kRuc);
    }

    // Types into a box as a user does: focus, keys, then Tab away.
    void typeInto(int n, const QString& keys) {
        ui::TextBox& box = form().TxtValor(n);
        box.setFocus();
        QTest::keyClicks(&box, keys);
        QTest::keyClick(&box, Qt::Key_Tab);
        QApplication::processEvents();
    }

    static inline std::unique_ptr<InstalledDatabase> installed_;
    std::unique_ptr<ReturnEngine> engine_;
    std::unique_ptr<Frm7714> form_;
    LoadCaptions captions_;
};

} // namespace returnform::window::testing
