#pragma once

#include <QString>
#include <array>

namespace verifier {

// One box of the saved return and the detail column that backs it.
struct Comparison {
    const char* box; // three digits
    const char* table;
    const char* column;
};

// In the order the report numbers the disagreements.
inline constexpr std::array<Comparison, 18> kComparisons{{
    {"107", "F7718RETCAB", "Mto_total"},
    {"108", "F7718RETCAB", "Mto_total"},
    {"130", "F7718RETCAB", "Mto_total"},
    {"131", "F7718RETCAB", "Mto_total"},
    {"111", "F7718RETCAB", "Mto_total"},
    {"522", "F7718RETCAB", "Mto_total"},
    {"519", "F7718RETCAB", "Mto_total"},
    {"117", "F7718RETCAB", "Mto_total"},
    {"122", "F7716FEXT", "Mto_Retenido"},
    {"124", "F7716NORMAS", "Mto_Retenido"},
    {"132", "F7716NORMAS", "Mto_Retenido"},
    {"539", "F7716NORMAS", "Mto_Retenido"},
    {"540", "F7716NORMAS", "Mto_Retenido"},
    {"133", "F7716PAGOS", "Mto_Trib"},
    {"128", "F7716PAGOS", "Mto_Trib"},
    {"127", "F7716PAGCTA", "Mto_Trib"},
    {"154", "F7716NORMAS", "Mto_Retenido"},
    {"157", "F7716NORMAS", "Mto_Retenido"},
}};

// The box whose value decides whether any comparison runs (the rectification indicator).
inline constexpr const char* kRectificationBox = "005";

// The box whose detail sum counts as 0 when negative (credit notes above the receipts).
inline constexpr const char* kBoxNegativeAsZero = "107";

// The report line of a disagreement, after its three-digit number.
QString disagreementText(const QString& box);

} // namespace verifier
