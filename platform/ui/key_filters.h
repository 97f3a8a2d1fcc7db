#pragma once

#include <Qt>
#include <functional>

namespace ui {

// The character codes the key-press filters see for the two control keys that reach them.
inline constexpr char16_t kKeyBackspace = 8;
inline constexpr char16_t kKeyEnter = 13;

// A key-press filter: receives the typed character (printable characters, Backspace 8 and
// Enter 13) and returns the character to use instead, or 0 to cancel the key.
using KeyPressFilter = std::function<char16_t(char16_t key)>;

// A key-down filter: receives the key (Qt::Key) and the modifiers held; false cancels what
// the key itself would do (Delete, the arrows, a paste). A key that types a character still
// reaches the key-press filter, which decides on the character.
using KeyDownFilter = std::function<bool(int key, Qt::KeyboardModifiers shift)>;

} // namespace ui
