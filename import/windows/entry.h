#pragma once

#include "import/import_form.h"

namespace custom_import {

// What the return form's "Archivo personalizado" command opens once ValIdent2 allowed it: the
// import form, modal through the shell; when it is left, the imported totals go into the return.
// Returns the form's result code.
int abreFrmSombra(const ImportContext& context);

} // namespace custom_import
