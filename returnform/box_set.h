#pragma once

#include <cstdint>
#include <span>

// The boxes ("casillas") of the open return as data: which numbers are boxes, how each looks when
// the form opens, and the box lists the form's procedures walk.
namespace returnform {

// The highest number a box can have; box numbers index plain arrays of this size plus one.
inline constexpr int kMaxBoxNumber = 999;

// VB colours the box states are shown with.
namespace colour {
inline constexpr std::uint32_t kWhite = 0x00FFFFFF;      // entered
inline constexpr std::uint32_t kCyan = 0x00FFFF00;       // assisted: a detail form behind the box
inline constexpr std::uint32_t kButtonFace = 0x8000000F; // off: computed or not applicable
inline constexpr std::uint32_t kGrey = 0x00C0C0C0;       // read-only view of a sent return
inline constexpr std::uint32_t kWindow = 0x80000005;     // an enabled document-type combo
} // namespace colour

// How a box looks when the form opens.
struct BoxDesign {
    int number = 0;
    std::uint32_t backColor = colour::kWhite;
    bool enabled = true;
    bool locked = false;
    bool visible = true;
    int maxLength = 0; // 0: no limit
};

// Every box of the return, ascending.
std::span<const BoxDesign> boxDesigns();

// True when n is a box of the return.
bool isBox(int n);

// The boxes saved one by one as box rows and greyed by the read-only view (aCasillas), in the
// form's order: 111 numbers.
std::span<const int> aCasillas();
// The same list under the name the save uses for it.
inline std::span<const int> aCasillasGrabar() {
    return aCasillas();
}

// The boxes shown in credit form, which Vale reads as absolute values.
bool isCreditBox(int n);

// Boxes with a detail form that the read-only view of a sent return leaves as they are.
std::span<const int> boxesKeptBySentView();

} // namespace returnform
