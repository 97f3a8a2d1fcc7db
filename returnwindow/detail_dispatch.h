#pragma once

#include <QDate>
#include <functional>
#include <optional>

namespace returnform {
class ReturnEngine;
}

// What opens the detail form the box catalogue names for a box.
namespace returnform::window {

struct DetailCall {
    ReturnEngine& engine;
    int box;
    bool enviada;
};

using DetailOpener = std::function<void(const DetailCall&)>;

// The detail form behind a box; empty when the box has none.
std::optional<DetailOpener> detailFormOf(int box);

} // namespace returnform::window
