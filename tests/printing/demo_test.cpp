#include "printing/printed_return/print_request.h"
#include "printing/render/report_pass.h"
#include "tests/printing/demo_return.h"
#include "tests/support/installed_database.h"
#include "tests/support/small_disk.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace printing;

// The whole print of a saved return with every annex group, as a PDF file. With
// PRINTING_DEMO_DIR set, the report file and the PDF are kept in that folder for a look.
TEST(DemoPrint, AWholeReturnWithItsAnnexesPrintsToAPdfOfAllItsPages) {
    InstalledDatabase installed;
    QTemporaryDir folder;
    installed.session().rutaRpt = folder.filePath(QStringLiteral("RPT"));
    QDir().mkpath(installed.session().rutaRpt);
    installed.session().sysUser = demo::kUsuario;
    demo::seedReturn(installed.database());

    EleccionImpresion eleccion{OpcionImpresion::DeclaracionYAnexo, {}};
    for (GrupoAnexo g : {GrupoAnexo::RentasTrabajo, GrupoAnexo::DeudaCapital, GrupoAnexo::DeudaTrabajo,
                         GrupoAnexo::ExoneradasInafectas, GrupoAnexo::Condominos, GrupoAnexo::Fideicomisos,
                         GrupoAnexo::Dividendos})
        eleccion.anexos.insert(g);
    const std::optional<ReporteEscrito> reporte = escribeReporte(
        installed.session(), {demo::kRuc, QStringLiteral("PEREZ LOPEZ JUAN CARLOS"), {}, {}, {}, 0}, false,
        eleccion);
    ASSERT_TRUE(reporte);
    // 3 pages, 5 + 3 + 7 listings, the legal-text page and 2 listings, and 3 more.
    EXPECT_EQ(reporte->hojas, 3 + 5 + 3 + 7 + 3 + 3);
    EXPECT_EQ(reporte->uit, QStringLiteral("3550"));

    const QString pdf = folder.filePath(QStringLiteral("demo.pdf"));
    const auto printer = impresoraPdf(pdf);
    ASSERT_TRUE(imprimeArchivo(reporte->ruta, std::nullopt, *printer));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(
        QString::fromLatin1(file.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))),
        reporte->hojas);
    EXPECT_TRUE(installed.shell().messages().empty());

    const QString keep = qEnvironmentVariable("PRINTING_DEMO_DIR");
    if (!keep.isEmpty()) {
        QDir().mkpath(keep);
        QFile::remove(keep + QStringLiteral("/demo.pdf"));
        QFile::remove(keep + QStringLiteral("/demo.PRN"));
        EXPECT_TRUE(QFile::copy(pdf, keep + QStringLiteral("/demo.pdf")));
        EXPECT_TRUE(QFile::copy(reporte->ruta, keep + QStringLiteral("/demo.PRN")));
    }
}

// A report the disk has no room for is told, and neither registered nor left behind: the preview
// never shows a report cut short, and the reports already there keep every byte.
TEST(DemoPrint, AReportTheDiskHasNoRoomForIsToldAndLeavesNoRowAndNoFile) {
    InstalledDatabase installed;
    QTemporaryDir folder;
    installed.session().rutaRpt = folder.filePath(QStringLiteral("RPT"));
    ASSERT_TRUE(QDir().mkpath(installed.session().rutaRpt));
    testkit::SmallDisk disk(512 * 1024, installed.session().rutaRpt);
    if (!disk.available())
        GTEST_SKIP() << disk.whyNot().toStdString();
    installed.session().sysUser = demo::kUsuario;
    demo::seedReturn(installed.database());
    const FilaDeclaracion fila{demo::kRuc, QStringLiteral("PEREZ LOPEZ JUAN CARLOS"), {}, {}, {}, 0};
    const EleccionImpresion eleccion{OpcionImpresion::Declaracion, {}};
    const std::optional<ReporteEscrito> first = escribeReporte(installed.session(), fila, false, eleccion);
    ASSERT_TRUE(first);
    const auto bytesOf = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray written = bytesOf(first->ruta);
    ASSERT_GT(written.size(), 16 * 1024);

    // No room at all, and room for part of the report.
    for (const qint64 leaveFree : {qint64(0), qint64(8 * 1024)}) {
        disk.fill(leaveFree);
        installed.shell().clearMessages();
        EXPECT_FALSE(escribeReporte(installed.session(), fila, false, eleccion)) << leaveFree;
        ASSERT_EQ(installed.shell().messages().size(), 1u) << leaveFree;
        EXPECT_EQ(installed.shell().messages()[0].title, QStringLiteral("Impresión"));
        EXPECT_TRUE(
            installed.shell().messages()[0].text.contains(QStringLiteral("no queda espacio en el disco")))
            << installed.shell().messages()[0].text.toStdString();
        EXPECT_EQ(installed.database().scalar(QStringLiteral("SELECT count(*) FROM SPOOL")).toInt(), 1);
        EXPECT_EQ(QDir(installed.session().rutaRpt).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{QStringLiteral(".filler"), first->archivo}));
        EXPECT_EQ(bytesOf(first->ruta), written);
        disk.unfill();
    }
}
