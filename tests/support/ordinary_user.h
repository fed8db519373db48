#pragma once

// Runs a step in a child process as an ordinary user, since file permissions do not stop
// root: as "nobody" when the tests run as root, otherwise as the user who runs them.

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

namespace yelt::test {

// The exit status of a child that could not become an ordinary user.
inline constexpr int kNoOrdinaryUser = 125;

struct OrdinaryUser {
  uid_t uid;
  gid_t gid;
};

// The user the step runs as: nobody when root runs the tests, else the user.
inline std::optional<OrdinaryUser> ordinaryUser() {
  if (::geteuid() != 0) return OrdinaryUser{::geteuid(), ::getegid()};
  const passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr) return std::nullopt;
  return OrdinaryUser{nobody->pw_uid, nobody->pw_gid};
}

// Gives the step's result (0 to 124; the step must not throw), or nothing when no ordinary
// user can be had.
inline std::optional<int> runAsOrdinaryUser(const std::function<int()>& step) {
  const std::optional<OrdinaryUser> user = ordinaryUser();
  if (!user) return std::nullopt;
  const pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(user->gid) != 0 || ::setuid(user->uid) != 0)) {
      ::_exit(kNoOrdinaryUser);
    }
    ::_exit(step());
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) == kNoOrdinaryUser) {
    return std::nullopt;
  }
  return WEXITSTATUS(status);
}

}  // namespace yelt::test
