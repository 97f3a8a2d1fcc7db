#include "returnform/box_lists.h"

#include "app/globals.h"
#include "returnform/box_catalogue.h"

namespace returnform {
namespace {

std::vector<QString> texts(const std::vector<int>& boxes) {
    std::vector<QString> out;
    out.reserve(boxes.size());
    for (int box : boxes)
        out.push_back(QString::number(box));
    return out;
}

} // namespace

void CargaListasCasillas() {
    app::gaCasillasRenta1 = texts(boxesOfIncome(IncomeType::Capital));
    app::gaCasillasRenta2 = texts(boxesOfIncome(IncomeType::Work));
    app::gaCasillasRenta3 = texts(differenceBoxesOf(IncomeType::Capital));
    app::gaCasillasRenta4 = texts(differenceBoxesOf(IncomeType::Work));
}

} // namespace returnform
