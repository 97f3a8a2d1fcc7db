#pragma once

#include "platform/ui/form_dialog.h"

#include <QString>

// Every detail window: the program's form flags, closed only through its exit button (Escape and
// the title-bar close press it), F1 opening its help topic.
namespace details {

class DetailForm : public ui::FormDialog {
    Q_OBJECT

public:
    explicit DetailForm(const QString& name, QWidget* parent = nullptr);

    // The caption and the help topic (0: none), once the form's model knows them; called once.
    void presenta(const QString& caption, int helpTopic);
    int helpTopic() const { return helpTopic_; }

private:
    int helpTopic_ = 0;
};

} // namespace details
