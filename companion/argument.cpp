#include "companion/argument.h"

#include "platform/text/vb_string.h"

#include <algorithm>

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
    // A line break (or any other control character) would go into the file's name, where no
    // listing shows it and no other program expects it.
    const bool control = std::any_of(key.begin(), key.end(), [](QChar c) { return c.unicode() < 0x20; });
    return !control && !key.contains(u'\\') && !key.contains(u'/') && !key.contains(u':') &&
           !key.contains(u"..");
}

} // namespace companion
