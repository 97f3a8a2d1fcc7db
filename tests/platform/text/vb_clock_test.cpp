#include "platform/text/vb_clock.h"

#include <QtGlobal>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Sets ZEP_FIXED_NOW for one test and puts back what was there.
class FixedNow {
public:
    explicit FixedNow(const char* value) : had_(qEnvironmentVariableIsSet(kName)), old_(qgetenv(kName)) {
        if (value != nullptr)
            qputenv(kName, value);
        else
            qunsetenv(kName);
    }
    ~FixedNow() {
        if (had_)
            qputenv(kName, old_);
        else
            qunsetenv(kName);
    }
    FixedNow(const FixedNow&) = delete;
    FixedNow& operator=(const FixedNow&) = delete;

private:
    static constexpr const char* kName = "ZEP_FIXED_NOW";
    bool had_;
    QByteArray old_;
};

bool nearSystemTime(const QDateTime& moment) {
    return std::abs(moment.secsTo(QDateTime::currentDateTime())) < 60;
}

TEST(ClockFromEnvironment, AFixedMomentStaysAndIsReadOnceAtStart) {
    vb::Clock reloj;
    {
        const FixedNow fixed("2010-03-15T23:59:59");
        reloj = vb::clockFromEnvironment();
    }
    // The variable is gone: the clock made at start still says the moment it read.
    const QDateTime expected(QDate(2010, 3, 15), QTime(23, 59, 59));
    EXPECT_EQ(reloj(), expected);
    EXPECT_EQ(reloj(), expected);
}

TEST(ClockFromEnvironment, WithoutAUsableMomentIsTheSystemClock) {
    for (const char* value : {static_cast<const char*>(nullptr), "", "15/03/2010", "2010-02-30T10:00:00"}) {
        const FixedNow fixed(value);
        const vb::Clock reloj = vb::clockFromEnvironment();
        EXPECT_TRUE(nearSystemTime(reloj())) << (value == nullptr ? "unset" : value);
    }
}

} // namespace
