#pragma once

#include "import/totals.h"
#include "import/transfer.h"
#include "platform/db/database.h"
#include "platform/validation/validacion.h"
#include "returnform/return_engine.h"

#include <QDate>
#include <QString>
#include <functional>

namespace custom_import {

inline constexpr char16_t kCaption[] = u"Importar archivo personalizado";

// What the return form hands the import: the open return and where to look and work.
struct ImportContext {
    returnform::ReturnEngine& engine; // the open return (its declarant, income type and boxes)
    db::Database& database;           // the return's working tables
    QString folder;                   // where the archive is looked for first (the program's folder)
    QString tempFolder;               // the session's temporary folder, where the parts are extracted
    const validation::cValidacion& util;
    // The upper bound of payment and issue dates; left empty, the open return's clock
    // (engine.context().reloj), as every rule of the return reads "today".
    std::function<QDate()> today;
};

// frmSombra without widgets: the folder shown, the archive looked for, the import run by
// "&Aceptar" with its messages through the shell, and the state the window shows.
class FrmSombra {
public:
    explicit FrmSombra(ImportContext context);

    // The archive's file name for the declarant (".zip" alone when the number is not 11 long).
    const QString& archiveName() const { return archiveName_; }
    const QString& folder() const { return folder_; }
    void setFolder(const QString& folder);
    // What the file list shows: the archive when the folder holds it.
    bool archiveFound() const;

    // "&Aceptar": extract, check, load, mark. Messages go through ui::shell().
    void CmdGrabar_Click();
    // "&Salir": the imported totals into the return (call once the window is gone).
    void CmdCancelar_Click();

    // State the window mirrors.
    bool waitFrameVisible() const { return waitFrameVisible_; }
    const QString& waitFrameCaption() const { return waitFrameCaption_; }
    const QString& stepLabel() const { return stepLabel_; }
    int progress() const { return progress_; }
    bool aceptarEnabled() const { return aceptarEnabled_ && !running_; }
    bool salirEnabled() const { return !running_; }
    const TotalesParte& totales() const { return totales_; }

    // Heard after each change of the state above (the window repaints at once, as the import
    // runs without returning to the event loop).
    void setListener(std::function<void()> listener) { listener_ = std::move(listener); }

private:
    void changed() const;
    void setProgress(int value, const QString& step);
    void importa();
    void afterImport();

    ImportContext context_;
    QString archiveName_;
    QString folder_;
    bool waitFrameVisible_ = false;
    QString waitFrameCaption_ = QStringLiteral("Espere un momento...");
    QString stepLabel_;
    int progress_ = 0;
    bool aceptarEnabled_ = true;
    bool running_ = false;
    TotalesParte totales_;
    std::function<void()> listener_;
};

} // namespace custom_import
