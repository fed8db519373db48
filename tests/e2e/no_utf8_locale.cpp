// Preloaded into the program by the end-to-end tests to stand for a system that has no
// UTF-8 locale at all: every request for a UTF-8 locale, and for the user's locale when the
// environment names one, fails as an uninstalled locale does; everything else is passed on.

#include <dlfcn.h>

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

bool namesUtf8(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find("utf8") != std::string::npos || lower.find("utf-8") != std::string::npos;
}

// The locale setlocale(category, "") would choose, by the environment's precedence.
std::string_view userLocale() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

}  // namespace

extern "C" char* setlocale(int category, const char* locale) {
  using SetLocale = char* (*)(int, const char*);
  static const auto realSetLocale = reinterpret_cast<SetLocale>(dlsym(RTLD_NEXT, "setlocale"));
  if (locale != nullptr) {
    const std::string_view name = *locale == '\0' ? userLocale() : locale;
    if (namesUtf8(name)) return nullptr;
  }
  return realSetLocale(category, locale);
}
