// Any bytes from the terminal as typed keys: however the reads split them, the same keys come
// out, each a key of one character or NUL and a scan code, and once the terminal has gone
// quiet nothing stays pending. A terminal string put among them anywhere gives the keys of
// the same bytes with that string empty: nothing inside it ever comes out as a key.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "console/keys.h"
#include "fuzz/fuzz_support.h"
#include "terminal/key_decoder.h"

namespace {

using yelt::fuzz::require;

std::vector<yelt::KeyCode> takeAll(yelt::KeyDecoder& decoder) {
  std::vector<yelt::KeyCode> keys;
  while (const auto key = decoder.takeKey()) {
    require(!key->empty(), "a decoded key is never the empty key");
    keys.push_back(*key);
  }
  return keys;
}

std::vector<yelt::KeyCode> decodeWhole(std::string_view bytes) {
  yelt::KeyDecoder decoder;
  decoder.feed(bytes);
  std::vector<yelt::KeyCode> keys = takeAll(decoder);
  decoder.finishPending();
  require(!decoder.hasPending(), "nothing stays pending once the terminal is quiet");
  const std::vector<yelt::KeyCode> rest = takeAll(decoder);
  keys.insert(keys.end(), rest.begin(), rest.end());
  return keys;
}

// The same bytes in reads of 1 to 8 bytes, their lengths drawn from the seed.
std::vector<yelt::KeyCode> decodeInPieces(std::string_view bytes, std::uint8_t seed) {
  yelt::KeyDecoder decoder;
  std::vector<yelt::KeyCode> keys;
  unsigned state = seed;
  while (!bytes.empty()) {
    state = state * 1103515245U + 12345U;
    const std::size_t length = std::min<std::size_t>(bytes.size(), (state >> 16) % 8 + 1);
    decoder.feed(bytes.substr(0, length));
    bytes.remove_prefix(length);
    const std::vector<yelt::KeyCode> taken = takeAll(decoder);
    keys.insert(keys.end(), taken.begin(), taken.end());
  }
  decoder.finishPending();
  const std::vector<yelt::KeyCode> rest = takeAll(decoder);
  keys.insert(keys.end(), rest.begin(), rest.end());
  return keys;
}

// Bytes that end a terminal string, or may begin its end, left out of a string's body.
bool endsTerminalString(char c) {
  return c == '\x07' || c == '\x18' || c == '\x1a' || c == '\x1b' || c == '\x9c';
}

void checkTerminalStringIsDropped(std::string_view bytes, std::uint8_t seed) {
  static constexpr std::string_view kIntroducers[] = {
      "\x1b]",    "\x1bP",    "\x1bX",    "\x1b^",    "\x1b_",
      "\xc2\x9d", "\xc2\x90", "\xc2\x98", "\xc2\x9e", "\xc2\x9f"};
  static constexpr std::string_view kEnds[] = {"\x07", "\x1b\\", "\xc2\x9c", "\x18", "\x1a"};
  const std::string_view introducer = kIntroducers[seed % std::size(kIntroducers)];
  const std::string_view end = kEnds[seed / std::size(kIntroducers) % std::size(kEnds)];
  const std::size_t at = seed % (bytes.size() + 1);
  std::string body;
  std::copy_if(bytes.begin(), bytes.end(), std::back_inserter(body),
               [](char c) { return !endsTerminalString(c); });
  const auto around = [&](std::string_view inside) {
    std::string text(bytes.substr(0, at));
    text.append(introducer).append(inside).append(end).append(bytes.substr(at));
    return text;
  };
  require(decodeInPieces(around(body), seed) == decodeWhole(around("")),
          "nothing inside a terminal string becomes a key");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::vector<yelt::KeyCode> whole = decodeWhole(bytes);
  require(whole.size() <= bytes.size(), "every key takes at least one byte");
  require(decodeInPieces(bytes, data[0]) == whole, "split reads give the same keys");
  checkTerminalStringIsDropped(bytes, data[0]);
  return 0;
}
