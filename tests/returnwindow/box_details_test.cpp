#include "details/boxes/windows/box_windows.h"
#include "details/common/windows/list_window.h"
#include "details/payments/windows/fext_window.h"
#include "details/payments/windows/norma_window.h"
#include "details/payments/windows/pagcta_window.h"
#include "platform/ui/option_group.h"
#include "returnwindow/detail_dispatch.h"
#include "tests/returnwindow/window_fixture.h"

#include <QPushButton>

// The detail forms behind a box, opened from the box of the return form.
namespace returnform::window {
namespace {

using testing::Frm7714Test;

// Each box opens the form the box catalogue names for it; a box without one opens nothing.
TEST_F(Frm7714Test, EveryBoxOpensTheFormTheCatalogueNames) {
    shell().setFormFallback([](QDialog& dialog) { return dialog.result(); });
    const std::pair<int, const char*> casos[] = {
        {102, "frmFicta"},        {115, "FrmPerdidas"}, {151, "FrmPerdidas"},   {125, "frmEjercicioAnt"},
        {156, "frmEjercicioAnt"}, {117, "FrmAmazonia"}, {200, "FrmExoneradas"}, {201, "FrmInafectas"},
        {107, "frmRet"},          {519, "frmRet"}};
    for (const auto& [box, nombre] : casos) {
        SCOPED_TRACE(box);
        const std::optional<DetailOpener> opener = detailFormOf(box);
        ASSERT_TRUE(opener.has_value());
        const std::size_t antes = shell().forms().size();
        (*opener)({engine(), box, false});
        ASSERT_EQ(shell().forms().size(), antes + 1);
        EXPECT_EQ(shell().forms().back().objectName, nombre);
    }
    EXPECT_FALSE(detailFormOf(100).has_value());
}

// Box 200 of a new return: its lines form opens from the box, a line is typed and a norm is added
// through the norm list; back in the return form boxes 200 and 518 show the new totals.
TEST_F(Frm7714Test, Box200LineAndNormReachTheReturnForm) {
    chooseDeclarant();
    form().option(OptionGroup::optTipoRenta).choose(3);
    typeInto(116, QStringLiteral("1000"));
    ASSERT_EQ(form().TxtValor(518).text(), "1,000");
    form().option(OptionGroup::optExonera).choose(1);
    ASSERT_TRUE(form().TxtValor(200).isEnabled());

    shell().queueForm([&](QDialog& dialog) {
        auto& w = dynamic_cast<details::boxes::FixedLineWindow&>(dialog);
        EXPECT_EQ(w.windowTitle(), "Casilla 200 - Rentas exoneradas");
        w.TxtMonto(0)->setText("1,500");
        QTest::keyClick(w.TxtMonto(4), Qt::Key_Return); // the norm line opens the norm list
        EXPECT_EQ(w.TxtMonto(4)->text(), "250");
        EXPECT_EQ(w.TxtTotal()->text(), "1,750");
        w.CmdGrabar()->click();
        return w.result();
    });
    shell().queueForm([&](QDialog& dialog) {
        auto& list = dynamic_cast<details::ListWindow&>(dialog);
        list.CmdITF(0)->click(); // "&Nuevo"
        list.CmdITF(3)->click(); // "&Salir"
        return list.result();
    });
    shell().queueForm([&](QDialog& dialog) {
        auto& d = dynamic_cast<details::payments::NormaDetWindow&>(dialog);
        const auto& items = d.detalle().items();
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].code.trimmed() == "1")
                d.detalle().eligeTipo(static_cast<int>(i));
        d.detalle().setNumero("27444");
        d.detalle().setMonto("250");
        d.CmdITF(0)->click();
        d.CmdITF(1)->click();
        return d.result();
    });
    ui::TextBox& box = form().TxtValor(200);
    box.setFocus();
    QTest::keyClicks(&box, QStringLiteral("5"));
    EXPECT_EQ(shell().pendingForms(), 0U);

    EXPECT_EQ(form().TxtValor(200).text(), "1,750");
    EXPECT_EQ(form().TxtValor(518).text(), "2,750");
    EXPECT_EQ(engine().boxes().text(535), "1,500");
    EXPECT_EQ(engine().boxes().text(539), "250");
    EXPECT_EQ(database().scalar(QStringLiteral("SELECT COUNT(*) FROM TMP_F7716NORMAS WHERE casilla = '539'")),
              1);
    EXPECT_TRUE(engine().modificado());
}

} // namespace
} // namespace returnform::window
