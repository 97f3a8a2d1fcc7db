#pragma once

#include <cstdint>
#include <cstring>

// UTF-16 text read four units at a time, for the loops that copy texts that are nearly always
// plain ASCII into bytes: one test and one store per four characters.
namespace vb::ascii {

inline constexpr std::uint64_t kOnes = 0x0001000100010001;

// The four units starting at `from`, in one word.
inline std::uint64_t fourUnits(const char16_t* from) {
    std::uint64_t units = 0;
    std::memcpy(&units, from, sizeof units);
    return units;
}

// Whether each of the four units is below 0x80.
constexpr bool allBelow0x80(std::uint64_t units) {
    return (units & 0xFF80FF80FF80FF80) == 0;
}

// Nonzero when one of the four units equals `c`: exact for "any", whatever the others hold.
constexpr std::uint64_t anyUnitIs(std::uint64_t units, char16_t c) {
    const std::uint64_t x = units ^ (kOnes * c);
    return (x - kOnes) & ~x & 0x8000800080008000;
}

// The low byte of each of the four units, in the order of the units whatever the machine's byte
// order, to be stored with memcpy.
constexpr std::uint32_t lowBytes(std::uint64_t units) {
    return static_cast<std::uint32_t>((units & 0xFF) | ((units >> 8) & 0xFF00) | ((units >> 16) & 0xFF0000) |
                                      ((units >> 24) & 0xFF000000));
}

// Copies the low bytes of the units four at a time, while `plain` accepts each four (at least
// allBelow0x80), and moves `from` and `to` past what it copied. What is left, fewer than four units
// or the four `plain` refused, is the caller's to go through one by one.
template <typename Plain>
void copyPlainFours(const char16_t*& from, const char16_t* last, char*& to, Plain plain) {
    for (; last - from >= 4; from += 4, to += 4) {
        const std::uint64_t units = fourUnits(from);
        if (!plain(units))
            return;
        const std::uint32_t bytes = lowBytes(units);
        std::memcpy(to, &bytes, sizeof bytes);
    }
}

} // namespace vb::ascii
