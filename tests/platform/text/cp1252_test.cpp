#include "platform/text/cp1252.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {

QByteArray everyByte() {
    QByteArray all;
    for (int b = 0; b < 256; ++b) {
        all.append(static_cast<char>(b));
    }
    return all;
}

TEST(Cp1252, EveryByteSurvivesARoundTrip) {
    const QByteArray all = everyByte();
    EXPECT_EQ(vb::toCp1252(vb::fromCp1252(all)), all);
}

TEST(Cp1252, AgreesWithTheSystemConverterWhereItHasOne) {
    QStringDecoder decoder("windows-1252");
    if (!decoder.isValid()) {
        GTEST_SKIP() << "the toolkit has no windows-1252 converter here";
    }
    const QString expected = decoder(everyByte());
    EXPECT_EQ(vb::fromCp1252(everyByte()), expected);
}

TEST(Cp1252, SpanishTextAndTheHighPage) {
    const QString text = QString::fromUtf8("Año Ñandú €1 “x” – Período");
    const QByteArray bytes = vb::toCp1252(text);
    EXPECT_EQ(bytes, QByteArray("A\xF1o \xD1\x61nd\xFA \x80\x31 \x93x\x94 \x96 Per\xEDodo"));
    EXPECT_EQ(vb::fromCp1252(bytes), text);
}

TEST(Cp1252, MissingCharactersBecomeQuestionMarks) {
    EXPECT_EQ(vb::toCp1252(QString::fromUtf8("a漢b")), QByteArray("a?b"));
    EXPECT_EQ(vb::toCp1252(QString::fromUtf8("a\U0001F600b")), QByteArray("a?b"));
    EXPECT_EQ(vb::toCp1252(QString(QChar(0xD800))), QByteArray("?"));
}

TEST(Cp1252, CapitalsStayInTheCodePage) {
    struct Case {
        const char* text;
        const char* upper;
    };
    const Case cases[] = {
        {"peña maría", "PEÑA MARÍA"},
        {"straße", "STRAßE"},   // no single-byte capital: kept, and the length with it
        {"µg", "µG"},           // its capital is Greek, outside the code page
        {"ÿ š ž œ", "Ÿ Š Ž Œ"}, // capitals of the code page's high half
        {"àéîõüç", "ÀÉÎÕÜÇ"},
        {"a1|-", "A1|-"},
        {"漢x", "漢X"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(vb::toUpperCp1252(text), QString::fromUtf8(c.upper)) << c.text;
    }
    // Every character of the page stays one character of the page.
    const QString all = vb::fromCp1252(everyByte());
    const QString upper = vb::toUpperCp1252(all);
    ASSERT_EQ(upper.size(), all.size());
    EXPECT_EQ(vb::fromCp1252(vb::toCp1252(upper)), upper);
}

} // namespace
