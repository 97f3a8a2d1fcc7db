#include "companion/argument.h"

#include "platform/text/vb_string.h"

namespace companion {

QString Argument::trimmedTaxpayer() const {
    return vb::Trim(taxpayerNumber);
}

QString Argument::key() const {
    return documentType + trimmedTaxpayer() + form + period + week;
}

std::optional<QString> commandLineText(const QStringList& argumentsAfterProgram) {
    constexpr qsizetype kFormPosition = 18;
    switch (argumentsAfterProgram.size()) {
    case 0:
        return QString();
    case 1:
        return argumentsAfterProgram.constFirst();
    case 2:
        // Only the taxpayer number's padding holds blanks; how many the split took is lost.
        if (argumentsAfterProgram.constFirst().size() < kFormPosition)
            return argumentsAfterProgram.constFirst().leftJustified(kFormPosition - 1) +
                   argumentsAfterProgram.constLast();
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

Argument cutArgument(const QString& commandLine) {
    Argument a;
    a.documentType = vb::Mid(commandLine, 1, 2);
    a.taxpayerNumber = vb::Mid(commandLine, 3, 15);
    a.form = vb::Mid(commandLine, 18, 4);
    a.period = vb::Mid(commandLine, 22, 6);
    a.year = vb::Mid(commandLine, 22, 4);
    a.week = vb::Mid(commandLine, 28, 1);
    a.ncNumber = vb::Mid(commandLine, 29, 8);
    return a;
}

bool keyStaysInFolder(const QString& key) {
    return !key.contains(u'\\') && !key.contains(u'/') && !key.contains(u':') && !key.contains(u"..");
}

} // namespace companion
