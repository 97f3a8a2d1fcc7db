#pragma once

#include "installer/installer.h"
#include "platform/ui/test_shell.h"
#include "tests/support/testkit.h"

#include <QByteArray>
#include <QString>
#include <memory>

// A family database in a temporary installation folder, with "QZ000.INI" in the
// profile folder naming it, the module's send configuration in "tmp", and the test
// shell recording every message.
class InstallEnvironment {
public:
    InstallEnvironment();

    const QString& folder() const { return family_.folder(); }
    db::Database& database() { return family_.database(); }
    testkit::FamilyFixture& family() { return family_; }
    ui::TestShell& shell() { return shell_; }

    // One run of TAB7724 as its program does it; the installer stays for inspection.
    installer::Outcome run();
    installer::Installer& installer() { return *installer_; }

    void setIni(const QString& key, const QString& value);
    void writeSendFile(const QByteArray& content);
    // The texts of the messages shown so far.
    QStringList messageTexts() const;

private:
    testkit::FamilyFixture family_;
    testkit::ScopedWindowsFolder windowsFolder_;
    ui::TestShell shell_;
    ui::ScopedShell scopedShell_;
    std::unique_ptr<installer::Installer> installer_;
};

// Every table's definition and rows, in a form to compare two states of a database.
QStringList snapshot(db::Database& database);

// The rows of a query, one string per row with "|" between the values.
QStringList rowsOf(db::Database& database, const QString& sql);

// Inserts one row that every rule of the table accepts, with `column` set to `value`
// when given. Throws db::DbError when the engine refuses it.
void insertRow(db::Database& database, const QString& table, const QString& column = {},
               const QVariant& value = {});
