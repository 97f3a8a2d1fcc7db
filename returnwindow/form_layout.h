#pragma once

#include "returnform/form_controls.h"

#include <QString>
#include <span>

// The return form's controls other than the boxes as data: the tabs with their help topics, the
// option groups with their captions. The window is built from these tables and the box catalogue.
namespace returnform::window {

struct TabDesign {
    const char* caption; // UTF-8
    int helpTopic;
};
// tab7736's tabs and SSTab3's tabs, by index.
std::span<const TabDesign> tab7736Design();
std::span<const TabDesign> sstab3Design();

struct OptionDesign {
    int index;
    const char* caption; // UTF-8
};
struct OptionGroupDesign {
    OptionGroup group;
    const char* name;     // the control array's name
    const char* frame;    // the frame's caption ("" for none)
    const char* question; // the caption of the question above the options ("" for none)
    Page page;
    std::span<const OptionDesign> options;
};
std::span<const OptionGroupDesign> optionGroupDesigns();

// The form's caption, the title of its message boxes.
QString captionFrm7714();

} // namespace returnform::window
