/*
 * Converts the catalogue's income-type box lists into box-number texts; each of the four functions
 * instantiates the template once and so owns its own cached vector, built on its first call.
 */
#include "returnform/box_lists.h"

#include "returnform/box_catalogue.h"

namespace returnform {
namespace {

// The catalogue's list as texts, made at the first call.
template <std::vector<int> (*Boxes)(IncomeType), IncomeType Type> const std::vector<QString>& texts() {
    // A function-local static is initialised once per instantiation, and thread-safe since C++11.
    static const std::vector<QString> list = [] {
        std::vector<QString> out;
        for (int box : Boxes(Type))
            out.push_back(QString::number(box));
        return out;
    }();
    return list;
}

} // namespace

const std::vector<QString>& gaCasillasRenta1() {
    return texts<boxesOfIncome, IncomeType::Capital>();
}

const std::vector<QString>& gaCasillasRenta2() {
    return texts<boxesOfIncome, IncomeType::Work>();
}

const std::vector<QString>& gaCasillasRenta3() {
    return texts<differenceBoxesOf, IncomeType::Capital>();
}

const std::vector<QString>& gaCasillasRenta4() {
    return texts<differenceBoxesOf, IncomeType::Work>();
}

} // namespace returnform
