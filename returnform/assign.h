#pragma once

namespace returnform {

// Sets a field and tells whether it changed, so that listeners hear only of real changes.
template <typename T> bool assign(T& field, const T& value) {
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace returnform
