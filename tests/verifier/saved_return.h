#pragma once

#include "familydb/family_database.h"
#include "platform/db/database.h"

#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <functional>
#include <memory>

class QProcess;
class QProcessEnvironment;

namespace verifier::testing {

// The taxpayer of the saved return and the argument that names it.
inline const QString kTaxpayer = QStringLiteral("10408725131");
inline const QString kArgument = QStringLiteral("0610408725131    7724200900012345678");
inline const QString kKey = QStringLiteral("061040872513177242009000");

struct RunResult {
    int exitCode = -1;
    QString errorOutput; // what the program said on standard error
};

// A demo installation (settings file, folders, family and module tables) with one saved return
// of taxpayer kTaxpayer, 2009, form 7724, and a way to run the verifier (or the send report) on it
// as a process.
class SavedReturn {
public:
    SavedReturn();

    db::Database& database() { return *database_; }
    const familydb::DemoEnvironment& environment() const { return environment_; }
    QString workFolder() const { return environment_.folder + QStringLiteral("TMP/"); }
    QString reportPath(const QString& key = kKey) const {
        return workFolder() + key + QStringLiteral(".ERR");
    }
    QString sendPath(const QString& key = kKey) const { return workFolder() + key + QStringLiteral(".TXT"); }
    // The folder where the program keeps its single-instance lock.
    QString runtimeFolder() const { return runtimeFolder_; }

    // A DET row of the return.
    void box(const QString& box, const QString& value);
    // A row of a definitive detail table for the return's box with the amount in `column`;
    // every other column gets a value of its type, distinct from row to row.
    void detail(const QString& table, const QString& column, const QString& box, const QString& amount);
    // Any row of any table of the schema, with the named columns given.
    void insert(const QString& table, const QMap<QString, QVariant>& values);

    // Every compared box with one detail row of the same amount: a return that passes.
    void writeAgreeingReturn();

    // Runs the program with the fixed clock "2010-02-01T09:08:07".
    RunResult run(const QString& argument = kArgument) const;
    // The same with the command line's pieces as separate arguments, as an unquoting caller has;
    // `inChild` run in the new process before the program starts (to turn it into another account).
    RunResult runWithPieces(const QStringList& pieces, const std::function<void()>& inChild = {}) const;
    // The verifier on kArgument with the environment the others get, changed by `change`.
    RunResult runInEnvironment(const std::function<void(QProcessEnvironment&)>& change) const;
    // Another program of the family on the same installation, with the same clock; the settings
    // file read from `windowsFolder` when one is given; `inChild` run in the new process before the
    // program starts (to turn it into another account).
    RunResult runProgram(const QString& program, const QStringList& pieces, const QString& windowsFolder = {},
                         const std::function<void()>& inChild = {}) const;
    // Starts the program as runProgram does and kills it (SIGKILL) after `killAfterMs` unless it
    // ended before; answers whether it was killed.
    bool runKilled(const QString& program, const QStringList& pieces, int killAfterMs) const;

private:
    QTemporaryDir root_;
    void start(QProcess& process, const QString& program, const QStringList& pieces,
               const QString& windowsFolder, const std::function<void()>& inChild = {},
               const std::function<void(QProcessEnvironment&)>& change = {}) const;

    QString runtimeFolder_;
    familydb::DemoEnvironment environment_;
    std::unique_ptr<db::Database> database_;
    int sequence_ = 0;
};

QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);
// The names in a folder, sorted.
QStringList folderListing(const QString& folder);

} // namespace verifier::testing
