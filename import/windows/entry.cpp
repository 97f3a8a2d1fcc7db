/*
 * Shows the import form modally over its model. After the window is destroyed, it runs the model's
 * cancel handler and reports a database failure there instead of letting it escape. It returns the
 * form's result.
 */
#include "import/windows/entry.h"

#include "app/messages.h"
#include "import/windows/frm_sombra_window.h"
#include "platform/ui/shell.h"

namespace custom_import {

int abreFrmSombra(const ImportContext& context) {
    FrmSombra model(context);
    int result = 0;
    {
        FrmSombraWindow window(model);
        result = ui::shell().runModal(window);
    }
    // The form is gone before the boxes change.
    try {
        model.CmdCancelar_Click();
    } catch (const db::DbError& error) {
        app::reportStatementFailure(error);
    }
    return result;
}

} // namespace custom_import
