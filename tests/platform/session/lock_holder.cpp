// Takes the lock of a program name in a folder, says "held" or "busy", and keeps the lock until
// its standard input ends.
#include "platform/session/single_instance.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: single_instance_holder LOCK_FOLDER PROGRAM_NAME\n", stderr);
        return 2;
    }
    windows::SingleInstance instance(QString::fromLocal8Bit(argv[1]));
    if (!instance.tryAcquire(QString::fromLocal8Bit(argv[2]))) {
        std::puts("busy");
        return 3;
    }
    std::puts("held");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
