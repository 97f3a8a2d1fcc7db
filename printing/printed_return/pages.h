#pragma once

#include "printing/printed_return/report_run.h"

// The three pages of the printed return, each written whole on a new page of the run.
namespace printing {

// Page 1: section 1, the taxable income.
void ImprimeRentaImponible(ReportRun& run);
// Page 2: section 2, the tax due, the prior-year balance assistant and section 3.
void ImprimeDeterminacionDeuda(ReportRun& run);
// Page 3: section 4, the complementary information.
void ImprimeInformacionComplementaria(ReportRun& run);

} // namespace printing
