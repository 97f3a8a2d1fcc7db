/*
 * Produces the printed return report. ImprimeReporte asks NuevoSpool for a new spool file, and
 * inside its callback GeneraDeclaracion writes the chosen pages and annex groups through one
 * ReportWriter into that device. Each annex group maps to a fixed list of (table, title, box)
 * listings, which are handed one by one to ImprimeAnexoCasilla. Any std::exception raised during
 * the run is caught, shown to the user as a critical message, and turned into a default,
 * incomplete result.
 */
#include "printing/printed_return/imprime_reporte.h"

#include "platform/ui/shell.h"
#include "printing/printed_return/annexes.h"
#include "printing/printed_return/pages.h"
#include "printing/render/report_pass.h"
#include "printing/report_writer.h"

#include <exception>

namespace printing {
namespace {

// One annex listing: the source table, the printed title and the box it details. An empty box
// string is used for the complementary listings, which are not tied to a box.
struct Listado {
    const char* table;
    const char* title;
    const char* box;
};

// Prints the listings in the order given. Table and box are taken as Latin-1, while titles are
// read as UTF-8 because they carry accented characters.
void listados(ReportRun& run, std::initializer_list<Listado> list) {
    for (const Listado& l : list)
        ImprimeAnexoCasilla(run, QString::fromLatin1(l.table), QString::fromUtf8(l.title),
                            QString::fromLatin1(l.box));
}

// The order of these checks, not the order of the set, fixes the order of annexes in the report.
// For the exempt and unaffected income group, its own annex prints before its two box listings.
void anexos(ReportRun& run, const std::set<GrupoAnexo>& grupos) {
    if (grupos.contains(GrupoAnexo::RentasTrabajo))
        listados(run, {{"F7716RETDET", "Cuarta Categoría - Casilla 107", "107"},
                       {"F7716DETRTA", "Cuarta Categoría - Casilla 108", "108"},
                       {"F7716DETRTA", "Quinta Categoría - Casilla 111", "111"},
                       {"F7718RETCAB", "Renta Imponible - Casilla 522", "522"},
                       {"F7718RETCAB", "Renta Imponible - Casilla 519", "519"}});
    if (grupos.contains(GrupoAnexo::DeudaCapital))
        listados(run, {{"F7716NORMAS", "Otros créditos sin derecho a devolución - Casilla 154", "154"},
                       {"F7716PAGOS", "Determinación de la deuda - Casilla 133", "133"},
                       {"F7716NORMAS", "Otros créditos con derecho a devolución - Casilla 157", "157"}});
    if (grupos.contains(GrupoAnexo::DeudaTrabajo))
        listados(run, {{"F7716FEXT", "Determinación de la deuda- Casilla 122", "122"},
                       {"F7716NORMAS", "Determinación de la deuda - Casilla 124", "124"},
                       {"F7716PAGCTA", "Determinación de la deuda - Casilla 127", "127"},
                       {"F7716PAGOS", "Determinación de la deuda - Casilla 128", "128"},
                       {"F7716DETRTA", "Determinación de la deuda - Casilla 130", "130"},
                       {"F7716DETRTA", "Determinación de la deuda - Casilla 131", "131"},
                       {"F7716NORMAS", "Determinación de la deuda - Casilla 132", "132"}});
    if (grupos.contains(GrupoAnexo::ExoneradasInafectas)) {
        ImprimeAnexoExoneradasInafectas(run);
        listados(run, {{"F7716NORMAS", "Otras rentas exoneradas - Casilla 539", "539"},
                       {"F7716NORMAS", "Otras rentas inafectas - Casilla 540", "540"}});
    }
    if (grupos.contains(GrupoAnexo::Condominos))
        listados(run, {{"F7716CONDOMI", "Información complementaria - Condóminos", ""}});
    if (grupos.contains(GrupoAnexo::Fideicomisos))
        listados(run, {{"F7716FIDEI", "Información complementaria - Fideicomisos", ""}});
    if (grupos.contains(GrupoAnexo::Dividendos))
        ImprimeAnexoTabla(run, QStringLiteral("F7712DIVIDEND"), QStringLiteral("DIVIDENDOS PERCIBIDOS"));
}

void avisa(const QString& text) {
    ui::showMessage(text, kTituloImpresion, ui::Icon::Critical);
}

} // namespace

std::int16_t GeneraDeclaracion(const PrintedReturn& declaracion, const EleccionImpresion& eleccion,
                               QIODevice& file) {
    ReportWriter writer(file, std::nullopt, ReportWriter::Output::Held);
    writer.state.lineasHoja = 104;
    writer.state.linea = 0;
    writer.state.hojas = 1;
    ReportRun run(writer, declaracion);
    if (eleccion.incluyeDeclaracion()) {
        ImprimeRentaImponible(run);
        ImprimeDeterminacionDeuda(run);
        ImprimeInformacionComplementaria(run);
    }
    if (eleccion.incluyeAnexos())
        anexos(run, eleccion.anexos);
    writer.flush();
    // The page count is ultimaPagina plus one; for example, a last page of 2 reports 3 pages.
    return static_cast<std::int16_t>(run.ultimaPagina + 1);
}

ResultadoReporte ImprimeReporte(const PrintedReturn& declaracion, const EleccionImpresion& eleccion,
                                const SpoolEntry& entry, const QString& reportFolder) {
    // Set only inside the callback, and read only after NuevoSpool has returned without throwing.
    std::int16_t hojas = 0;
    try {
        const QString archivo = NuevoSpool(*declaracion.database, entry, reportFolder, [&](QIODevice& file) {
            hojas = GeneraDeclaracion(declaracion, eleccion, file);
        });
        return {true, hojas, archivo};
    } catch (const std::exception& e) {
        // A report cut short is never shown as if it were whole: nothing of it is kept.
        avisa(mensajeTecnico(e));
        return {};
    }
}

} // namespace printing
