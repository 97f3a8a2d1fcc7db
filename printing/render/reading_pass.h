#pragma once

#include "printing/print_commands.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

// What a reading pass over a report file makes of its commands: the pages of the preview or the
// sheets of a print job, each a list of drawings in twips. No painting happens here, so which
// command lands on which page is decided, and tested, without a paint device.
namespace printing {

// Pages of a range counted from 1, both ends included.
struct PageRange {
    int desde = 1;
    int hasta = 1;
    bool contains(int pageIndex) const { return pageIndex + 1 >= desde && pageIndex + 1 <= hasta; }
};

using Drawing = std::variant<TextCommand, RectangleCommand>;

struct Page {
    std::vector<Drawing> drawings;
    bool landscape = false;
};

// The light cyan the preview's pages are designed with.
inline constexpr std::uint32_t kPreviewBackground = 0x00FFFFC0;

struct PreviewPages {
    std::vector<Page> boxes;                       // page box k shows boxes[k]; at least one
    std::uint32_t background = kPreviewBackground; // "&H" colour of the directive, when read
};

// The preview pass: without a range every page index gets its own box; with one, the first page
// of the range lands on box 0 and each following page of the range on the next box.
PreviewPages previewPass(const std::vector<PrintCommand>& commands, std::optional<PageRange> range);

// The print pass: the sheets in order. "pNuevaHoja" starts a sheet (with a range only after a
// page of the range); a sheet started and left empty at the end is not printed. "H" in the
// orientation directive turns the sheets begun afterwards to landscape.
std::vector<Page> printPass(const std::vector<PrintCommand>& commands, std::optional<PageRange> range);

} // namespace printing
