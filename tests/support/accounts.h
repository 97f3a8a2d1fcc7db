#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <sys/types.h>
#include <vector>

namespace testkit {

// Accounts of one group, as a family of accounts shares an installation's folders. Numeric ids no
// user of the machine has: nothing is added to the system's list of accounts.
inline constexpr gid_t kSharedGroup = 61000;

struct Account {
    uid_t uid;
    gid_t group; // the primary group, which a new file takes outside a set-group-ID folder
    std::vector<gid_t> otherGroups{}; // kSharedGroup among them when the primary group is another
};

inline const Account kAccountA{61001, kSharedGroup};
inline const Account kAccountB{61002, kSharedGroup};
// In the shared group too, but with a primary group of its own.
inline const Account kAccountC{61003, 61003, {kSharedGroup}};

// Empty when the tests may act as those accounts (they run as root and may change their ids); else
// why not, for a GTEST_SKIP.
QString whyNoAccounts();

// Turns the calling process into the account: its groups, then its ids. Only system calls, so that
// it may run between a fork and an exec. False when the system refused.
bool becomeAccount(const Account& account);

// Runs `work` in a child process turned into the account, with the umask given, and answers what
// work answered (empty when all went well) or why the child could not run it.
QString runAs(const Account& account, const std::function<QString()>& work, mode_t umask = 022);

// Runs `work` as this account or, when the tests run as root, who reads any file whatever its
// permissions, as kAccountA with `folder` opened to every account (mode 0755), and answers what work
// answered. Nothing when root cannot act as another account: whyNoAccounts() says why.
std::optional<QString> runAsAnyoneButRoot(const QString& folder, const std::function<QString()>& work);

// Gives the folder to the shared group with `mode` (group-writable and set-group-ID by default), as
// the README tells a family of accounts to set up the installation's folders. False when refused.
bool shareWithGroup(const QString& folder, mode_t mode = 02775);

// The path's mode bits (07777), owner and group; mode -1 when it cannot be looked at.
struct Ownership {
    int mode = -1;
    uid_t owner = 0;
    gid_t group = 0;
};
Ownership ownershipOf(const QString& path);

} // namespace testkit
