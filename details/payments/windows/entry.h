#pragma once

#include "details/common/context.h"

// What the return form's dispatch calls for the payment and credit boxes; each runs its list
// modally through the shell and returns the list's result code.
namespace details::payments {

// Boxes 128 and 133 (context.casilla "128" or "133").
int abreFrmPagos(const ListContext& context);
// Box 127 (the list serves box "127" whatever the context says).
int abreFrmPagCta(ListContext context);
// Boxes 124, 132, 154, 157 and the norm lines 539 and 540.
int abreFrmNorma(const ListContext& context);
// Box 122.
int abreFrmFext(ListContext context);

} // namespace details::payments
