/*
 * Turns fixed box numbers into the four global lists gaCasillasRenta1 to gaCasillasRenta4. Each
 * call of CargaListasCasillas assigns whole new vectors, so a repeat call replaces the lists
 * rather than appending to them.
 */
#include "app/box_lists.h"

#include "app/globals.h"

#include <initializer_list>

namespace app {
namespace {

// Converts each literal by Latin-1, keeping the given order and any duplicates. The reserve sizes
// the vector once for the known count.
std::vector<QString> boxes(std::initializer_list<const char*> numbers) {
    std::vector<QString> out;
    out.reserve(numbers.size());
    for (const char* n : numbers)
        out.push_back(QString::fromLatin1(n));
    return out;
}

} // namespace

void CargaListasCasillas() {
    // Box 150 stands twice: the second pass finds nothing left to clear.
    gaCasillasRenta1 = boxes({"100", "102", "501", "502", "503", "151", "515", "153", "154", "155",
                              "150", "156", "133", "157", "159", "160", "161", "162", "163", "164",
                              "166", "557", "558", "147", "148", "149", "150", "566", "152"});
    gaCasillasRenta2 = boxes({"107", "507", "508", "108", "509", "111", "510", "511", "512", "522",
                              "519", "513", "115", "116", "528", "117", "517", "120", "122", "124",
                              "158", "125", "127", "128", "130", "131", "132", "141", "140", "142",
                              "144", "145", "146", "168", "526", "527", "555", "562", "567", "169"});
    // These short lists reuse numbers from the first two, such as 100, 133 and 152 from the first
    // and 107 and 108 from the second. They also add 167, which neither of those holds.
    gaCasillasRenta3 = boxes({"100", "133", "152", "167"});
    gaCasillasRenta4 = boxes({"107", "108", "111", "522", "127", "130", "131", "128", "169", "167"});
}

} // namespace app
