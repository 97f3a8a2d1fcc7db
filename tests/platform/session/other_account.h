#pragma once

#include "tests/platform/session/child_process.h"

#include <QFile>
#include <QString>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace session::testing_support {

// Runs programs as the account "nobody", for what a second account on the machine meets. Only
// where the tests run as root and setpriv is installed; `whyNot` says why not otherwise.
struct OtherAccount {
    std::vector<std::string> prefix;
    std::string whyNot;

    std::vector<std::string> command(const std::vector<std::string>& arguments) const {
        std::vector<std::string> line = prefix;
        line.insert(line.end(), arguments.begin(), arguments.end());
        return line;
    }
};

// The other account, once it is known to run `program` and to write `file`.
inline OtherAccount otherAccount(const std::string& program, const QString& file) {
    if (::geteuid() != 0)
        return {{}, "the tests do not run as root, so they cannot act as another account"};
    const std::vector<std::string> prefix = {"setpriv", "--reuid=nobody", "--regid=nogroup",
                                             "--clear-groups"};
    std::vector<std::string> probe = prefix;
    probe.insert(probe.end(), {"test", "-x", program, "-a", "-w", QFile::encodeName(file).toStdString()});
    try {
        ChildProcess check(probe, {.environment = std::nullopt, .quietErrors = true});
        if (check.wait() != 0)
            return {{}, "the account nobody cannot run " + program + " or write the database"};
    } catch (const std::runtime_error& e) {
        return {{}, std::string("setpriv cannot be run: ") + e.what()};
    }
    return {prefix, {}};
}

// Lets every account reach the folder and write the file in it, as a family database shared by
// the accounts of one machine is.
inline bool shareWithEveryAccount(const QString& folder, const QString& file) {
    const auto everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup |
                          QFile::ReadOther | QFile::WriteOther;
    return QFile::setPermissions(folder, everyone | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther) &&
           QFile::setPermissions(file, everyone);
}

} // namespace session::testing_support
