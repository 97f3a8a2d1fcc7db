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

} // namespace
