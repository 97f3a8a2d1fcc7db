/*
 * Names the dialog and, once the caption and help topic are known, sets the caption and binds F1
 * only for a positive topic.
 */
#include "details/common/windows/detail_form.h"

#include "app/window_common/help.h"

namespace details {

DetailForm::DetailForm(const QString& name, QWidget* parent) : ui::FormDialog(parent) {
    setObjectName(name);
}

void DetailForm::presenta(const QString& caption, int helpTopic) {
    setWindowTitle(caption);
    helpTopic_ = helpTopic;
    if (helpTopic > 0)
        app::EnlazaAyudaF1(*this, helpTopic);
}

} // namespace details
