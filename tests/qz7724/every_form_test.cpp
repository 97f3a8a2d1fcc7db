// Every form of the program, opened new, to modify and in the sent view, under the program's own
// style: the detail forms through the box catalogue's dispatch (and the forms they open), the
// return form, the registers and the other forms of the main window.
#include "app/windows/frm_acercade.h"
#include "app/windows/frm_bancos.h"
#include "platform/ui/form_dialog.h"
#include "platform/ui/test_application.h"
#include "platform/ui/text_box.h"
#include "printing/windows/frm_consist.h"
#include "printing/windows/frm_imprimir.h"
#include "printing/windows/frm_impx_pag.h"
#include "registers/windows/frm_abrir_env.h"
#include "registers/windows/frm_mod_for.h"
#include "registers/windows/frm_recuperar.h"
#include "returnform/app_context.h"
#include "returnform/box_catalogue.h"
#include "returnform/load/carga.h"
#include "returnwindow/detail_dispatch.h"
#include "returnwindow/form_layout.h"
#include "returnwindow/frm7714.h"
#include "returnwindow/open_return.h"
#include "tests/printing/demo_return.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/installed_database.h"
#include "tests/support/painted_contrast.h"
#include "tests/support/sent_return.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace {

// The part of a disabled or read-only control where it writes a value; empty when it shows none.
QRect valuePart(QWidget* w) {
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        if (edit->text().trimmed().isEmpty())
            return {};
        return edit->rect().adjusted(3, 3, -3, -3);
    }
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text().trimmed().isEmpty() ? QRect() : label->contentsRect();
    if (qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w)) {
        auto* button = static_cast<QAbstractButton*>(w);
        return button->text().trimmed().isEmpty() ? QRect() : testkit::captionPart(*w);
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (combo->currentText().trimmed().isEmpty())
            return {};
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.currentText = combo->currentText();
        return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                              combo);
    }
    if (auto* group = qobject_cast<QGroupBox*>(w)) {
        if (group->title().trimmed().isEmpty())
            return {};
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.textAlignment = group->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        return group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    }
    return {};
}

// A grid or list that shows rows: the contrast over its rows.
QWidget* rowsOf(QWidget& w) {
    auto* view = qobject_cast<QAbstractItemView*>(&w);
    if (view == nullptr || qobject_cast<QHeaderView*>(&w) || view->model() == nullptr ||
        view->model()->rowCount() == 0)
        return nullptr;
    return view->viewport();
}

bool locked(const QWidget& w) {
    if (!w.isEnabled())
        return true;
    const auto* edit = qobject_cast<const QLineEdit*>(&w);
    return edit && edit->isReadOnly();
}

// The forms' visitor: what each form opened shows, in the mode the walk is in.
using Visit = std::function<void(QDialog& form, const std::string& where)>;

class EveryFormTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { application_ = std::make_unique<ui::TestApplication>(); }
    static void TearDownTestSuite() { application_.reset(); }

    void SetUp() override {
        installed_.session().sysUser = demo::kUsuario;
        demo::seedReturn(installed_.database());
        // Lines of boxes 102 and 115 in the saved return, so that their forms show totals; and the
        // answer "No" to whether it rectifies another, which closes its income types once reopened.
        for (const auto& [box, value] :
             {std::pair{"557", "1000"}, std::pair{"526", "500"}, std::pair{"871", "0"}})
            demo::insertRow(installed_.database(), QStringLiteral("DET"),
                            {"tip_doc_d", "DOC_ID_D", "PERIODO", "FORMULARIO", "SEMANA", "Casilla", "I_VALOR",
                             "idcasilla", "estado", "cNumero"},
                            {6, demo::kRuc, "2009", "7724", 0, QString::fromLatin1(box),
                             QString::fromLatin1(value), "01", 0, "000000"});
    }

    // Every form in every mode, each handed to `visit` once shown and active.
    void walk(const Visit& visit) {
        visit_ = visit;
        shell().setFormFallback([this](QDialog& form) {
            this->open(form);
            return 0;
        });
        for (const char* mode : {"new", "modify", "sent"}) {
            mode_ = mode;
            const std::string m(mode);
            auto engine = std::make_unique<returnform::ReturnEngine>(
                returnform::ReturnContextOn(installed_.session()),
                std::make_shared<returnform::ShellPrompts>(returnform::window::captionFrm7714()));
            returnform::LoadResult loaded;
            if (m == "new") {
                loaded = returnform::window::preparaNueva(*engine);
            } else if (m == "modify") {
                loaded =
                    returnform::CargaDeclaracion(*engine, returnform::ReturnToLoad::guardada(demo::kRuc));
            } else {
                testkit::insertSentHeader(installed_.database(), demo::kRuc, testkit::kSecondSending);
                testkit::insertSentBox(installed_.database(), demo::kRuc, testkit::kSecondSending.correl,
                                       "107", QStringLiteral("60000"));
                loaded = returnform::CargaDeclaracion(
                    *engine, returnform::ReturnToLoad::enviada(
                                 demo::kRuc, QString::fromLatin1(testkit::kSecondSending.correl),
                                 QString::fromLatin1(testkit::kSecondSending.nOrden),
                                 QString::fromLatin1(testkit::kSecondSending.control)));
            }
            where_ = "return form";
            auto form = std::make_unique<returnform::window::Frm7714>(*engine);
            form->setCaptions(loaded.captions);
            form->show();
            this->open(*form);
            form->hide();
            // The detail forms read the saved return's rows, in the sent view too; they are opened
            // from the return form, which stays for them.
            if (m == "sent") {
                form.reset();
                engine = std::make_unique<returnform::ReturnEngine>(
                    returnform::ReturnContextOn(installed_.session()),
                    std::make_shared<returnform::ShellPrompts>(returnform::window::captionFrm7714()));
                loaded =
                    returnform::CargaDeclaracion(*engine, returnform::ReturnToLoad::guardada(demo::kRuc));
                form = std::make_unique<returnform::window::Frm7714>(*engine);
                form->setCaptions(loaded.captions);
            }
            for (const returnform::BoxInfo& box : returnform::boxCatalogue()) {
                const auto opener = returnform::window::detailFormOf(box.number);
                if (!opener)
                    continue;
                where_ = "box " + std::to_string(box.number);
                (*opener)({*engine, box.number, m == "sent"}); // today: the session's clock
            }
            form.reset();
        }
        mode_ = "-";
        where_ = "main window";
        const app::Session& session = installed_.session();
        for (const auto& make : std::vector<std::function<std::unique_ptr<QDialog>()>>{
                 [&] { return std::make_unique<app::frmBancos>(session.database, 2); },
                 [&] { return std::make_unique<app::frmAcercade>(session.database); },
                 [&] {
                     return std::make_unique<registers::frmModFor>(session, registers::modfor::Modo{},
                                                                   nullptr, noReturn);
                 },
                 [&] { return std::make_unique<registers::frmAbrirEnv>(session, false, nullptr, noReturn); },
                 [&] {
                     return std::make_unique<registers::FrmRecuperar>(
                         session, registers::recuperar::DatosOrigen{
                                      demo::kRuc, QStringLiteral("PEREZ LOPEZ JUAN CARLOS"),
                                      QStringLiteral("12345678"), QStringLiteral("31/03/2010"),
                                      QStringLiteral("002")});
                 },
                 [&] { return std::make_unique<printing::frmImprimir>(session, false); },
                 [&] {
                     return std::make_unique<printing::frmImpxPag>(session.database,
                                                                   QStringLiteral("00000001.PRN"), 3, false);
                 },
                 [&] {
                     return std::make_unique<printing::FrmConsist>(
                         session.database, QStringLiteral("/nonexistent/Mens.txt"), testkit::relojFijo());
                 },
             }) {
            const std::unique_ptr<QDialog> form = make();
            form->show();
            this->open(*form);
            form->hide();
        }
        shell().setFormFallback({});
    }

    ui::TestShell& shell() { return installed_.shell(); }

private:
    static void noReturn(QWidget*, const returnform::ReturnToLoad&) {}

    // A form shown and active as a user meets it, visited, then the forms it opens to add and
    // to modify an entry. The test shell hides it afterwards.
    void open(QDialog& form) {
        QApplication::setActiveWindow(&form);
        QApplication::processEvents();
        const std::string where = mode_ + ", " + where_ + ", " + form.objectName().toStdString() + " \"" +
                                  form.windowTitle().toStdString() + "\"";
        visit_(form, where);
        if (++depth_ <= 3) {
            for (QPushButton* button : form.findChildren<QPushButton*>()) {
                const QString caption = button->text();
                if (button->isVisible() && button->isEnabled() &&
                    (caption == QStringLiteral("&Nuevo") || caption == QStringLiteral("&Modificar")))
                    button->click();
            }
        }
        --depth_;
    }

    static inline std::unique_ptr<ui::TestApplication> application_;
    InstalledDatabase installed_;
    Visit visit_;
    std::string mode_;
    std::string where_;
    int depth_ = 0;
};

// A disabled or locked control that shows a value is readable: its text stands out from its
// background at least 4.5 to 1, on every form in every mode.
TEST_F(EveryFormTest, LockedValuesAreReadable) {
    int measured = 0;
    walk([&](QDialog& form, const std::string& where) {
        for (QWidget* w : form.findChildren<QWidget*>()) {
            if (!w->isVisible() || !locked(*w))
                continue;
            QWidget* target = w;
            QRect part = valuePart(w);
            if (QWidget* rows = rowsOf(*w)) {
                target = rows;
                part = rows->rect();
            }
            if (part.isEmpty())
                continue;
            ++measured;
            const double ratio = testkit::paintedContrast(*target, part);
            EXPECT_GE(ratio, 4.5) << where << ": " << w->metaObject()->className() << " "
                                  << w->objectName().toStdString();
        }
    });
    EXPECT_GT(measured, 0);
}

// The explicitly disabled widgets from a control up to its window, enabled while this lives, so
// that the control paints as the same control enabled would.
class EnabledForAMoment {
public:
    explicit EnabledForAMoment(QWidget& w) {
        for (QWidget* p = &w; p != nullptr; p = p->isWindow() ? nullptr : p->parentWidget())
            if (p->testAttribute(Qt::WA_ForceDisabled))
                disabled_.push_back(p);
        for (QWidget* p : disabled_)
            p->setEnabled(true);
    }
    ~EnabledForAMoment() {
        for (auto p = disabled_.rbegin(); p != disabled_.rend(); ++p)
            (*p)->setEnabled(false);
    }
    EnabledForAMoment(const EnabledForAMoment&) = delete;
    EnabledForAMoment& operator=(const EnabledForAMoment&) = delete;

private:
    std::vector<QWidget*> disabled_;
};

// A disabled choice, a check box or an option button, looks closed on every form in every mode:
// its caption plainly lighter than the same choice's enabled caption yet readable (4.5 to 1), its
// indicator drawn otherwise. Among them the print list's annexes while "Declaración" is chosen
// and the income types of a reopened return.
TEST_F(EveryFormTest, DisabledChoicesLookClosedAndRead) {
    std::set<QString> measured;
    walk([&](QDialog& form, const std::string& where) {
        for (auto* choice : form.findChildren<QAbstractButton*>()) {
            if (!qobject_cast<QCheckBox*>(choice) && !qobject_cast<QRadioButton*>(choice))
                continue;
            if (!choice->isVisible() || choice->isEnabled() || choice->text().trimmed().isEmpty())
                continue;
            const std::string what = where + ": " + choice->objectName().toStdString() + " \"" +
                                     choice->text().toStdString() + "\"";
            measured.insert(choice->objectName());
            const QRect caption = valuePart(choice);
            const QRect indicator(0, 0, caption.left(), choice->height());
            const double closed = testkit::paintedContrast(*choice, caption);
            const QImage closedIndicator = choice->grab(indicator).toImage();
            double open = 0;
            QImage openIndicator;
            {
                const EnabledForAMoment enabled(*choice);
                EXPECT_TRUE(choice->isEnabled()) << what;
                open = testkit::paintedContrast(*choice, caption);
                openIndicator = choice->grab(indicator).toImage();
            }
            EXPECT_FALSE(choice->isEnabled()) << what;
            EXPECT_GE(closed, 4.5) << what;
            EXPECT_GE(open, 1.5 * closed) << what << ": closed " << closed << ", open " << open;
            EXPECT_NE(closedIndicator, openIndicator) << what;
        }
    });
    EXPECT_TRUE(measured.count(QStringLiteral("chkanexos7716_1")));
    EXPECT_TRUE(measured.count(QStringLiteral("optTipoRenta3")));
}

// The first focus of a shown form is an entry: an amount that has it is selected whole, so that
// what the user types replaces it.
TEST_F(EveryFormTest, TheFirstFocusSelectsAnAmount) {
    int amounts = 0;
    walk([&](QDialog& form, const std::string& where) {
        auto* box = qobject_cast<ui::TextBox*>(form.focusWidget());
        if (box == nullptr || !box->selectOnEntry() || box->text().isEmpty() || box->isReadOnly())
            return;
        ++amounts;
        EXPECT_EQ(box->selectedText(), box->text()) << where << ": " << box->objectName().toStdString();
    });
    EXPECT_GT(amounts, 0);
}

} // namespace
