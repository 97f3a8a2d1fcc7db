/*
 * Tests the rules of the box detail forms without windows. It covers the line helpers (totals,
 * focus formats, accepted keys, captions), the fixed-line forms of boxes 200, 201 and 102, the
 * loss form of boxes 115 and 151, the prior-year form of boxes 156 and 125, and the form of box
 * 117. Each form is built on a BoxesFixture context, filled through setLine, then closed with
 * Aceptar, Cancelar or Salir. The tests check the boxes written, the computations called as seen
 * in the recording log, and the messages left in the test shell.
 */
#include "details/boxes/amazonia.h"
#include "details/boxes/ejercicio_ant.h"
#include "details/boxes/fixed_line_form.h"
#include "details/boxes/perdidas.h"
#include "tests/details/boxes/boxes_fixture.h"

#include <gtest/gtest.h>

namespace details::boxes {
namespace {

using fixtures::BoxesFixture;

// ---- Lines and totals ---------------------------------------------------------------------------

TEST(LinesTest, TotalsOfTheLines) {
    struct Case {
        QStringList lines;
        const char* total;
    };
    // Blank lines give a blank total, but one line that is "0" or a single blank makes it "0".
    // Sums drop the thousands separators and put them back, and reach past 32 bits: 9,999,999,999
    // twice is 19,999,999,998.
    const Case cases[] = {
        {{"", "", ""}, ""},
        {{"0", "", ""}, "0"},
        {{"", "", " "}, "0"}, // a blank that is not empty still counts as a line
        {{"1,234", "", "5"}, "1,239"},
        {{"999999999", "1"}, "1,000,000,000"},
        {{"9,999,999,999", "9,999,999,999"}, "19,999,999,998"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(totalLineas(c.lines), c.total) << c.lines.join('|').toStdString();
}

TEST(LinesTest, FocusFormatsAndKeys) {
    EXPECT_EQ(textoAlEntrar("1,234,567"), "1234567");
    EXPECT_EQ(textoAlEntrar(""), "");
    EXPECT_EQ(textoAlSalir("1234567"), "1,234,567");
    EXPECT_EQ(textoAlSalir("0"), "0");
    EXPECT_EQ(teclaLinea(u'7'), u'7');
    EXPECT_EQ(teclaLinea(validation::kBackspace), validation::kBackspace);
    // Minus, dot, letters and Enter map to 0, which refuses the key; digits and backspace pass
    // through unchanged.
    for (char16_t key : {u'-', u'.', u'a', char16_t(validation::kEnter)})
        EXPECT_EQ(teclaLinea(key), 0);
}

// The captions read as sentences: no run of blanks in mid-line, and the items of a list each on a
// line of their own.
TEST(LinesTest, CaptionsReadAsSentences) {
    EXPECT_EQ(captionAsRead("del Impuesto a la Renta                  aprobado por D. S."),
              "del Impuesto a la Renta aprobado por D. S.");
    EXPECT_EQ(captionAsRead("d) La ganancia de capital proveniente de:          - La enajenación"),
              "d) La ganancia de capital proveniente de:\n- La enajenación");
    // Runs of blanks fall to one and the ends are trimmed; a run of blanks before "- " starts a
    // new line instead, as in the second case.
    EXPECT_EQ(captionAsRead("a) sin  blancos   de más "), "a) sin blancos de más");
    EXPECT_EQ(captionAsRead("x - y"), "x - y") << "a lone blank before a dash is no list";
    // Every caption of the three designs must read without double blanks or blanks at its ends.
    for (const FixedLineDesign* design : {&disenoExoneradas(), &disenoInafectas(), &disenoFicta()})
        for (const FixedLine& line : design->lines) {
            const QString read = captionAsRead(line.caption);
            EXPECT_FALSE(read.contains("  ")) << read.toStdString();
            EXPECT_EQ(read, read.trimmed()) << read.toStdString();
        }
}

// ---- The fixed-line forms: accept and cancel ----------------------------------------------------

class FixedLineTest : public BoxesFixture {};

// Which boxes each form writes and which computations it calls, in order, on accept and cancel.
TEST_F(FixedLineTest, AcceptAndCancelMatrix) {
    struct Case {
        const FixedLineDesign& design;
        bool acepta;
        QStringList log;
    };
    // Accepting the box-200 form writes 535 to 539 and recomputes 200 then 518; cancelling still
    // writes 539, the norm line, and recomputes. The box-201 form writes 530 to 534 and 540 only
    // on accept. The box-102 form writes its two lines and then 102, with no computation.
    const Case cases[] = {
        {disenoExoneradas(), true, {"535", "536", "537", "538", "539", "Calcular200", "Calcular518"}},
        {disenoExoneradas(), false, {"539", "Calcular200", "Calcular518"}},
        {disenoInafectas(), true, {"530", "531", "532", "533", "534", "540", "Calcular201", "Calcular518"}},
        {disenoInafectas(), false, {}},
        {disenoFicta(), true, {"557", "558", "102"}},
        {disenoFicta(), false, {}},
    };
    for (const Case& c : cases) {
        // Cleared per case so each log holds one form's writes alone.
        boxes.log.clear();
        FixedLineForm form(c.design, contexto());
        if (c.acepta) {
            EXPECT_TRUE(form.Aceptar());
        } else {
            form.Cancelar();
        }
        EXPECT_EQ(boxes.log, c.log) << c.design.box << (c.acepta ? " accept" : " cancel");
    }
}

TEST_F(FixedLineTest, Box200AcceptWritesLinesAndRecomputes) {
    carga({{116, "1,000"}});
    FixedLineForm form(disenoExoneradas(), contexto());
    EXPECT_EQ(form.TxtTotal(), "");
    form.setLine(0, "1,500");
    form.setLine(2, "0");
    EXPECT_EQ(form.TxtTotal(), "1,500");
    ASSERT_TRUE(form.Aceptar());
    EXPECT_EQ(box(535), "1,500");
    // A blank line stays blank in its box, while a typed "0" is written as "0".
    EXPECT_EQ(box(536), "");
    EXPECT_EQ(box(537), "0");
    EXPECT_EQ(box(200), "1,500");
    // 518 comes out as 2,500: the 1,000 loaded into 116 plus the new 1,500 of box 200.
    EXPECT_EQ(box(518), "2,500");
}

TEST_F(FixedLineTest, BlankLinesLeaveBlankBoxes) {
    for (const FixedLineDesign* d : {&disenoExoneradas(), &disenoInafectas(), &disenoFicta()}) {
        FixedLineForm form(*d, contexto());
        EXPECT_EQ(form.TxtTotal(), "");
        ASSERT_TRUE(form.Aceptar());
        EXPECT_EQ(box(d->box), "") << d->box;
        for (const FixedLine& line : d->lines)
            EXPECT_EQ(box(line.itemBox), "") << line.itemBox;
    }
}

TEST_F(FixedLineTest, LinesLoadFromTheirItemBoxes) {
    carga({{530, "10"}, {540, "2,000"}});
    FixedLineForm form(disenoInafectas(), contexto());
    // The sixth line is the norm line, read from 540 like the others: 10 plus 2,000 gives 2,010.
    EXPECT_EQ(form.lines(), (QStringList{"10", "", "", "", "", "2,000"}));
    EXPECT_EQ(form.TxtTotal(), "2,010");
    EXPECT_EQ(form.cajaNorma(), 540);
}

// Cancelling the box-201 form after the norm list changed box 540 brings 201 and 518 up to date.
TEST_F(FixedLineTest, Box201CancelAfterANormRecomputes) {
    carga({{531, "100"}, {201, "100"}, {518, "100"}});
    FixedLineForm form(disenoInafectas(), contexto());
    form.setLine(0, "5");         // typed, never written on cancel
    // Written on the engine directly, so these writes stay out of the log.
    engine.setText(540, "2,000"); // what the norm list writes when it closes
    engine.setText(518, "100");   // as left stale by the change of 201
    form.despuesDeNorma();
    EXPECT_EQ(form.line(5), "2,000");
    boxes.log.clear();
    form.Cancelar();
    EXPECT_EQ(boxes.log, (QStringList{"Calcular201", "Calcular518"}));
    EXPECT_EQ(box(530), "");
    // Only the norm line counts on cancel: 201 is the 100 already in 531 plus 2,000, while the
    // typed 5 never reaches 530.
    EXPECT_EQ(box(201), "2,100");
    EXPECT_EQ(box(518), "2,100");
}

TEST_F(FixedLineTest, Box200CancelKeepsTheNormTotalOnly) {
    FixedLineForm form(disenoExoneradas(), contexto());
    form.setLine(0, "700");
    engine.setText(539, "300");
    form.despuesDeNorma();
    form.Cancelar();
    EXPECT_EQ(box(535), "");
    EXPECT_EQ(box(539), "300");
    // Cancel keeps 539 and derives 200 and 518 from it alone; the typed 700 is dropped.
    EXPECT_EQ(box(200), "300");
    EXPECT_EQ(box(518), "300");
}

TEST_F(FixedLineTest, FictaRefusesAZeroTotal) {
    FixedLineForm form(disenoFicta(), contexto());
    form.setLine(0, "0");
    form.setLine(1, "0");
    EXPECT_EQ(form.TxtTotal(), "0");
    // A zero total is refused with a critical message before any box is written. A line holding
    // "0" is still written once the total is positive.
    EXPECT_FALSE(form.Aceptar());
    ASSERT_EQ(shell.messages().size(), 1U);
    EXPECT_EQ(shell.messages()[0].text, "El valor total debe ser mayor a cero");
    EXPECT_EQ(shell.messages()[0].title, "Detalle Casilla 102");
    EXPECT_EQ(shell.messages()[0].icon, ui::Icon::Critical);
    EXPECT_TRUE(boxes.log.isEmpty());
    form.setLine(1, "12");
    EXPECT_TRUE(form.Aceptar());
    EXPECT_EQ(box(557), "0");
    EXPECT_EQ(box(558), "12");
    EXPECT_EQ(box(102), "12");
}

TEST_F(FixedLineTest, SentViewChangesNoBox) {
    carga({{535, "5"}, {530, "6"}, {557, "7"}});
    for (const FixedLineDesign* d : {&disenoExoneradas(), &disenoInafectas(), &disenoFicta()}) {
        FixedLineForm form(*d, contexto({}, true));
        form.setLine(0, "99");
        // Only designs with a norm line take despuesDeNorma.
        if (d->normaLine)
            form.despuesDeNorma();
        EXPECT_FALSE(form.Aceptar());
        form.Cancelar();
    }
    // A sent return takes no write on accept, on cancel, or after the norm list, for any design.
    EXPECT_TRUE(boxes.log.isEmpty()) << boxes.log.join(' ').toStdString();
}

// ---- A total written back is never cut ----------------------------------------------------------

TEST_F(FixedLineTest, ThirteenCharacterTotalsReachTheirBoxesWhole) {
    {
        FixedLineForm form(disenoFicta(), contexto());
        form.setLine(0, "999,999,999");
        form.setLine(1, "1");
        ASSERT_TRUE(form.Aceptar());
        // "1,000,000,000" has 13 characters, and the box must hold all of them.
        EXPECT_EQ(box(102), "1,000,000,000");
    }
    for (const char* casilla : {"115", "151"}) {
        Perdidas form(contexto(casilla));
        form.setLine(0, "999,999,999");
        form.setLine(3, "1");
        form.Aceptar();
        EXPECT_EQ(box(form.box()), "1,000,000,000") << casilla;
    }
    // Income type 1 opens box 156 in the prior-year form, so the negative subtotal reaches it in
    // parentheses, again 13 characters.
    engine.choose(returnform::OptionGroup::optTipoRenta, 1);
    EjercicioAnt form(contexto("156"));
    form.setLine(0, "200,000,000");
    form.setLine(3, "100,000,000");
    ASSERT_TRUE(form.Aceptar());
    EXPECT_EQ(box(156), "(100,000,000)");
}

// ---- FrmPerdidas --------------------------------------------------------------------------------

class PerdidasTest : public BoxesFixture {};

TEST_F(PerdidasTest, ItemMappingOfBothBoxes) {
    struct Case {
        const char* casilla;
        std::array<int, 4> items;
        int help;
    };
    const Case cases[] = {{"115", {526, 527, 555, 562}, 1064}, {"151", {147, 148, 149, 150}, 1066}};
    for (const Case& c : cases) {
        // The fourth item box is loaded blank so the loaded lines sum to 321; each iteration
        // reloads all four boxes of its casilla.
        carga({{c.items[0], "1"}, {c.items[1], "20"}, {c.items[2], "300"}, {c.items[3], ""}});
        Perdidas form(contexto(c.casilla));
        EXPECT_EQ(form.itemBoxes(), c.items);
        EXPECT_EQ(form.helpContext(), c.help);
        EXPECT_EQ(form.lines(), (QStringList{"1", "20", "300", ""}));
        EXPECT_EQ(form.TxtTotal(), "321");
        form.setLine(3, "4,000");
        boxes.log.clear();
        form.Aceptar();
        const int box = form.box();
        // Item boxes are written in order, the blank one included, and the total box comes last.
        EXPECT_EQ(boxes.log, (QStringList{QString::number(c.items[0]), QString::number(c.items[1]),
                                          QString::number(c.items[2]), QString::number(c.items[3]),
                                          QString::number(box)}));
        EXPECT_EQ(this->box(c.items[3]), "4,000");
        EXPECT_EQ(this->box(box), "4,321");
    }
    EXPECT_EQ(Perdidas::anio(0), "2005");
    EXPECT_EQ(Perdidas::anio(3), "2008");
}

TEST_F(PerdidasTest, InformationLineOnlyForAPositiveImportedAmount) {
    struct Case {
        const char* casilla;
        int info;
        const char* text;
        bool visible;
        const char* shown;
    };
    // Blank, zero and negative amounts hide the line; a positive one shows with separators, so
    // "12345" shows as "12,345".
    const Case cases[] = {
        {"115", 169, "", false, ""},          {"115", 169, "0", false, ""},
        {"115", 169, "-5", false, ""},        {"115", 169, "12345", true, "12,345"},
        {"151", 152, "1,234", true, "1,234"}, {"151", 152, "987654", true, "987,654"},
    };
    for (const Case& c : cases) {
        // Both information boxes are blanked first so a previous case cannot leave its amount
        // behind; only the one for this casilla is then set.
        carga({{169, ""}, {152, ""}, {c.info, c.text}});
        Perdidas form(contexto(c.casilla));
        EXPECT_EQ(form.muestraInformacion(), c.visible) << c.casilla << " " << c.text;
        if (c.visible) {
            EXPECT_EQ(form.lblCas152(), c.shown);
        }
    }
    EXPECT_EQ(
        Perdidas::lblDes(),
        "Pérdidas de ejercicios anteriores declarado en el ejercicio 2008, según archivo personalizado.");
}

TEST_F(PerdidasTest, BlankAndZeroTotalsAndOtherBoxes) {
    {
        Perdidas form(contexto("115"));
        form.Aceptar();
        EXPECT_EQ(box(115), "");
    }
    {
        Perdidas form(contexto("151"));
        form.setLine(1, "0");
        form.Aceptar();
        // A single zero line gives "0", unlike the all-blank form above that leaves 115 blank.
        EXPECT_EQ(box(151), "0");
    }
    boxes.log.clear();
    // A casilla other than 115 and 151 makes the form write nothing, and so does a sent return.
    Perdidas otra(contexto("999"));
    otra.Aceptar();
    Perdidas enviada(contexto("115", true));
    enviada.setLine(0, "5");
    enviada.Aceptar();
    EXPECT_TRUE(boxes.log.isEmpty());
}

// ---- frmEjercicioAnt ----------------------------------------------------------------------------

class EjercicioAntTest : public BoxesFixture {
protected:
    // Sets or clears the income type before the form is built, since the form reads it when
    // constructed. It then clears the log so only the form's own writes are recorded.
    EjercicioAnt abre(std::optional<int> tipo, const char* casilla = "156") {
        if (tipo)
            engine.choose(returnform::OptionGroup::optTipoRenta, *tipo);
        else
            engine.clearOption(returnform::OptionGroup::optTipoRenta);
        boxes.log.clear();
        return EjercicioAnt(contexto(casilla));
    }
};

TEST_F(EjercicioAntTest, SubTotal) {
    struct Case {
        QStringList lines;
        const char* total;
    };
    const Case cases[] = {
        {{"", "", ""}, ""},
        {{"", "100", ""}, "(100)"},
        {{"1,000", "200", "300"}, "500"},
        {{"1,000", "-200", ""}, "800"}, // always subtracted, whatever the sign
        {{"0", "", ""}, "0"},
    };
    EjercicioAnt form = abre(3);
    // One form is reused, and each case sets the three lines anew.
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i)
            form.setLine(i, c.lines[i]);
        EXPECT_EQ(form.TxtTotal(), c.total) << c.lines.join('|').toStdString();
    }
}

TEST_F(EjercicioAntTest, TheFourChecksInOrder) {
    struct Case {
        const char* l563;
        const char* l564;
        const char* l566;
        const char* l567;
        const char* message; // nullptr: accepted
    };
    // The checks run in a fixed order and stop at the first failure. A negative subtotal wins over
    // large 566 and 567, 566 is checked before 567, and their sum comes last: 600 + 500 exceeds
    // 1,000, while 600 + 400 does not. A blank subtotal counts as zero against 566.
    const Case cases[] = {
        {"", "100", "", "", "El subtotal no puede ser menor a cero."},
        {"", "100", "5000", "5000", "El subtotal no puede ser menor a cero."},
        {"1,000", "", "1,001", "", "La casilla 566 es mayor a Subtotal"},
        {"1,000", "", "1,001", "2,000", "La casilla 566 es mayor a Subtotal"},
        {"1,000", "", "", "1,001", "La casilla 567 es mayor al Subtotal."},
        {"1,000", "", "600", "500",
         "La sumatoria de la  casilla 566 y la casilla 567 debe ser igual o menor al subtotal."},
        {"1,000", "", "600", "400", nullptr},
        {"", "", "1", "", "La casilla 566 es mayor a Subtotal"},
        {"", "", "", "", nullptr},
    };
    for (const Case& c : cases) {
        EjercicioAnt form = abre(3);
        shell.clearMessages();
        form.setLine(0, c.l563);
        form.setLine(1, c.l564);
        form.setLine(3, c.l566);
        form.setLine(4, c.l567);
        const bool accepted = form.Aceptar();
        EXPECT_EQ(accepted, c.message == nullptr) << c.l563 << "|" << c.l566 << "|" << c.l567;
        if (c.message) {
            ASSERT_EQ(shell.messages().size(), 1U);
            EXPECT_EQ(shell.messages()[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(shell.messages()[0].title, "Error");
            // A refused accept writes no box.
            EXPECT_TRUE(boxes.log.isEmpty());
        }
    }
}

// Which boxes each income type lets the form write, and which lines it opens.
TEST_F(EjercicioAntTest, IncomeTypeMatrix) {
    struct Case {
        std::optional<int> tipo;
        bool abre566;
        bool abre567;
        QStringList log;
    };
    const Case cases[] = {
        {1, true, false, {"563", "564", "565", "566", "156"}},
        {2, false, true, {"563", "564", "565", "567", "125"}},
        {3, true, true, {"563", "564", "565", "566", "156", "567", "125"}},
        {std::nullopt, false, false, {"563", "564", "565"}},
    };
    for (const Case& c : cases) {
        carga({{566, "10"}, {567, "20"}, {156, "(10)"}, {125, "20"}});
        EjercicioAnt form = abre(c.tipo);
        EXPECT_EQ(form.lineaHabilitada(3), c.abre566);
        EXPECT_EQ(form.lineaHabilitada(4), c.abre567);
        EXPECT_TRUE(form.lineaHabilitada(0));
        // Only type 2 leaves the 566 line empty on load, even though 566 was loaded with 10.
        EXPECT_EQ(form.lines()[3].isEmpty(), c.tipo == 2);
        form.setLine(0, "1,000");
        ASSERT_TRUE(form.Aceptar());
        EXPECT_EQ(boxes.log, c.log) << (c.tipo ? *c.tipo : 0);
    }
}

TEST_F(EjercicioAntTest, Box156AndBox125Texts) {
    struct Case {
        const char* line;
        const char* b156;
    };
    for (const Case& c : {Case{"0", "0"}, Case{"1,234", "(1,234)"}, Case{"", ""}}) {
        EjercicioAnt form = abre(3);
        form.setLine(0, "5,000");
        form.setLine(3, c.line);
        form.setLine(4, "1,234");
        ASSERT_TRUE(form.Aceptar());
        EXPECT_EQ(box(156), c.b156);
        EXPECT_EQ(box(566), c.line);
        EXPECT_EQ(box(125), "1,234");
    }
}

TEST_F(EjercicioAntTest, CaptionsAndSentView) {
    EjercicioAnt form = abre(1, "156");
    EXPECT_EQ(form.caption(), "Detalle de la casilla 156");
    EXPECT_EQ(EjercicioAnt::lbl117(0), "Saldo a favor del ejercicio 2008");
    EXPECT_EQ(EjercicioAnt::lbl117(1), "Saldo a favor del ejercicio 2008 aplicado en el ejercicio 2009");
    EXPECT_EQ(EjercicioAnt::lbl117(2), "Saldo a favor del ejercicio 2008 aplicado en el ejercicio 2010");
    EXPECT_EQ(EjercicioAnt::lbl117(3), "Saldo a favor a aplicar a Rentas de Capital 2009");
    EXPECT_EQ(EjercicioAnt::lbl117(4), "Saldo a favor a aplicar a Rentas de Trabajo 2009");
    // A sent return disables all kLineas lines, refuses accept and writes nothing.
    EjercicioAnt enviada(contexto("125", true));
    for (int i = 0; i < EjercicioAnt::kLineas; ++i)
        EXPECT_FALSE(enviada.lineaHabilitada(i));
    enviada.setLine(0, "10");
    EXPECT_FALSE(enviada.Aceptar());
    EXPECT_TRUE(boxes.log.isEmpty());
}

// ---- FrmAmazonia --------------------------------------------------------------------------------

TEST_F(BoxesFixture, AmazoniaWritesATotalThatFits) {
    Amazonia form(contexto());
    // Twelve digits fit, and box 117 takes them in parentheses with separators.
    form.setTotal("123456789012");
    ASSERT_TRUE(form.Salir());
    EXPECT_EQ(box(117), "(123,456,789,012)");
    form.setTotal("1234567890123");
    // Thirteen digits are refused with a message, and box 117 keeps its previous total.
    EXPECT_FALSE(form.Salir());
    EXPECT_EQ(mensajes(), QStringList{"El total es demasiado grande. Debe modificar alguno de los montos. "});
    EXPECT_EQ(box(117), "(123,456,789,012)");
}

// The form starts from the box's value, so opening it on its own total and leaving writes the same.
TEST_F(BoxesFixture, AmazoniaOpenedTwiceOnItsOwnTotalKeepsIt) {
    engine.setText(117, QStringLiteral("1234"));
    // The total is read from 117 on opening: "1234" shows as "1,234", and the second opening reads
    // "(1,234)" as that same amount, so leaving again writes it unchanged.
    for (int opened = 1; opened <= 2; ++opened) {
        Amazonia form(contexto());
        EXPECT_EQ(form.total(), "1,234") << opened;
        ASSERT_TRUE(form.Salir());
        EXPECT_EQ(box(117), "(1,234)") << opened;
    }
    engine.setText(117, QString());
    // An empty box gives an empty total.
    EXPECT_EQ(Amazonia(contexto()).total(), "");
}

} // namespace
} // namespace details::boxes
