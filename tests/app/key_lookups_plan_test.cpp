// The shared lookups of the family's reference tables (PARAM's codes and rates, the user's row of
// CLAVES, the texts of ERROR), as the engine plans them.
#include "app/code_lookups.h"
#include "app/globals.h"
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
void lookUpEverything() {
    app::LeeParam(*app::goBase, QStringLiteral("044"), QStringLiteral("6"), 11, 1);
    app::DescripcionDocumento(*app::goBase, QStringLiteral("1"), 1);
    app::LongitudDocumento(*app::goBase, QStringLiteral("1"));
    app::TasaVigenteEjercicio(*app::goBase, QStringLiteral("916"), kEjercicio);
    app::ObtieneUIT(*app::goBase, kEjercicio);
    app::ConsultaCodigos(QStringLiteral("979"));
    app::ConsultaUIT();
    app::FuncionVersion(*app::goBase, QStringLiteral("7724"));
    app::ValidaNumDoc(*app::goBase, QStringLiteral("6"), QStringLiteral("20100000001"));
    app::TipoUsuario(*app::goBase);
    app::DescripcionError(*app::goBase, 3022);
}

// Each lookup is a search through an index, and none costs more when the family's tables hold
// many more rows of other codes and other taxpayers: its time follows what it finds.
TEST(KeyLookups, EveryLookupOfTheSharedTablesIsServedByAnIndex) {
    InstalledDatabase installed;
    app::gsSysUser = QStringLiteral("ADMIN");
    EXPECT_EQ(testkit::checkPlans(installed.database(), lookUpEverything,
                                  {"FROM [PARAM]", "FROM [CLAVES]", "FROM [ERROR]"})
                  .faults(),
              "");
}

} // namespace
