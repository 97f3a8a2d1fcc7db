/*
 * Maps a button set to its answers in the order they stand in the box, turns the message's 1-based
 * default position into an index within that set, and gives each answer its caption. A default
 * position outside the set falls back to the first answer.
 */
#include "platform/ui/message_buttons.h"

namespace ui {

std::vector<Answer> answersOf(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok:
        return {Answer::Ok};
    case Buttons::OkCancel:
        return {Answer::Ok, Answer::Cancel};
    case Buttons::YesNo:
        return {Answer::Yes, Answer::No};
    case Buttons::YesNoCancel:
        return {Answer::Yes, Answer::No, Answer::Cancel};
    case Buttons::RetryCancel:
        return {Answer::Retry, Answer::Cancel};
    }
    // A value outside the enumeration gets a single Ok answer, so the set is never empty.
    return {Answer::Ok};
}

std::size_t defaultIndex(const Message& message) {
    const std::size_t count = answersOf(message.buttons).size();
    // For example, YesNo has two answers: position 2 gives index 1 (No), while 0 or 3 gives index
    // 0 (Yes).
    if (message.defaultButton < 1 || static_cast<std::size_t>(message.defaultButton) > count) {
        return 0;
    }
    return static_cast<std::size_t>(message.defaultButton) - 1;
}

Answer defaultAnswer(const Message& message) {
    // at() stays in range because defaultIndex measures the same set, and every set has at least
    // one answer.
    return answersOf(message.buttons).at(defaultIndex(message));
}

// Each with its accelerator, as every other button of the program: Alt and the underlined letter.
QString captionOf(Answer answer) {
    switch (answer) {
    case Answer::Ok:
        return QStringLiteral("&Aceptar");
    case Answer::Cancel:
        return QStringLiteral("&Cancelar");
    case Answer::Yes:
        return QStringLiteral("&Sí");
    case Answer::No:
        return QStringLiteral("&No");
    case Answer::Retry:
        return QStringLiteral("&Reintentar");
    }
    // An answer outside the enumeration gets an empty caption.
    return {};
}

} // namespace ui
