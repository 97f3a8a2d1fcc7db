#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace companion {

// The 36-character argument that names a saved return, cut by position. A field past the end
// of a shorter argument is empty; characters after position 36 are not read.
struct Argument {
    QString documentType;   // positions 1-2
    QString taxpayerNumber; // positions 3-17, as cut (trailing blanks included)
    QString form;           // positions 18-21
    QString period;         // positions 22-27
    QString year;           // positions 22-25
    QString week;           // position 28
    QString ncNumber;       // positions 29-36, not used by the check

    QString trimmedTaxpayer() const;
    // Document type, trimmed taxpayer number, form, period and week joined: the name of the
    // report and of the send file in the work folder.
    QString key() const;
};

// The command line after the program's name as one text. A caller that did not quote the
// argument had it split at the blanks that pad the taxpayer number: a first piece of at most
// 17 characters is padded back to them, so that the second starts at the form number again.
// Empty when the pieces cannot be put back by position (more than two, or a longer first).
std::optional<QString> commandLineText(const QStringList& argumentsAfterProgram);

Argument cutArgument(const QString& commandLine);

// Where in the argument (positions from 1) a program takes the key of its files from.
struct KeyPositions {
    qsizetype first;
    qsizetype last;
};
// Argument::key(): document type, taxpayer number, form, period and week.
inline constexpr KeyPositions kReturnKeyPositions{1, 28};

// Why `key`, taken from `commandLine` at `positions`, cannot name the return's files, or the empty
// text when it can. A key names them when it is not empty, holds only characters that show (no
// control character, no direction mark or other invisible format character, no line or paragraph
// separator), neither begins nor ends with a blank nor begins with a dot (a name no listing shows as
// it is), and could not name a file outside the folder (a backslash, a slash, a colon or two dots
// in a row). An empty key of an argument that is not blank is told by the positions it lacks.
QString keyProblem(const QString& key, const QString& commandLine, KeyPositions positions);

// Why the argument cannot name a return, or the empty text: every field it holds shows as it is
// (as keyProblem judges characters), whether or not it goes into the key.
QString argumentProblem(const Argument& argument);

} // namespace companion
