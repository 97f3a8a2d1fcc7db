/*
 * Splits a report's command list into pages in two ways: previewPass groups drawings into page
 * boxes by the page index each command carries, and printPass groups them into sheets cut by
 * new-page commands. Both skip any command that is neither text nor rectangle (drawingOf) once
 * their own directives are handled. Both apply an optional range through PageRange::contains,
 * which compares 0-based page indices against pages counted from 1.
 */
#include "printing/render/reading_pass.h"

#include "platform/text/vb_string.h"

namespace printing {
namespace {

std::int16_t pageOf(const Drawing& drawing) {
    return std::visit([](const auto& command) { return command.page; }, drawing);
}

std::optional<Drawing> drawingOf(const PrintCommand& command) {
    if (const auto* text = std::get_if<TextCommand>(&command))
        return *text;
    if (const auto* rectangle = std::get_if<RectangleCommand>(&command))
        return *rectangle;
    return std::nullopt;
}

} // namespace

PreviewPages previewPass(const std::vector<PrintCommand>& commands, std::optional<PageRange> range) {
    // Box 0 exists before any command is read, so boxes is never empty; iNroHoja is the highest
    // page index seen since the last page-count directive.
    PreviewPages result;
    result.boxes.emplace_back();
    int iNroHoja = 0;
    bool rangeDrawn = false;
    for (const PrintCommand& command : commands) {
        if (std::holds_alternative<PageCountDirective>(command)) {
            iNroHoja = 0;
            continue;
        }
        if (const auto* color = std::get_if<ColorDirective>(&command)) {
            result.background = color->color;
            continue;
        }
        const std::optional<Drawing> drawing = drawingOf(command);
        if (!drawing)
            continue;
        const int p = pageOf(*drawing);
        // Without a range, boxes grows to p+1, so a drawing of page 3 lands in boxes[3] even when
        // pages 1 and 2 drew nothing.
        if (!range) {
            if (p >= 1 && iNroHoja < p) {
                iNroHoja = p;
                if (result.boxes.size() <= static_cast<std::size_t>(p))
                    result.boxes.resize(static_cast<std::size_t>(p) + 1);
            }
            // A page index below 0 cannot name a box; such a command is passed over.
            if (p >= 0 && static_cast<std::size_t>(p) < result.boxes.size())
                result.boxes[static_cast<std::size_t>(p)].drawings.push_back(*drawing);
            continue;
        }
        if (!range->contains(p))
            continue;
        // The page index only rises here; a drawing of a lower page read later joins the last box.
        // For range 2–3 (indices 1 and 2), index 1 stays in box 0 because nothing is drawn yet,
        // and index 2 opens box 1.
        if (iNroHoja < p) {
            iNroHoja = p;
            if (range->desde < 2 || rangeDrawn)
                result.boxes.emplace_back();
        }
        result.boxes.back().drawings.push_back(*drawing);
        rangeDrawn = true;
    }
    return result;
}

// lastPage is the page index of the last drawing read; with a range, a new-page command opens a
// sheet only after a page inside it.
std::vector<Page> printPass(const std::vector<PrintCommand>& commands, std::optional<PageRange> range) {
    std::vector<Page> sheets(1);
    bool landscape = false;
    int lastPage = 0;
    for (const PrintCommand& command : commands) {
        if (const auto* orientation = std::get_if<OrientationDirective>(&command)) {
            // Nothing turns landscape back off, so every sheet begun after an "H" is landscape.
            if (vb::Trim(orientation->value) == QStringLiteral("H"))
                landscape = true;
            continue;
        }
        if (std::holds_alternative<NewPageCommand>(command)) {
            if (!range || range->contains(lastPage))
                sheets.emplace_back();
            continue;
        }
        const std::optional<Drawing> drawing = drawingOf(command);
        if (!drawing)
            continue;
        lastPage = pageOf(*drawing);
        if (range && !range->contains(lastPage))
            continue;
        Page& sheet = sheets.back();
        // A sheet takes the orientation in force when its first drawing arrives, not when it was
        // opened.
        if (sheet.drawings.empty())
            sheet.landscape = landscape;
        sheet.drawings.push_back(*drawing);
    }
    // Only a trailing empty sheet is dropped; one left empty between two new-page commands is
    // kept.
    if (sheets.back().drawings.empty())
        sheets.pop_back();
    return sheets;
}

} // namespace printing
