#pragma once

#include "printing/print_commands.h"

#include <QString>
#include <stdexcept>
#include <vector>

class QIODevice;

namespace printing {

// A line of a report file that cannot be read: a number beyond the 16-bit range, a bold field that
// is neither a Boolean nor a number, a command short of fields, a directive without its closing
// tag or with a colour that is not one. The reader stops there rather than draw half a report.
class UnreadableLine : public std::runtime_error {
public:
    UnreadableLine(int lineNumber, QString line, QString reason);
    int lineNumber() const { return lineNumber_; } // from 1
    const QString& line() const { return line_; }
    const QString& reason() const { return reason_; }
    // "Línea n del reporte ilegible (reason): line".
    QString text() const;

private:
    int lineNumber_;
    QString line_;
    QString reason_;
};

// Every command of a report file in the family's code page, in order. A line is passed over when
// its keyword is one the format does not know (a directive with another tag included) or when no
// keyword ends in it. Throws UnreadableLine with the line's number.
std::vector<PrintCommand> readCommands(QIODevice& file);
std::vector<PrintCommand> readCommands(const QByteArray& contents);

} // namespace printing
