#include "support/scripted_terminal.h"

namespace yelt {

void ScriptedTerminal::appendKeys(Burst& burst, std::string_view text) {
  for (const char c : text) burst.push_back(key::character(c));
}

void ScriptedTerminal::present(const Console& console) {
  ++presentCount_;
  if (presentObserver_) presentObserver_(console);
}

std::optional<KeyCode> ScriptedTerminal::takeTypedKey() {
  if (held_.empty()) return std::nullopt;
  const KeyCode key = held_.front();
  held_.pop_front();
  return key;
}

KeyCode ScriptedTerminal::waitForKey() {
  if (const auto key = takeTypedKey()) return *key;
  if (bursts_.empty()) throw ScriptExhausted();
  held_ = std::move(bursts_.front());
  bursts_.pop_front();
  return *takeTypedKey();
}

}  // namespace yelt
