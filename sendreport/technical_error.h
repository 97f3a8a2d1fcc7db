#pragma once

#include <QString>
#include <stdexcept>

namespace sendreport {

// The run-time error numbers the run reports, with their standard texts.
namespace errnum {
inline constexpr int InvalidCall = 5;
inline constexpr int Overflow = 6;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int TypeMismatch = 13;
inline constexpr int Internal = 51;
inline constexpr int PathFileAccess = 75;
inline constexpr int PathNotFound = 76;
inline constexpr int InvalidUseOfNull = 94;
} // namespace errnum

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

// The standard text of a run-time error number.
QString standardText(int number);

// TechnicalError 76 when `folder` is not a folder.
void requireFolder(const QString& folder);

} // namespace sendreport
