/*
 * Builds the design-time record of each box from hand-written groups of box numbers sorted by
 * opening look, with their maximum lengths and a separate hidden list, then sorts the records by
 * number and caches them at first use. isBox answers from a flag array made from those records, so
 * only the numbers in the groups count as boxes. Fixed lists give the boxes saved one by one, the
 * credit boxes and the boxes the sent-return view leaves open.
 */
#include "returnform/box_set.h"

#include <algorithm>
#include <array>
#include <vector>

namespace returnform {
namespace {

// Inside this anonymous namespace this enum hides returnform::Look.
enum class Look { Entered, Assisted, Computed, Locked, Disabled };

struct Group {
    Look look;
    std::vector<int> boxes;
    // Groups that give no length keep 0.
    int maxLength = 0;
};

// The boxes of the form by how they look when it opens.
std::vector<Group> groups() {
    // The order of the groups and of the boxes within them does not change the result, since
    // buildDesigns sorts by number.
    return {
        {Look::Computed, {100, 501, 502, 503, 515, 507, 508, 509, 510, 511, 512, 513, 517,
                          120, 141, 142, 145, 146, 153, 155, 158, 159, 161, 163, 164, 518}},
        {Look::Locked, {167}},
        {Look::Assisted, {102, 151, 107, 108, 111, 115, 519, 522, 117, 122, 124,
                          125, 127, 128, 130, 131, 132, 133, 154, 157, 200, 201}},
        {Look::Entered,
         {116, 528, 144, 156, 162, 166, 168, 203, 212, 213, 214, 220, 221, 222, 223, 231, 232}},
        {Look::Entered, {140, 160}, 1},
        {Look::Entered, {819, 820, 821, 822, 823, 824, 825, 817, 818}, 30},
        {Look::Entered, {208, 209, 211, 302, 236}, 12},
        {Look::Entered, {215, 217, 218, 219, 229, 230}, 11},
        {Look::Disabled, {801, 802, 803}, 15},
        {Look::Entered, {811, 812, 813, 814, 815, 890}, 15},
        // Lines and pieces behind other boxes
        {Look::Entered,
         {147, 148, 149, 150, 526, 527, 555, 562, 535, 536, 537, 538, 539, 530, 531, 532, 533, 534, 540,
          557, 558, 563, 564, 565, 566, 567, 152, 169, 118, 827, 891, 829, 892, 831, 832, 833, 834, 835}},
    };
}

// Hidden boxes are invisible whatever group they sit in; the list is searched once per box.
constexpr std::array kHidden{117, 118, 147, 148, 149, 150, 152, 169, 215, 217, 218, 219, 220,
                             221, 222, 223, 526, 527, 528, 530, 531, 532, 533, 534, 535, 536,
                             537, 538, 539, 540, 555, 557, 558, 562, 563, 564, 565, 566, 567,
                             822, 823, 824, 825, 827, 829, 831, 832, 833, 834, 835, 891, 892};

std::vector<BoxDesign> buildDesigns() {
    std::vector<BoxDesign> out;
    for (const Group& g : groups()) {
        for (int n : g.boxes) {
            BoxDesign d;
            d.number = n;
            d.maxLength = g.maxLength;
            switch (g.look) {
            // Entered keeps the defaults BoxDesign gives; Disabled only clears enabled, so its
            // colour stays the default.
            case Look::Entered:
                break;
            case Look::Assisted:
                d.backColor = colour::kCyan;
                break;
            case Look::Computed:
                d.backColor = colour::kButtonFace;
                d.enabled = false;
                break;
            case Look::Locked:
                d.backColor = colour::kButtonFace;
                d.enabled = false;
                d.locked = true;
                break;
            case Look::Disabled:
                d.enabled = false;
                break;
            }
            d.visible = std::find(kHidden.begin(), kHidden.end(), n) == kHidden.end();
            out.push_back(d);
        }
    }
    // Sorting puts the records in ascending box order instead of group order.
    std::sort(out.begin(), out.end(),
              [](const BoxDesign& a, const BoxDesign& b) { return a.number < b.number; });
    return out;
}

const std::vector<BoxDesign>& designs() {
    // Built once, on first use.
    static const std::vector<BoxDesign> all = buildDesigns();
    return all;
}

// A lookup table indexed by box number lets isBox answer without searching the designs.
const std::array<bool, kMaxBoxNumber + 1>& boxFlags() {
    static const auto flags = [] {
        std::array<bool, kMaxBoxNumber + 1> f{};
        for (const BoxDesign& d : designs())
            f[d.number] = true;
        return f;
    }();
    return flags;
}

// The save order; aCasillas returns it exactly as listed, unsorted.
constexpr std::array kSaved{100, 102, 501, 502, 503, 107, 507, 508, 108, 509, 111, 510, 511, 512, 115, 513,
                            519, 116, 117, 118, 515, 120, 122, 124, 125, 127, 128, 130, 131, 132, 133, 140,
                            141, 142, 144, 145, 146, 229, 230, 231, 232, 200, 201, 203, 518, 208, 209, 211,
                            212, 213, 214, 215, 217, 218, 219, 220, 221, 222, 223, 302, 236, 801, 802, 803,
                            522, 562, 526, 527, 528, 530, 531, 532, 533, 534, 535, 536, 537, 538, 539, 540,
                            555, 557, 558, 563, 564, 565, 147, 148, 149, 150, 166, 168, 151, 152, 517, 153,
                            154, 155, 158, 156, 157, 160, 159, 161, 162, 163, 164, 167, 169, 566, 567};

// isCreditBox turns this list into a flag table the first time it is called.
constexpr std::array kCredit{115, 117, 122, 124, 125, 127, 128, 130, 131, 132, 133, 141,
                             144, 151, 154, 156, 157, 159, 162, 502, 507, 511, 519, 522};

// boxesKeptBySentView returns it as listed.
constexpr std::array kKeptBySentView{102, 151, 107, 108, 111, 522, 519, 117, 122, 124, 125,
                                     127, 128, 130, 131, 132, 154, 133, 157, 200, 201};

} // namespace

std::span<const BoxDesign> boxDesigns() {
    return designs();
}

bool isBox(int n) {
    // The range test comes first, so a negative number or one above 999 never indexes the array.
    return n >= 0 && n <= kMaxBoxNumber && boxFlags()[n];
}

std::span<const int> aCasillas() {
    return kSaved;
}

bool isCreditBox(int n) {
    static const auto flags = [] {
        std::array<bool, kMaxBoxNumber + 1> f{};
        for (int b : kCredit)
            f[b] = true;
        return f;
    }();
    return n >= 0 && n <= kMaxBoxNumber && flags[n];
}

std::span<const int> boxesKeptBySentView() {
    return kKeptBySentView;
}

} // namespace returnform
