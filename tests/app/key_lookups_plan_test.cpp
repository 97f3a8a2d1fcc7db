// The shared lookups of the family's reference tables (PARAM's codes and rates, the user's row of
// CLAVES, the texts of ERROR), as the engine plans them.
#include "app/code_lookups.h"
#include "app/combo_items.h"
#include "app/input_checks.h"
#include "app/messages.h"
#include "app/param_lookups.h"
#include "app/taxpayers.h"
#include "app/version.h"
#include "tests/support/installed_database.h"
#include "tests/support/statement_log.h"

#include <gtest/gtest.h>

namespace {

const QString kEjercicio = QStringLiteral("2009");

// Every lookup a return makes of the family's shared tables, once each.
void lookUpEverything(db::Database& base) {
    app::LeeParam(base, QStringLiteral("044"), QStringLiteral("6"), 11, 1);
    app::DescripcionDocumento(base, QStringLiteral("1"), 1);
    app::LongitudDocumento(base, QStringLiteral("1"));
    app::TasaVigenteEjercicio(base, QStringLiteral("916"), kEjercicio);
    app::ObtieneUIT(base, kEjercicio);
    app::ConsultaCodigos(base, QStringLiteral("979"));
    app::ConsultaUIT(base);
    app::ItemsComboParam(base, QStringLiteral("979"), QStringLiteral("*"), 60, 1);
    app::ItemsComboParamCodigo(base, QStringLiteral("678"), QStringLiteral("*"), 40, 1, false, 41);
    app::ItemsComboTipoDoc(base, 96, true);
    app::FilasParam(base, QStringLiteral("233"), {.marca = 68});
    app::ValorFuncionParam(base, QStringLiteral("004"), QStringLiteral("02"));
    app::ValorFuncionParam(base, QStringLiteral("004"), QStringLiteral("02"), app::BlancosClave::Todos);
    app::FuncionVersion(base, QStringLiteral("7724"));
    app::ValidaNumDoc(base, QStringLiteral("6"), QStringLiteral("20100000001"));
    app::TipoUsuario(base, QStringLiteral("ADMIN"));
    app::DescripcionError(base, 3022);
}

// Each lookup is a search through an index, and none costs more when the family's tables hold
// many more rows of other codes and other taxpayers: its time follows what it finds.
TEST(KeyLookups, EveryLookupOfTheSharedTablesIsServedByAnIndex) {
    InstalledDatabase installed;
    EXPECT_EQ(testkit::checkPlans(installed.database(), [&] { lookUpEverything(installed.database()); },
                                  {"FROM [PARAM]", "FROM [CLAVES]", "FROM [ERROR]"})
                  .faults(),
              "");
}

} // namespace
