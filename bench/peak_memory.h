#pragma once

#include <QByteArray>
#include <QFile>
#include <malloc.h>

namespace bench {

// A field of /proc/self/status in kilobytes ("VmRSS", "VmHWM"); -1 when it cannot be read.
inline long statusKilobytes(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').constFirst().toLong();
    }
    return -1;
}

// How far the resident memory rose above where it stood when this was made. Freed memory that
// the allocator still holds is given back first, so that using it again shows as a rise.
class PeakMemory {
public:
    PeakMemory() {
        malloc_trim(0);
        // Writing 5 sets the process's peak resident size back to its current one.
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        valid_ = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
        clear.close();
        base_ = statusKilobytes("VmRSS");
    }
    // -1 where the system cannot set the peak back.
    double grownMiB() const {
        return valid_ ? static_cast<double>(statusKilobytes("VmHWM") - base_) / 1024.0 : -1.0;
    }

private:
    bool valid_ = false;
    long base_ = 0;
};

} // namespace bench
