#include "host/terminal/input_decoder.h"

#include "host/terminal/escape_sequences.h"
#include "host/text/cp437.h"
#include "pc/seam/keyboard_layout.h"

namespace term {

using pc::BiosKeyFor;
using pc::BiosKeyForByte;
using pc::BiosKeyForForeignCharacter;
using pc::FunctionKey;
using pc::Modifiers;
namespace {

constexpr uint8_t kEsc = 0x1B;
// Longer than any key or mouse report; past it a sequence is skipped rather than buffered.
constexpr size_t kLongestSequence = 64;

enum class Status { kDone, kNeedMore, kTooLong };

struct Parsed {
  Status status = Status::kDone;
  size_t length = 0;  // bytes taken when done
  std::optional<InputEvent> event;
};

Parsed Done(size_t length, std::optional<InputEvent> event = std::nullopt) {
  return {Status::kDone, length, std::move(event)};
}
Parsed NeedMore() { return {Status::kNeedMore, 0, std::nullopt}; }
Parsed TooLong() { return {Status::kTooLong, 0, std::nullopt}; }

uint8_t At(std::string_view bytes, size_t i) { return static_cast<uint8_t>(bytes[i]); }

bool IsFinalByte(uint8_t b) { return b >= 0x40 && b <= 0x7E; }

std::optional<InputEvent> KeyOf(std::optional<pc::BiosKey> key) {
  if (key) return KeyEvent{*key};
  return std::nullopt;
}

std::optional<InputEvent> KeyOfByte(uint8_t byte, bool alt) { return KeyOf(BiosKeyForByte(byte, alt)); }

// Waiting for more, or, when nothing more will come, dropping what is there.
Parsed Unfinished(size_t length, bool settled) {
  if (length > kLongestSequence) return TooLong();
  return settled ? Done(length) : NeedMore();
}

struct Utf8Char {
  enum class Kind { kValid, kIncomplete, kNotUtf8, kBroken } kind;
  size_t length = 0;
  char32_t codePoint = 0;
};

bool IsContinuation(uint8_t b) { return b >= 0x80 && b <= 0xBF; }

// The UTF-8 character at `start`. kNotUtf8: the byte cannot begin one, or no continuation byte
// follows it. kBroken: continuation bytes follow but do not make a character (overlong, surrogate,
// cut short); `length` covers them, so they go together.
Utf8Char DecodeUtf8(std::string_view bytes, size_t start) {
  const uint8_t lead = At(bytes, start);
  size_t length = 0;
  char32_t c = 0;
  uint8_t low = 0x80, high = 0xBF;  // the bounds of the second byte, which rule out overlong forms
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0Fu;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07u;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {Utf8Char::Kind::kNotUtf8};
  }
  bool broken = false;
  for (size_t i = 1; i < length; ++i) {
    if (start + i >= bytes.size()) return {Utf8Char::Kind::kIncomplete, i};
    const uint8_t b = At(bytes, start + i);
    if (!IsContinuation(b)) return {i == 1 ? Utf8Char::Kind::kNotUtf8 : Utf8Char::Kind::kBroken, i};
    if (i == 1 && (b < low || b > high)) broken = true;
    c = (c << 6) | (b & 0x3Fu);
  }
  if (broken) return {Utf8Char::Kind::kBroken, length};
  return {Utf8Char::Kind::kValid, length, c};
}

std::optional<InputEvent> KeyOfCodePoint(char32_t c) {
  if (auto code = host::UnicodeToCp437(c)) return KeyEvent{BiosKeyForForeignCharacter(*code)};
  return std::nullopt;
}

// 8-bit meta: Alt with the byte's low 7 bits.
Parsed Meta(uint8_t byte) { return Done(1, KeyOfByte(byte & 0x7F, true)); }

// A byte from 80h up: a UTF-8 character, or 8-bit meta when it cannot start one. Stray
// continuation bytes are dropped rather than read as meta, so broken UTF-8 never turns into keys.
Parsed ParseHighByte(std::string_view bytes, bool settled) {
  const uint8_t first = At(bytes, 0);
  if (IsContinuation(first)) return Done(1);
  const Utf8Char u = DecodeUtf8(bytes, 0);
  switch (u.kind) {
    case Utf8Char::Kind::kValid: return Done(u.length, KeyOfCodePoint(u.codePoint));
    case Utf8Char::Kind::kIncomplete:
      if (!settled) return NeedMore();
      return u.length == 1 ? Meta(first) : Done(u.length);
    case Utf8Char::Kind::kBroken: return Done(u.length);
    case Utf8Char::Kind::kNotUtf8: break;
  }
  return Meta(first);
}

// CSI, from the byte after "ESC [" at `start`.
Parsed ParseCsi(std::string_view bytes, size_t start, bool alt, bool settled) {
  size_t i = start;
  if (i == bytes.size()) {
    // Nothing came after it: it was Alt+[ typed, not a sequence.
    if (settled && !alt) return Done(i, KeyOfByte('[', true));
    return Unfinished(i, settled);
  }
  if (At(bytes, i) == '[') {  // the Linux console's F1..F5: CSI [ A..E
    if (i + 1 == bytes.size()) return Unfinished(i + 1, settled);
    const uint8_t f = At(bytes, i + 1);
    if (f >= 'A' && f <= 'E') {
      Modifiers m;
      m.alt = alt;
      return Done(i + 2, KeyOf(BiosKeyFor(FunctionKey(f - 'A' + 1), m)));
    }
    return Done(IsFinalByte(f) ? i + 2 : i + 1);
  }
  while (i < bytes.size() && At(bytes, i) >= 0x30 && At(bytes, i) <= 0x3F) ++i;
  const size_t parametersEnd = i;
  const std::string_view parameters = bytes.substr(start, parametersEnd - start);
  while (i < bytes.size() && At(bytes, i) >= 0x20 && At(bytes, i) <= 0x2F) {
    // rxvt ends Shift+key with '$' straight after a plain number.
    if (At(bytes, i) == '$' && i == parametersEnd && !parameters.empty() &&
        parameters.find_first_not_of("0123456789") == std::string_view::npos) {
      return Done(i + 1, InterpretCsi({parameters, {}, '$'}, alt));
    }
    ++i;
  }
  if (i == bytes.size()) return Unfinished(i, settled);
  const uint8_t f = At(bytes, i);
  // Interrupted by a byte that cannot belong to it: drop what came, and that byte starts afresh.
  if (!IsFinalByte(f)) return Done(i);
  // The old mouse report, CSI M and three raw bytes: not decoded, but taken whole.
  if (f == 'M' && i == start) {
    if (bytes.size() < i + 4) return Unfinished(bytes.size(), settled);
    return Done(i + 4);
  }
  const std::string_view intermediates = bytes.substr(parametersEnd, i - parametersEnd);
  return Done(i + 1, InterpretCsi({parameters, intermediates, static_cast<char>(f)}, alt));
}

// SS3, from the byte after "ESC O" at `start`.
Parsed ParseSs3(std::string_view bytes, size_t start, bool alt, bool settled) {
  size_t i = start;
  if (i == bytes.size()) {
    if (settled && !alt) return Done(i, KeyOfByte('O', true));  // Alt+Shift+O
    return Unfinished(i, settled);
  }
  while (i < bytes.size() && At(bytes, i) >= '0' && At(bytes, i) <= '9') ++i;
  if (i == bytes.size()) return Unfinished(i, settled);
  const uint8_t f = At(bytes, i);
  if (!IsFinalByte(f)) return Done(i);
  return Done(i + 1, InterpretSs3(bytes.substr(start, i - start), static_cast<char>(f), alt));
}

Parsed ParseEscape(std::string_view bytes, bool settled) {
  if (bytes.size() == 1) return settled ? Done(1, KeyOfByte(kEsc, false)) : NeedMore();
  const uint8_t next = At(bytes, 1);
  if (next == '[') return ParseCsi(bytes, 2, false, settled);
  if (next == 'O') return ParseSs3(bytes, 2, false, settled);
  if (next == kEsc) {
    // Alt with a sequence (rxvt), or Alt+Esc, which the BIOS drops.
    if (bytes.size() == 2) return settled ? Done(2) : NeedMore();
    if (At(bytes, 2) == '[') return ParseCsi(bytes, 3, true, settled);
    if (At(bytes, 2) == 'O') return ParseSs3(bytes, 3, true, settled);
    return Done(2);
  }
  if (next < 0x80) return Done(2, KeyOfByte(next, true));
  // Alt with a character that is not on the keyboard: no BIOS key; take the character whole.
  const Utf8Char u = DecodeUtf8(bytes, 1);
  if (u.kind == Utf8Char::Kind::kIncomplete && !settled) return NeedMore();
  return Done(1 + (u.kind == Utf8Char::Kind::kNotUtf8 ? 1 : u.length));
}

// The first key, report or dropped sequence at the start of `bytes`; `settled` when no more bytes
// of it will come.
Parsed ParseOne(std::string_view bytes, bool settled) {
  const uint8_t first = At(bytes, 0);
  if (first == kEsc) return ParseEscape(bytes, settled);
  if (first < 0x80) return Done(1, KeyOfByte(first, false));
  return ParseHighByte(bytes, settled);
}

}  // namespace

std::vector<InputEvent> InputDecoder::Feed(std::string_view bytes, int64_t nowMs) {
  std::vector<InputEvent> out;
  if (const auto deadline = NextDeadline(); deadline && nowMs >= *deadline) Settle(out);
  for (char c : bytes) Take(static_cast<uint8_t>(c), out);
  if (!bytes.empty()) lastByteMs_ = nowMs;
  return out;
}

std::vector<InputEvent> InputDecoder::Tick(int64_t nowMs) {
  std::vector<InputEvent> out;
  if (const auto deadline = NextDeadline(); deadline && nowMs >= *deadline) Settle(out);
  return out;
}

std::optional<int64_t> InputDecoder::NextDeadline() const {
  if (pending_.empty() && !skipping_) return std::nullopt;
  return lastByteMs_ + kEscapeTimeoutMs;
}

void InputDecoder::Take(uint8_t byte, std::vector<InputEvent>& out) {
  if (skipping_) {
    if (byte >= 0x20 && byte <= 0x3F) return;
    skipping_ = false;
    if (IsFinalByte(byte)) return;
  }
  pending_ += static_cast<char>(byte);
  while (!pending_.empty()) {
    Parsed p = ParseOne(pending_, false);
    if (p.status == Status::kNeedMore) return;
    if (p.status == Status::kTooLong) {
      pending_.clear();
      skipping_ = true;
      return;
    }
    if (p.event) out.push_back(*p.event);
    pending_.erase(0, p.length);
  }
}

void InputDecoder::Settle(std::vector<InputEvent>& out) {
  skipping_ = false;
  while (!pending_.empty()) {
    Parsed p = ParseOne(pending_, true);
    if (p.status != Status::kDone || p.length == 0) {
      pending_.clear();
      break;
    }
    if (p.event) out.push_back(*p.event);
    pending_.erase(0, p.length);
  }
}

}  // namespace term
