#pragma once

#include "details/common/amounts.h"
#include "platform/ui/text_box.h"

// The decimal amount box on a text box: plain number while it has the focus, separators after
// it, keys filtered, Enter moving on within the digit limit, nothing pasted by the gestures.
namespace details {

void enlazaMonto(ui::TextBox& box, const AmountBoxRules& rules = {});

} // namespace details
