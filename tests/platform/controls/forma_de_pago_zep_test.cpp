/*
 * Checks the FormaDePagoZEP payment state alone: it starts empty and enabled, calls its listeners
 * once per real change, and reads several spellings of false as disabled.
 */
#include "platform/controls/forma_de_pago_zep.h"

#include <gtest/gtest.h>

namespace controls {
namespace {

TEST(FormaDePagoZEP, StartsEmptyAndAnnouncesOnlyRealChanges) {
    FormaDePagoZEP pago;
    int heard = 0;
    pago.addListener([&] { ++heard; });
    EXPECT_EQ(pago.formapago(), QString());
    EXPECT_TRUE(pago.isHabilitado());
    pago.setFormapago(QStringLiteral("XX"));
    pago.setFormapago(QStringLiteral("XX"));
    pago.setImporte(QStringLiteral("1,500"));
    // The repeated XX is no change, so only the first XX and the amount are heard.
    EXPECT_EQ(heard, 2);
    for (const char* off : {"False", "false", "0"}) {
        pago.setHabilitado(QString::fromLatin1(off));
        EXPECT_FALSE(pago.isHabilitado()) << off;
    }
    pago.setHabilitado(QStringLiteral("True"));
    EXPECT_TRUE(pago.isHabilitado());
}

} // namespace
} // namespace controls
