// Preloaded into the program by the end-to-end tests to hold a save back between writing
// and renaming: every rename waits until the file that YELT_E2E_RENAME_AFTER names exists
// (for at most ten seconds), so a second copy of the program can save in between.

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

extern "C" int rename(const char* from, const char* to) {
  using Rename = int (*)(const char*, const char*);
  static const auto realRename = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
  if (const char* signal = std::getenv("YELT_E2E_RENAME_AFTER"); signal != nullptr) {
    for (int wait = 0; wait < 1000 && access(signal, F_OK) != 0; ++wait) usleep(10000);
  }
  return realRename(from, to);
}
