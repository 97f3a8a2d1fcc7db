/*
 * Drives the lookup dialog and the about box the way the main window opens them. Each test queues
 * a handler on the test shell that runs when the modal form appears. The handler reads the title,
 * headers, cells, sizes or label texts, then closes the form through its own button. Consulta 1, 2
 * and 3 select professions, banks and tax units in the same frmBancos form. The rows come from the
 * PARAM table of an installed database that some tests edit first.
 */
#include "app/windows/frm_acercade.h"
#include "app/windows/frm_bancos.h"
#include "tests/support/installed_database.h"

#include <QAbstractItemModel>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Holds what a handler read from the shown lookup, kept after the form has closed.
struct Shown {
    QString title;
    bool gridEnabled = false;
    QStringList rows; // the displayed cells, "code|description"
    QStringList headers;
    int valueWidth = 0;
    QSize size;
};

class LookupsTest : public ::testing::Test {
protected:
    // Opens the lookup as the main window does, reads what it shows and closes it by its button.
    Shown open(std::uint8_t consulta) {
        Shown shown;
        // The handler runs while MostrarConsulta shows the form, so it must be queued before that
        // call; its return value becomes the dialog's result.
        env.shell().queueForm([&](QDialog& form) {
            shown.title = form.windowTitle();
            shown.size = form.size();
            auto* grid = form.findChild<QTableView*>(QStringLiteral("grdBancos"));
            shown.gridEnabled = grid->isEnabled();
            const QAbstractItemModel* model = grid->model();
            for (int c = 0; c < model->columnCount(); ++c)
                shown.headers << model->headerData(c, Qt::Horizontal).toString();
            for (int r = 0; r < model->rowCount(); ++r) {
                // Descriptions are trimmed so the expectations do not depend on column padding.
                shown.rows << model->index(r, 0).data().toString() + QLatin1Char('|') +
                                  model->index(r, 1).data().toString().trimmed();
            }
            shown.valueWidth = grid->columnWidth(1);
            form.findChild<QPushButton*>(QStringLiteral("CmdSalir"))->click();
            return form.result();
        });
        app::MostrarConsulta(nullptr, env.database(), consulta);
        return shown;
    }

    InstalledDatabase env;
};

TEST_F(LookupsTest, BanksWithoutTheirZeroRow) {
    // Both the 00 code and its padded form are left out, so the zero row is matched after
    // trimming. The remaining banks keep their stored order and are not sorted.
    env.insertParam(QStringLiteral("004"), QStringLiteral("00"), QStringLiteral("NINGUNO"));
    env.insertParam(QStringLiteral("004"), QStringLiteral(" 00 "), QStringLiteral("NINGUNO TAMPOCO"));
    const Shown shown = open(2);
    EXPECT_EQ(shown.title, QStringLiteral("Consulta de Bancos"));
    EXPECT_EQ(shown.headers, (QStringList{"Código", "Descripción"}));
    EXPECT_TRUE(shown.gridEnabled);
    EXPECT_EQ(shown.rows,
              (QStringList{"53|HSBC BANK PERU S.A.", "09|SCOTIABANK PERU", "54|BANCO FALABELLA PERU",
                           "50|BNP PARIBAS", "51|AGROBANCO", "56|BANCO SANTANDER PERU S.A."}));
    EXPECT_EQ(shown.size, QSize(471, 276));
    // Exactly one form was opened, and the shell recorded it under its object name.
    EXPECT_EQ(env.shell().forms().size(), 1u);
    EXPECT_EQ(env.shell().forms().front().objectName, QStringLiteral("frmBancos"));
}

TEST_F(LookupsTest, ProfessionsShowTwoCharacterCodes) {
    const Shown shown = open(1);
    EXPECT_EQ(shown.title, QStringLiteral("Consulta de Profesiones"));
    ASSERT_EQ(shown.rows.size(), 66);
    EXPECT_EQ(shown.rows.front(), QStringLiteral("01|ABOGADO"));
    EXPECT_EQ(shown.rows.back(), QStringLiteral("99|PROFESION U OCUPACION NO ESPECIFICAD"))
        << "36 characters";
}

TEST_F(LookupsTest, TaxUnitsNewestFirstWithTheirFormats) {
    // Day and month apart from 01, so that their places in the date show; a later year is listed too.
    env.insertParam(QStringLiteral("404"), QStringLiteral("20100315"), QStringLiteral(" 00003600.00 "));
    const Shown shown = open(3);
    EXPECT_EQ(shown.title, QStringLiteral("Consulta de UIT"));
    EXPECT_EQ(shown.headers, (QStringList{"Fecha", "Valor"}));
    // Dates stored as yyyymmdd show as dd/MM/yyyy, and a value like 00003600.00 shows trimmed as a
    // whole number with a thousands comma, 3,600. The 2010 row comes first.
    EXPECT_EQ(shown.rows,
              (QStringList{"15/03/2010|3,600", "01/01/2009|3,550", "01/01/2008|3,500", "01/01/2007|3,450",
                           "01/01/2006|3,400", "01/01/2005|3,300", "01/01/2004|3,200"}));
    EXPECT_EQ(shown.valueWidth, 100);
}

TEST_F(LookupsTest, AListWithoutRowsOpensWithADisabledGrid) {
    // With every bank row removed the form still opens, but its grid is disabled.
    env.deleteParam(QStringLiteral("004"));
    const Shown shown = open(2);
    EXPECT_FALSE(shown.gridEnabled);
    EXPECT_TRUE(shown.rows.isEmpty());
}

TEST_F(LookupsTest, GridKeepsTheValueItWasReadWith) {
    // Built directly, without the shell, to read the model's UserRole data. The first UIT row
    // keeps its date as 01012009 and its value as 3550, without the separators the display adds.
    const app::frmBancos form(env.database(), 3);
    const QAbstractItemModel* model = form.grdBancos()->model();
    EXPECT_EQ(model->index(0, 0).data(Qt::UserRole).toString(), QStringLiteral("01012009"));
    EXPECT_EQ(model->index(0, 1).data(Qt::UserRole).toString(), QStringLiteral("3550"));
}

class AboutBoxTest : public ::testing::Test {
protected:
    QStringList open() {
        QStringList texts;
        env.shell().queueForm([&](QDialog& form) {
            texts << form.windowTitle();
            // Reads the family, product, version and update labels in that order, after the title.
            for (const char* name : {"lblFamilia", "lblProducto", "lblVersion", "lblActualizado"})
                texts << form.findChild<QLabel*>(QString::fromLatin1(name))->text();
            auto* accept = form.findChild<QPushButton*>(QStringLiteral("cmdAceptar"));
            // Accept must be the default button, and clicking it must hide the form before the
            // handler returns its result.
            EXPECT_TRUE(accept->isDefault());
            accept->click();
            EXPECT_FALSE(form.isVisible());
            return form.result();
        });
        app::MostrarAcercaDe(nullptr, env.database());
        return texts;
    }

    InstalledDatabase env;
};

TEST_F(AboutBoxTest, ShowsTheFixedVersionAndTheUpdateDate) {
    // The update date comes from the PARAM 856 row, as the next test shows by deleting it. The
    // expected title ends with a space.
    EXPECT_EQ(open(), (QStringList{"Acerca de Velunta ", "Velunta", "Morvena", "Versión 1.0",
                                   "Actualizado al 22/11/2013"}));
}

TEST_F(AboutBoxTest, WithoutTheVersionRowTheUpdateTextStandsAlone) {
    env.deleteParam(QStringLiteral("856"));
    // Without that row the date is empty and only the fixed prefix remains.
    EXPECT_EQ(open().last(), QStringLiteral("Actualizado al "));
}

} // namespace
