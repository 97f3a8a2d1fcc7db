#pragma once

#include "platform/text/runtime_errors.h"

#include <QString>
#include <stdexcept>

namespace sendreport {

namespace errnum = vb::errnum;

// A failure that ends the run with the technical-error message: its number, and a description
// that begins with the number's standard text and says what failed.
class TechnicalError : public std::runtime_error {
public:
    // The description is the standard text of `number`, ": " and `particulars`.
    TechnicalError(int number, const QString& particulars);
    int number() const { return number_; }
    const QString& description() const { return description_; }

private:
    int number_;
    QString description_;
};

// TechnicalError 76 when `folder` is not a folder.
void requireFolder(const QString& folder);

} // namespace sendreport
