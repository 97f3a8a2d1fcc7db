/*
 * Holds the return form's layout as constexpr tables and hands them out as spans over static
 * storage, so the spans stay valid for the program's life. The tables give the captions and help
 * topics of tab7736's five tabs and SSTab3's five tabs, and nine option groups, each tied to its
 * control-array name, frame and question captions, page and options. It also builds the form's
 * caption from a fixed prefix and the schema version.
 */
#include "returnwindow/form_layout.h"

#include "schema/return_key.h"

#include <array>

namespace returnform::window {

namespace {

// Entries are in tab order: showHelpTopic picks a help topic by the current tab index, so
// reordering tabs means reordering these entries.
constexpr std::array kTab7736{
    TabDesign{"&Identificación", 1049},
    TabDesign{"Rentas de Capital - Primera Categoría", 1066},
    TabDesign{"Rentas de Trabajo y/o Fuente Extranjera", 1065},
    TabDesign{"Determinación de la Deuda", 1042},
    TabDesign{"Información &complementaria", 1050},
};
// Read only when tab7736 shows tab 4, which holds SSTab3.
constexpr std::array kSSTab3{
    TabDesign{"&Datos Contri./Rep. Legal  /Cónyuge", 1068},
    TabDesign{"&Otros ingresos", 1059},
    TabDesign{"Alquileres pagados / Condóminos", 1007},
    TabDesign{"Inversión Fideicomiso", 1053},
    TabDesign{"Dividendos Percibidos", 1045},
};

// An option's index is its place in its control array. kInmueble numbers "Si" as 1 and "No" as 2,
// while kNoSi uses 0 and 1, so the same caption can stand at different indices.
constexpr std::array kNoSi{OptionDesign{0, "No"}, OptionDesign{1, "Si"}};
constexpr std::array kTipoRenta{OptionDesign{1, "Rentas de Capital  (Primera Categoría) Ver AYUDA"},
                                OptionDesign{2, "Rentas de Trabajo y/o Fuente Extranjera"},
                                OptionDesign{3, "Ambos tipos de renta"}};
constexpr std::array kElabora{OptionDesign{1, "Contribuyente"}, OptionDesign{2, "Representante Legal"}};
constexpr std::array kInmueble{OptionDesign{1, "Si"}, OptionDesign{2, "No"}};
constexpr std::array kPor{OptionDesign{1, "Personal"}, OptionDesign{2, "Sociedad Conyugal"}};

// mirrorOption enables each listed option by its index in the group's state, so every index given
// here must exist in that group.
constexpr std::array kOptionGroups{
    OptionGroupDesign{OptionGroup::OptRectifica, "OptRectifica", "Rectificatoria",
                      "¿La presente declaración rectifica o sustituye a otra?", Page::Identificacion, kNoSi},
    OptionGroupDesign{OptionGroup::optTipoRenta, "optTipoRenta", "Tipos de Renta", "", Page::Identificacion,
                      kTipoRenta},
    OptionGroupDesign{OptionGroup::optSom, "optSom", "Archivo personalizado", "", Page::Identificacion,
                      kNoSi},
    OptionGroupDesign{OptionGroup::optPor, "optPor", "Tipo de declaración", "", Page::Capital, kPor},
    OptionGroupDesign{OptionGroup::optCondomino, "optCondomino", "Condóminos y/o Sociedad Conyugal", "",
                      Page::Alquileres, kNoSi},
    OptionGroupDesign{OptionGroup::optInmueble, "optInmueble", "Pago de alquiler de bienes", "",
                      Page::Alquileres, kInmueble},
    OptionGroupDesign{OptionGroup::OptElabora, "OptElabora", "", "", Page::DatosContri, kElabora},
    OptionGroupDesign{OptionGroup::optExonera, "optExonera", "", "¿Tiene rentas exoneradas? ",
                      Page::OtrosIngresos, kNoSi},
    OptionGroupDesign{OptionGroup::optInafecta, "optInafecta", "", "¿Tiene rentas inafectas? ",
                      Page::OtrosIngresos, kNoSi},
};

} // namespace

std::span<const TabDesign> tab7736Design() {
    return kTab7736;
}
std::span<const TabDesign> sstab3Design() {
    return kSSTab3;
}
std::span<const OptionGroupDesign> optionGroupDesigns() {
    return kOptionGroups;
}

// The same text titles the form and its message boxes.
QString captionFrm7714() {
    return QStringLiteral("7724 ZEP Morvena - v ") + schema::version();
}

} // namespace returnform::window
