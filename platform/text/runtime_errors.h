#pragma once

#include <QString>

// The run-time's error numbers that runs of this system report, with their standard texts.
namespace vb {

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

// The standard text of an error number that has none of its own, here and in the database's.
inline const QString kErrorDefinido = QStringLiteral("Error definido por la aplicación o por el objeto");

// The standard text of a run-time error number ("No coinciden los tipos" for 13).
QString errorText(int number);

} // namespace vb
