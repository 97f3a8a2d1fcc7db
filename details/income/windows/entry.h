#pragma once

#include "details/income/list_form.h"

// What the return form's dispatch calls for boxes 107, 108, 111, 130, 131, 519 and 522: the list
// runs modally through the shell; it opens the payer, voucher and entry forms the same way.
namespace details::income {

int abreFrmRet(const ListaContexto& context);

} // namespace details::income
