#pragma once

#include "platform/db/database.h"
#include "platform/text/vb_clock.h"

#include <QDate>
#include <QString>

// What the demo holds beyond the family's reference rows: a return already sent, and a
// personalized archive waiting to be imported. Both are made by the module's own code, on a
// database whose module tables are installed.
namespace familydb {

// The taxpayer whose archive the demo holds.
inline const QString kDemoArchiveRuc = QStringLiteral("10073540289");

// Writes into `folder` the personalized archive of `ruc`, named as the import form looks for it,
// with lines for the parts of both income types that pass the import's checks. Returns its path.
// Throws std::runtime_error when it cannot be written.
QString writeDemoArchive(const QString& folder, const QString& ruc = kDemoArchiveRuc);

// The demo's sent return: the taxpayer, and the sending as the registers of sent returns list it.
struct DemoSending {
    QString ruc = QStringLiteral("10408725131");
    QString correl = QStringLiteral("001");
    QString nOrden = QStringLiteral("750012345");
    QString control = QStringLiteral("48213970");
    QDate sent{2010, 3, 22};
};

// Saves a return of fee income for the taxpayer of `sending` (a payer of box 107 with two
// receipts, the tax it withheld in box 130) through the return form's own save, then records one
// sending of it: its header, box and detail rows copied into the history tables under the
// sending's correlative, with the sending's order and control numbers and their control values.
// The save dates the return by `reloj`. Throws std::runtime_error when the save does not keep the
// return, db::DbError on a failed write.
void writeDemoSentReturn(db::Database& database, const vb::Clock& reloj, const DemoSending& sending = {});

} // namespace familydb
