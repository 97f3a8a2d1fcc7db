/*
 * Runs the custom-archive import behind the import window, keeping the state the window mirrors
 * and calling the listener after each change. CmdGrabar_Click checks that the archive exists, that
 * it is not the return's own database file and that an income type is chosen. It then marks the
 * run and calls importa, which extracts the parts and hands them to Transferencia with a progress
 * callback, then reports the outcome. A successful import disables further imports and the
 * declarant controls. The gathered totals reach the return only through CmdCancelar_Click.
 */
#include "import/import_form.h"

#include "app/messages.h"
#include "import/apply_totals.h"
#include "import/archive_key.h"
#include "platform/ui/shell.h"
#include "platform/zip/zip_extract.h"
#include "returnform/messages.h"

#include <QDir>
#include <QFileInfo>

namespace custom_import {

namespace {

using returnform::Control;
using returnform::OptionGroup;

QString caption() {
    return QString::fromUtf16(kCaption);
}

// The title defaults to the window's caption; the damaged-archive message passes the program's
// title instead.
void say(const QString& text, ui::Icon icon, const QString& title = caption()) {
    ui::showMessage(text, title, icon);
}

// Running flag for the length of the import, however it ends.
class Running {
public:
    // The flag is set on construction and cleared on destruction, so it drops back even if importa
    // throws. aceptarEnabled and salirEnabled then turn back on however the run ends.
    explicit Running(bool& flag) : flag_(flag) { flag_ = true; }
    ~Running() { flag_ = false; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    bool& flag_;
};

} // namespace

// context_ is declared before archiveName_, so it is moved in before the key is read from it. A
// number not 11 long yields an empty key, and the name becomes ".zip" alone.
FrmSombra::FrmSombra(ImportContext context)
    : context_(std::move(context)), archiveName_(custom_import::archiveName(
                                        KeyNombreArchivo(context_.engine.context().ruc, context_.util))),
      folder_(context_.folder) {}

void FrmSombra::setFolder(const QString& folder) {
    // Notifying lets the window re-check archiveFound for the new folder.
    folder_ = folder;
    changed();
}

bool FrmSombra::archiveFound() const {
    // Only a regular file counts; a directory of that name does not.
    return QFileInfo(QDir(folder_).filePath(archiveName_)).isFile();
}

void FrmSombra::changed() const {
    if (listener_)
        listener_();
}

void FrmSombra::setProgress(int value, const QString& step) {
    progress_ = value;
    // A null step keeps the current label. This is how the progress callback given to
    // Transferencia moves the bar without changing the text.
    if (!step.isNull())
        stepLabel_ = step;
    changed();
}

void FrmSombra::CmdGrabar_Click() {
    // Clicks are ignored during a run and after a successful import has cleared aceptarEnabled_.
    if (running_ || !aceptarEnabled_)
        return;
    if (!archiveFound()) {
        say(QStringLiteral("No se ha encontrado el archivo de información"), ui::Icon::Exclamation);
        stepLabel_.clear();
        changed();
        return;
    }
    // The archive must not be the file the return's database has open.
    if (const QString archivo = QDir(folder_).filePath(archiveName_); context_.database.isOwnFile(archivo)) {
        say(db::ownFileRefusal(archivo, QStringLiteral("archivo personalizado"),
                               QStringLiteral("Elija la carpeta donde está el archivo personalizado del "
                                              "contribuyente.")),
            ui::Icon::Critical);
        return;
    }
    // Without an income type nothing would be loaded: the import does not start.
    if (!IncomeChoice::fromOption(context_.engine.controls().chosen(OptionGroup::optTipoRenta)).any()) {
        say(QString::fromUtf16(returnform::kSinTipoRenta), ui::Icon::Exclamation);
        return;
    }
    {
        // The block ends before the final notification, so the listener sees running_ already
        // cleared and both buttons enabled again.
        const Running running(running_);
        waitFrameVisible_ = true;
        waitFrameCaption_ = QStringLiteral("Espere un momento...");
        setProgress(1, QStringLiteral("Verificando y descomprimiendo archivo zip"));
        importa();
    }
    changed();
}

void FrmSombra::importa() {
    // Dropping the four characters of ".zip" gives back the key, from which the part names are
    // derived.
    const QString key = archiveName_.chopped(4);
    archive::ExtractedEntries extracted;
    const QString archivo = QDir(folder_).filePath(archiveName_);
    try {
        extracted = archive::extractEntries(archivo, partFileNames(key), context_.tempFolder);
    } catch (const archive::ExtractError& error) {
        // An extraction failure is reported with the archive's path, and the import ends there.
        say(textoDescompresionFallida(archivo, error), ui::Icon::Critical);
        return;
    }
    setProgress(2, QStringLiteral("Verificando archivos descomprimidos"));

    const returnform::ReturnEngine& engine = context_.engine;
    // An injected clock, when given, takes the place of the return's own clock as "today" for
    // every date check.
    const QDate today = context_.today ? context_.today() : engine.context().reloj().date();
    LoadContext load{context_.database,
                     CheckContext{engine.context().ruc, engine.context().periodo, today, &context_.util},
                     IncomeChoice::fromOption(engine.controls().chosen(OptionGroup::optTipoRenta))};
    const TransferOutcome outcome =
        Transferencia(load, extracted, key, totales_, [this](int value) { setProgress(value, {}); });
    switch (outcome.result) {
    case TransferResult::MissingParts:
        say(QStringLiteral("No se encontraron los archivos"), ui::Icon::Critical);
        break;
    case TransferResult::Damaged:
        say(QStringLiteral("El Archivo esta dañado"), ui::Icon::Critical, app::kTituloPrograma);
        break;
    case TransferResult::LoadFailed:
        say(textoCargaFallida(outcome), ui::Icon::Critical);
        break;
    case TransferResult::Done:
        afterImport();
        break;
    }
    // Reached after every outcome of the transfer; it leaves the window without progress, step or
    // wait caption.
    progress_ = 0;
    stepLabel_.clear();
    waitFrameCaption_.clear();
}

void FrmSombra::afterImport() {
    say(QStringLiteral("Su Archivo Personalizado contiene información declarada por usted y por su agente de "
                       "retención. En caso no esté conforme con la información declarada por su agente de "
                       "retención deberá coordinar con él para que presente la declaración rectificatoria "
                       "respectiva."),
        ui::Icon::Information);
    // A second import of the same file would find every line stored already and lose this one's totals.
    aceptarEnabled_ = false;
    returnform::FormControls& controls = context_.engine.controls();
    // Both import-source options and Frame5 are locked once the rows are loaded.
    controls.setOptionEnabled(OptionGroup::optSom, 0, false);
    controls.setOptionEnabled(OptionGroup::optSom, 1, false);
    controls.setEnabled(Control::Frame5, false);
    // The income type is locked only when option 0 of OptRectifica is chosen.
    if (controls.isChosen(OptionGroup::OptRectifica, 0))
        controls.setEnabled(Control::fraTipoRenta, false);
    // The imported rows belong to this declarant: choosing another would save them under his number.
    controls.setEnabled(Control::CmbRuc, false);
}

void FrmSombra::CmdCancelar_Click() {
    // This runs even without an import: aplicaTotales then records nothing but still rewrites box
    // 107 from the payer headers.
    aplicaTotales(context_.engine, context_.database, totales_);
}

} // namespace custom_import
