/*
 * Checks that CargaListasCasillas, run after resetGlobals, fills gaCasillasRenta1 to
 * gaCasillasRenta4 with exactly these codes in exactly this order, and that a second call gives
 * the same lists and does not add to them.
 */
#include "app/box_lists.h"
#include "app/globals.h"

#include <gtest/gtest.h>

namespace {

using Boxes = std::vector<QString>;

// The lists as the clean-up walks them: order and repeats matter (150 twice in the first).
const Boxes kCapital{"100", "102", "501", "502", "503", "151", "515", "153", "154", "155",
                     "150", "156", "133", "157", "159", "160", "161", "162", "163", "164",
                     "166", "557", "558", "147", "148", "149", "150", "566", "152"};
const Boxes kWork{"107", "507", "508", "108", "509", "111", "510", "511", "512", "522",
                  "519", "513", "115", "116", "528", "117", "517", "120", "122", "124",
                  "158", "125", "127", "128", "130", "131", "132", "141", "140", "142",
                  "144", "145", "146", "168", "526", "527", "555", "562", "567", "169"};
// Both difference lists end in 167, a code that appears in neither of the first two lists.
const Boxes kCapitalDifferences{"100", "133", "152", "167"};
const Boxes kWorkDifferences{"107", "108", "111", "522", "127", "130", "131", "128", "169", "167"};

// Whole vectors are compared, so a code that is missing, extra, repeated differently or out of
// place fails the check.
void expectTheFourLists() {
    EXPECT_EQ(app::gaCasillasRenta1, kCapital);
    EXPECT_EQ(app::gaCasillasRenta2, kWork);
    EXPECT_EQ(app::gaCasillasRenta3, kCapitalDifferences);
    EXPECT_EQ(app::gaCasillasRenta4, kWorkDifferences);
}

TEST(CargaListasCasillas, FillsTheFourListsInTheirOrder) {
    app::resetGlobals();
    app::CargaListasCasillas();
    expectTheFourLists();
}

TEST(CargaListasCasillas, FillingAgainGivesTheSameLists) {
    app::resetGlobals();
    app::CargaListasCasillas();
    app::CargaListasCasillas();
    expectTheFourLists();
}

} // namespace
