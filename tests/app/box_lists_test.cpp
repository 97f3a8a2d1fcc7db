#include "app/box_lists.h"
#include "app/globals.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

TEST(CargaListasCasillas, FillsTheFourListsInTheirOrder) {
    app::resetGlobals();
    app::CargaListasCasillas();
    EXPECT_EQ(app::gaCasillasRenta1.size(), 29u);
    EXPECT_EQ(app::gaCasillasRenta2.size(), 40u);
    EXPECT_EQ(app::gaCasillasRenta3.size(), 4u);
    EXPECT_EQ(app::gaCasillasRenta4.size(), 10u);

    EXPECT_EQ(app::gaCasillasRenta1.front(), QStringLiteral("100"));
    EXPECT_EQ(app::gaCasillasRenta1.back(), QStringLiteral("152"));
    EXPECT_EQ(std::count(app::gaCasillasRenta1.begin(), app::gaCasillasRenta1.end(), QStringLiteral("150")),
              2);
    EXPECT_EQ(app::gaCasillasRenta1[10], QStringLiteral("150"));
    EXPECT_EQ(app::gaCasillasRenta1[26], QStringLiteral("150"));
    EXPECT_EQ(app::gaCasillasRenta2.front(), QStringLiteral("107"));
    EXPECT_EQ(app::gaCasillasRenta2.back(), QStringLiteral("169"));
    EXPECT_EQ(app::gaCasillasRenta3, (std::vector<QString>{"100", "133", "152", "167"}));
    EXPECT_EQ(app::gaCasillasRenta4.back(), QStringLiteral("167"));
    for (const auto* list :
         {&app::gaCasillasRenta1, &app::gaCasillasRenta2, &app::gaCasillasRenta3, &app::gaCasillasRenta4}) {
        for (const QString& box : *list)
            EXPECT_EQ(box.size(), 3) << box.toStdString();
    }
}

TEST(CargaListasCasillas, FillingAgainGivesTheSameLists) {
    app::resetGlobals();
    app::CargaListasCasillas();
    const auto first = app::gaCasillasRenta1;
    const auto second = app::gaCasillasRenta2;
    app::CargaListasCasillas();
    EXPECT_EQ(app::gaCasillasRenta1, first);
    EXPECT_EQ(app::gaCasillasRenta2, second);
    EXPECT_EQ(app::gaCasillasRenta4.size(), 10u);
}

} // namespace
