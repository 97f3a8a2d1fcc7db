/*
 * Cuts a fixed-width command line into the fields of an Argument and joins some of them into a
 * lookup key. keyStaysInFolder rejects keys that could leave a folder when used as a file name.
 */
#include "verifier/argument.h"

#include "platform/text/vb_string.h"

namespace verifier {

QString Argument::trimmedTaxpayer() const {
    return vb::Trim(taxpayerNumber);
}

QString Argument::key() const {
    return documentType + trimmedTaxpayer() + form + period + week;
}

QString commandLineText(const QStringList& argumentsAfterProgram) {
    return argumentsAfterProgram.join(u' ');
}

// Fields sit end to end from position 1: 2+15+4+6+1 puts the week at 28 and the NC number at 29.
// Year reuses the first four characters of the period rather than having its own slot.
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

// Backslash, slash, colon or ".." anywhere in the key rejects it.
bool keyStaysInFolder(const QString& key) {
    return !key.contains(u'\\') && !key.contains(u'/') && !key.contains(u':') && !key.contains(u"..");
}

} // namespace verifier
