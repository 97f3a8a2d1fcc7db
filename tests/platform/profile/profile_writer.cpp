// Rewrites one key of a settings file without end, alternating two long values, until it
// is killed. Prints "ready" after the first write.
#include "platform/profile/profile.h"

#include <QString>
#include <iostream>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::cerr << "usage: profile_writer FILE\n";
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    const QString values[] = {QString(4096, QLatin1Char('A')), QString(4096, QLatin1Char('B'))};
    for (unsigned long n = 0;; ++n) {
        if (!profile::WritePrivateProfileString(QStringLiteral("Options"), QStringLiteral("SystemDB"),
                                                values[n % 2], file)) {
            std::cerr << "write failed\n";
            return 1;
        }
        if (n == 0)
            std::cout << "ready" << std::endl;
    }
}
