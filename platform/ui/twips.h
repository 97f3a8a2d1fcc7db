#pragma once

// The forms' unit of placement and size: twips, 15 to a pixel.
namespace ui {

inline constexpr int kTwipsPerPixel = 15;

// Pixels for a length in twips; the remainder is dropped.
constexpr int twips(int value) {
    return value / kTwipsPerPixel;
}

} // namespace ui
