#pragma once

#include "returnform/return_engine.h"

#include <QString>

namespace returnform::validation {

// The return form's caption, the title of its message boxes.
inline constexpr char16_t kCaptionFrm7714[] = u"7724 ZEP Morvena - v 1.0";

// The engine's messages shown through the shell in force, titled with the return form's caption.
class ShellPrompts final : public Prompts {
public:
    explicit ShellPrompts(QString title = QString::fromUtf16(kCaptionFrm7714)) : title_(std::move(title)) {}
    void message(const QString& text, Icon icon) override;
    bool question(const QString& text) override;
    void statementFailed(const db::DbError& error) override;

private:
    QString title_;
};

} // namespace returnform::validation
