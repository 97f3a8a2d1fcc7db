/*
 * Picks a disagreement's report line: boxes 539 and 540 have their own wording, and every other
 * box names itself inside a shared sentence.
 */
#include "verifier/comparisons.h"

#include "verifier/messages.h"

namespace verifier {

QString disagreementText(const QString& box) {
    if (box == u"539")
        return text::kLine539;
    if (box == u"540")
        return text::kLine540;
    return text::kLineBoxBefore + box + text::kLineBoxAfter;
}

} // namespace verifier
