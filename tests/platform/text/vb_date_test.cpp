#include "platform/text/vb_date.h"

#include <QDate>
#include <QString>
#include <gtest/gtest.h>
#include <optional>

namespace {

struct DateCase {
    const char* text;
    QDate expected; // invalid: no date
};

void expectParses(std::optional<QDate> (*parse)(QAnyStringView), const DateCase& c) {
    const auto parsed = parse(QString::fromUtf8(c.text));
    if (!c.expected.isValid()) {
        EXPECT_FALSE(parsed.has_value()) << '"' << c.text << '"';
    } else {
        ASSERT_TRUE(parsed.has_value()) << '"' << c.text << '"';
        EXPECT_EQ(*parsed, c.expected) << '"' << c.text << '"';
    }
}

TEST(VbDate, ParsesDayFirstTexts) {
    const DateCase cases[] = {
        {"31/12/2009", QDate(2009, 12, 31)},
        {"1/2/2009", QDate(2009, 2, 1)},
        {"29/02/2008", QDate(2008, 2, 29)},
        {"29/02/2009", QDate()},
        {"32/01/2009", QDate()},
        {"00/01/2009", QDate()},
        {"01/13/2009", QDate()},
        {"__/__/____", QDate()},
        {"31/12/09", QDate()},
        {"2009/12/31", QDate()},
        {" 31/12/2009", QDate()},
        {"31-12-2009", QDate()},
        {"", QDate()},
        {"01/01/1850", QDate(1850, 1, 1)},
    };
    for (const DateCase& c : cases) {
        expectParses(&vb::parseDmy, c);
    }
}

TEST(VbDate, ParsesIsoAndCompactTexts) {
    const DateCase iso[] = {
        {"2009-12-31", QDate(2009, 12, 31)},
        {"2009-2-3", QDate()},
        {"2009-02-30", QDate()},
        {"20091231", QDate()},
        {"", QDate()},
    };
    for (const DateCase& c : iso) {
        expectParses(&vb::parseIso, c);
    }
    const DateCase compact[] = {
        {"20090101", QDate(2009, 1, 1)},
        {"20091301", QDate()},
        {"2009011", QDate()},
        {"2009-1-1", QDate()},
    };
    for (const DateCase& c : compact) {
        expectParses(&vb::parseYmdCompact, c);
    }
}

TEST(VbDate, ReadsDateTextsAsTheRunTimeDoes) {
    const DateCase cases[] = {
        {"2009/12/31", QDate(2009, 12, 31)},
        {"31/12/2009", QDate(2009, 12, 31)},
        {" 31-12-2009 ", QDate(2009, 12, 31)},
        {"2009-12-31", QDate(2009, 12, 31)},
        {"12/2009", QDate()},
        {"31/12/2009/1", QDate()},
        {"2009/02/29", QDate()},
        {"abc", QDate()},
    };
    for (const DateCase& c : cases) {
        expectParses(&vb::parseDateText, c);
    }
}

TEST(VbDate, StoredDatesAreShownDayFirstAndOtherTextsAsTheyAre) {
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"2010-03-02", "02/03/2010"},
        {"2010-03-02 10:11:12", "02/03/2010"},
        {"2010-3-2", "2010-3-2"},
        {"2009-02-29", "2009-02-29"},
        {"", ""},
        {"ABC", "ABC"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::dmyFromStored(QString::fromLatin1(c.stored)).toStdString(), c.shown) << c.stored;
}

TEST(VbDate, FormatsBothWays) {
    EXPECT_EQ(vb::formatDmy(QDate(2009, 1, 5)).toStdString(), "05/01/2009");
    EXPECT_EQ(vb::formatIso(QDate(2009, 1, 5)).toStdString(), "2009-01-05");
    EXPECT_EQ(vb::formatIso(QDate(850, 1, 5)).toStdString(), "0850-01-05");
    EXPECT_EQ(vb::formatDmy(QDate()).toStdString(), "");
    EXPECT_EQ(vb::formatIso(QDate()).toStdString(), "");
    const QDate d(2013, 11, 22);
    EXPECT_EQ(vb::parseDmy(vb::formatDmy(d)), d);
    EXPECT_EQ(vb::parseIso(vb::formatIso(d)), d);
}

} // namespace
