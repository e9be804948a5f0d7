/*
 * Feeds terminal bytes to InputDecoder and checks the key and mouse events that come out. The
 * table tests go through Check, which decodes a case twice, in one Feed and one byte per Feed, and
 * compares the results as text. Times are plain numbers passed in by the test, so no real clock is
 * involved. Feed may hold back an unfinished sequence, which a later Tick or Feed settles; the
 * last test steps through those deadlines.
 */
#include "host/terminal/input_decoder.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

namespace term {
namespace {

constexpr uint8_t kNone = 0;
constexpr uint8_t kShift = pc::shift::kLeftShift;
constexpr uint8_t kCtrl = pc::shift::kCtrl;
constexpr uint8_t kAlt = pc::shift::kAlt;

// A BIOS key code has the scan code in its high byte and the character in its low byte: 0x1E61 is
// key 1Eh giving 'a' (61h). Arrows and other keys without a character have 00 there.
InputEvent Key(uint16_t code, uint8_t flags = kNone) { return KeyEvent{{code, flags}}; }
InputEvent Mouse(int column, int row, MouseAction action, MouseButton button) {
  return MouseEvent{column, row, action, button};
}

// Comparing text makes a failure readable. An empty list gives an empty string, which is how
// dropped input is checked.
std::string Describe(const std::vector<InputEvent>& events) {
  std::ostringstream s;
  for (const InputEvent& e : events) {
    if (const auto* k = std::get_if<KeyEvent>(&e)) {
      s << std::hex << std::setw(4) << std::setfill('0') << k->key.code << "/" << int{k->key.shiftFlags} << " ";
    } else {
      const auto& m = std::get<MouseEvent>(e);
      // std::dec undoes the hex mode that a key earlier in the list leaves on the stream.
      s << std::dec << "mouse(" << m.column << "," << m.row << " a" << int(m.action) << " b" << int(m.button) << ") ";
    }
  }
  return s.str();
}

// Everything arrives at once, then time passes so that nothing is left pending.
std::vector<InputEvent> DecodeAll(std::string_view bytes) {
  InputDecoder decoder;
  std::vector<InputEvent> events = decoder.Feed(bytes, 0);
  // 1000 is far past the 25 that the decoder waits after a byte, so a lone Esc becomes a key here
  // and a cut-off `[` sequence is dropped.
  for (InputEvent& e : decoder.Tick(1000)) events.push_back(e);
  EXPECT_FALSE(decoder.NextDeadline().has_value());
  return events;
}

// The same bytes one at a time, all within the timeout.
std::vector<InputEvent> DecodeByteByByte(std::string_view bytes) {
  InputDecoder decoder;
  std::vector<InputEvent> events;
  for (char c : bytes) {
    // A view of length 1 passes a NUL byte too, which Ctrl+2 sends. The constant time 0 keeps a
    // timeout from splitting a sequence.
    for (InputEvent& e : decoder.Feed(std::string_view(&c, 1), 0)) events.push_back(e);
  }
  for (InputEvent& e : decoder.Tick(1000)) events.push_back(e);
  return events;
}

struct Case {
  const char* what;
  std::string bytes;
  std::vector<InputEvent> events;
};

// Both ways of feeding must give the same events, so the result cannot depend on how reads cut a
// sequence. An `x` placed after a sequence shows where the decoder took that sequence to end.
void Check(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(DecodeAll(c.bytes)), Describe(c.events)) << c.what;
    EXPECT_EQ(Describe(DecodeByteByByte(c.bytes)), Describe(c.events)) << c.what << " (byte by byte)";
  }
}

TEST(InputDecoder, TypedCharactersAndControlKeys) {
  // The terminal sends characters, not key presses, so Shift is inferred: 'A' gets the flag and
  // 'a' does not.
  Check({
      {"letter", "a", {Key(0x1E61)}},
      {"capital", "A", {Key(0x1E41, kShift)}},
      {"digit", "1", {Key(0x0231)}},
      {"shifted digit", "!", {Key(0x0221, kShift)}},
      {"punctuation",
       "-=_+~`",
       {Key(0x0C2D), Key(0x0D3D), Key(0x0C5F, kShift), Key(0x0D2B, kShift), Key(0x297E, kShift), Key(0x2960)}},
      {"brackets, slash, quote", "[}/\"", {Key(0x1A5B), Key(0x1B7D, kShift), Key(0x352F), Key(0x2822, kShift)}},
      {"space", " ", {Key(0x3920)}},
      {"enter as CR and as LF", "\r\n", {Key(0x1C0D), Key(0x1C0D)}},
      {"tab", "\t", {Key(0x0F09)}},
      {"backspace as DEL and BS", "\x7f\x08", {Key(0x0E08), Key(0x0E08)}},
      {"ctrl letters", std::string("\x01\x03\x1a", 3), {Key(0x1E01, kCtrl), Key(0x2E03, kCtrl), Key(0x2C1A, kCtrl)}},
      {"ctrl punctuation",
       "\x1c\x1d\x1e\x1f",
       {Key(0x2B1C, kCtrl), Key(0x1B1D, kCtrl), Key(0x071E, kCtrl), Key(0x0C1F, kCtrl)}},
      {"ctrl 2", std::string(1, '\0'), {Key(0x0300, kCtrl)}},
      {"lone esc", "\x1b", {Key(0x011B)}},
  });
}

TEST(InputDecoder, AltByEscPrefixAndByMeta) {
  // Most Alt codes here have a low byte of 00; Alt+Space keeps its 20h. A lone byte with the top
  // bit set also means Alt: 0xE1 is 'a' (0x61) + 0x80. Literals are split where the next character
  // is a hex digit, which the \x escape would otherwise swallow.
  Check({
      {"alt letter", "\x1bx", {Key(0x2D00, kAlt)}},
      {"alt capital", "\x1bX", {Key(0x2D00, kAlt | kShift)}},
      {"alt digits",
       "\x1b"
       "1\x1b"
       "0",
       {Key(0x7800, kAlt), Key(0x8100, kAlt)}},
      {"alt minus, equals", "\x1b-\x1b=", {Key(0x8200, kAlt), Key(0x8300, kAlt)}},
      {"alt space", "\x1b ", {Key(0x3920, kAlt)}},
      {"alt ctrl letter", "\x1b\x01", {Key(0x1E00, kAlt | kCtrl)}},
      {"alt O, not a sequence", "\x1bO", {Key(0x1800, kAlt | kShift)}},
      {"dropped: alt enter, backspace, tab, esc, [", "\x1b\r\x1b\x7f\x1b\t\x1b\x1b\x1b[", {}},
      {"meta letter", "\xe1", {Key(0x1E00, kAlt)}},
      {"meta then a letter",
       "\xe1"
       "b",
       {Key(0x1E00, kAlt), Key(0x3062)}},
      {"meta capital", "\xc3", {Key(0x2E00, kAlt | kShift)}},
  });
}

TEST(InputDecoder, XtermCursorAndEditingKeys) {
  // The second parameter is 1 plus the modifier bits, Shift 1, Alt 2 and Ctrl 4: in `1;5D`, 5 - 1
  // = 4 is Ctrl, giving 0x7300. Shift keeps the plain code and just sets its flag, while Ctrl
  // changes the code.
  Check({
      {"arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", {Key(0x4800), Key(0x5000), Key(0x4D00), Key(0x4B00)}},
      {"application arrows", "\x1bOA\x1bOD", {Key(0x4800), Key(0x4B00)}},
      {"home end", "\x1b[H\x1b[F\x1bOH\x1bOF", {Key(0x4700), Key(0x4F00), Key(0x4700), Key(0x4F00)}},
      {"shift arrow keeps the code", "\x1b[1;2A", {Key(0x4800, kShift)}},
      {"ctrl left right", "\x1b[1;5D\x1b[1;5C", {Key(0x7300, kCtrl), Key(0x7400, kCtrl)}},
      {"ctrl home end", "\x1b[1;5H\x1b[1;5F", {Key(0x7700, kCtrl), Key(0x7500, kCtrl)}},
      {"dropped: ctrl up, ctrl down, alt left", "\x1b[1;5A\x1b[1;5B\x1b[1;3D", {}},
      {"ins del pgup pgdn", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {Key(0x5200), Key(0x5300), Key(0x4900), Key(0x5100)}},
      {"shift del", "\x1b[3;2~", {Key(0x5300, kShift)}},
      {"ctrl pgup pgdn", "\x1b[5;5~\x1b[6;5~", {Key(0x8400, kCtrl), Key(0x7600, kCtrl)}},
      {"dropped: ctrl ins, ctrl del, keypad 5", "\x1b[2;5~\x1b[3;5~\x1b[E\x1bOE", {}},
      {"back tab", "\x1b[Z", {Key(0x0F00, kShift)}},
  });
}

TEST(InputDecoder, XtermFunctionKeys) {
  // Shift, Ctrl and Alt have code ranges of their own, starting for F1 at 0x5400, 0x5E00 and
  // 0x6800, so Ctrl+F5 is 0x5E + 4 = 0x62. With Ctrl and Shift together Ctrl picks the range, yet
  // both flags are reported.
  Check({
      {"F1-F4", "\x1bOP\x1bOQ\x1bOR\x1bOS", {Key(0x3B00), Key(0x3C00), Key(0x3D00), Key(0x3E00)}},
      {"F5-F10", "\x1b[15~\x1b[17~\x1b[21~", {Key(0x3F00), Key(0x4000), Key(0x4400)}},
      {"dropped: F11 F12", "\x1b[23~\x1b[24~\x1b[24;5~", {}},
      {"shift F1", "\x1b[1;2P", {Key(0x5400, kShift)}},
      {"old xterm shift F1", "\x1bO2P", {Key(0x5400, kShift)}},
      {"ctrl F5", "\x1b[15;5~", {Key(0x6200, kCtrl)}},
      {"alt F10", "\x1b[21;3~", {Key(0x7100, kAlt)}},
      {"ctrl shift F2 is ctrl", "\x1b[1;6Q", {Key(0x5F00, kCtrl | kShift)}},
      {"meta counts as alt", "\x1b[1;9P", {Key(0x6800, kAlt)}},
  });
}

TEST(InputDecoder, RxvtLinuxConsoleAndPuttyKeys) {
  // The last byte carries the modifier: `~` plain, `$` Shift, `^` Ctrl, and a lower-case arrow
  // letter means Shift after `[` but Ctrl after `O`. `25~` is already Shift+F3, so `25^` adds
  // Ctrl. A doubled Esc puts Alt on the function key that follows.
  Check({
      {"rxvt shift arrows", "\x1b[a\x1b[d", {Key(0x4800, kShift), Key(0x4B00, kShift)}},
      {"rxvt ctrl arrows", "\x1bOd\x1bOc\x1bOa", {Key(0x7300, kCtrl), Key(0x7400, kCtrl)}},
      {"rxvt shift ins", "\x1b[2$", {Key(0x5200, kShift)}},
      {"rxvt dropped ctrl ins", "\x1b[2^", {}},
      {"rxvt home end", "\x1b[7~\x1b[8~\x1b[7^", {Key(0x4700), Key(0x4F00), Key(0x7700, kCtrl)}},
      {"rxvt and putty F1-F4", "\x1b[11~\x1b[14~", {Key(0x3B00), Key(0x3E00)}},
      {"rxvt ctrl F1", "\x1b[11^", {Key(0x5E00, kCtrl)}},
      {"rxvt shift F3, F10", "\x1b[25~\x1b[34~", {Key(0x5600, kShift), Key(0x5D00, kShift)}},
      {"rxvt ctrl shift F3", "\x1b[25^", {Key(0x6000, kCtrl | kShift)}},
      {"rxvt shift F11 dropped", "\x1b[23$", {}},
      {"rxvt alt F1, F5", "\x1b\x1bOP\x1b\x1b[15~", {Key(0x6800, kAlt), Key(0x6C00, kAlt)}},
      {"rxvt alt up dropped", "\x1b\x1b[A", {}},
      {"linux F1, F5", "\x1b[[A\x1b[[E", {Key(0x3B00), Key(0x3F00)}},
      {"linux home end", "\x1b[1~\x1b[4~", {Key(0x4700), Key(0x4F00)}},
      {"linux keypad 5", "\x1b[G", {}},
  });
}

// Every key the Linux console's default keymap gives a string to. Shift+F1 and Shift+F2 send
// F11 and F12, which BIOS function 00h drops; Ctrl and Alt send the plain keys or switch consoles.
TEST(InputDecoder, LinuxConsoleKeys) {
  // `[[` needs one more byte. An Esc there starts a new sequence, so the arrow survives, while an
  // unknown letter such as Z is swallowed with the prefix. `[P` without parameters is dropped,
  // although `OP` is F1.
  Check({
      {"F1-F5",
       "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
       {Key(0x3B00), Key(0x3C00), Key(0x3D00), Key(0x3E00), Key(0x3F00)}},
      {"F6-F10",
       "\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
       {Key(0x4000), Key(0x4100), Key(0x4200), Key(0x4300), Key(0x4400)}},
      {"dropped: F11, F12, shift F1, shift F2", "\x1b[23~\x1b[24~", {}},
      {"shift F3-F10",
       "\x1b[25~\x1b[26~\x1b[28~\x1b[29~\x1b[31~\x1b[32~\x1b[33~\x1b[34~",
       {Key(0x5600, kShift), Key(0x5700, kShift), Key(0x5800, kShift), Key(0x5900, kShift), Key(0x5A00, kShift),
        Key(0x5B00, kShift), Key(0x5C00, kShift), Key(0x5D00, kShift)}},
      {"home ins del end pgup pgdn",
       "\x1b[1~\x1b[2~\x1b[3~\x1b[4~\x1b[5~\x1b[6~",
       {Key(0x4700), Key(0x5200), Key(0x5300), Key(0x4F00), Key(0x4900), Key(0x5100)}},
      {"arrows, backspace, alt letter",
       "\x1b[A\x1b[D\x7f\x1bq",
       {Key(0x4800), Key(0x4B00), Key(0x0E08), Key(0x1000, kAlt)}},
      {"dropped: pause, keypad 5", "\x1b[P\x1b[G", {}},
      {"cut short F-key, then a key", "\x1b[[\x1b[A", {Key(0x4800)}},
      {"not an F-key", "\x1b[[Zx", {Key(0x2D78)}},
  });
}

TEST(InputDecoder, OtherKeyReports) {
  // CSI u puts the character before the modifier; the form starting with 27 puts the modifier
  // first, so 27;5;127 is Ctrl with 7Fh. Keypad digits keep the keypad's scan codes.
  Check({
      {"csi u letter and ctrl enter", "\x1b[97;5u\x1b[13;5u", {Key(0x1E01, kCtrl), Key(0x1C0A, kCtrl)}},
      {"modifyOtherKeys ctrl backspace", "\x1b[27;5;127~", {Key(0x0E7F, kCtrl)}},
      {"keypad application mode", "\x1bOM\x1bOp\x1bOy\x1bOk", {Key(0x1C0D), Key(0x5230), Key(0x4939), Key(0x4E2B)}},
  });
}

TEST(InputDecoder, SgrMouseReports) {
  // The first number is a bit field: the low two bits name the button (3 for none), 4, 8 and 16
  // are modifiers, 32 is motion. So 20 = 16 + 4 is a left press and 35 = 32 + 3 is motion without
  // a button. Coordinates count from 1, hence a 0 is malformed.
  Check({
      {"left press and release",
       "\x1b[<0;11;3M\x1b[<0;11;3m",
       {Mouse(11, 3, MouseAction::kPress, MouseButton::kLeft),
        Mouse(11, 3, MouseAction::kRelease, MouseButton::kLeft)}},
      {"middle and right",
       "\x1b[<1;5;6M\x1b[<2;7;8M",
       {Mouse(5, 6, MouseAction::kPress, MouseButton::kMiddle), Mouse(7, 8, MouseAction::kPress, MouseButton::kRight)}},
      {"drag and plain motion",
       "\x1b[<32;12;3M\x1b[<35;200;100M",
       {Mouse(12, 3, MouseAction::kMove, MouseButton::kLeft), Mouse(200, 100, MouseAction::kMove, MouseButton::kNone)}},
      {"modifiers do not matter", "\x1b[<20;2;2M", {Mouse(2, 2, MouseAction::kPress, MouseButton::kLeft)}},
      {"wheel and extra buttons ignored", "\x1b[<64;1;1M\x1b[<65;1;1M\x1b[<128;1;1M", {}},
      {"malformed reports dropped", "\x1b[<0;1M\x1b[<0;0;1M\x1b[<3;1;1M\x1b[<0;1;1;1M", {}},
  });
}

TEST(InputDecoder, UnknownMalformedAndMixedInput) {
  // An old mouse report has three raw bytes after `[M`, here a space and two exclamation marks,
  // which would arrive as typed text if they were not taken with it. A control byte inside a
  // sequence ends it and still acts as a key.
  Check({
      {"unknown sequences vanish whole", "\x1b[99~\x1b[1;2;3A\x1b[?1;2c\x1b[I\x1b[>0;1u\x1b[1:2A", {}},
      {"paste markers dropped, text kept", "\x1b[200~hi\x1b[201~", {Key(0x2368), Key(0x1769)}},
      {"cut short at the end", "\x1b[1;5", {}},
      {"cut short by a new sequence", "\x1b[1\x1b[A", {Key(0x4800)}},
      {"cut short by a control byte", "\x1b[12\rx", {Key(0x1C0D), Key(0x2D78)}},
      {"old mouse report taken whole", "\x1b[M !!x", {Key(0x2D78)}},
      {"over-long sequence skipped to its end", "\x1b[" + std::string(300, '1') + "Ax", {Key(0x2D78)}},
      {"mixed", "ab\x1b[Ac\x1bOP\r", {Key(0x1E61), Key(0x3062), Key(0x4800), Key(0x2E63), Key(0x3B00), Key(0x1C0D)}},
  });
}

TEST(InputDecoder, Utf8BecomesCodePage437) {
  // These characters get scan code 00 and their code page 437 value. A lead byte followed by a
  // continuation byte is no longer read as Alt, unlike the lone 0xE1 above.
  Check({
      {"accented letter", "\xc3\xa9", {Key(0x0082)}},
      {"box drawing and shade", "\xe2\x94\x80\xe2\x96\x91", {Key(0x00C4), Key(0x00B0)}},
      {"glyph of a control code", "\xe2\x98\xba", {Key(0x0001)}},
      {"not in the code page", "\xe2\x82\xac\xf0\x9f\x98\x80", {}},
      {"broken sequences dropped whole",
       "\xe2\x94"
       "A\xed\xa0\x80\x80\xbf",
       {Key(0x1E41, kShift)}},
      {"cut short at the end", "\xe2\x94", {}},
  });
}

TEST(InputDecoder, LoneEscIsToldFromASequenceByTime) {
  InputDecoder decoder;
  EXPECT_TRUE(decoder.Feed("\x1b", 100).empty());
  // The wait is 25 after the last byte: 100 + 25 = 125. The deadline itself counts as expired.
  EXPECT_EQ(decoder.NextDeadline(), 125);
  EXPECT_TRUE(decoder.Tick(124).empty());
  EXPECT_EQ(Describe(decoder.Tick(125)), Describe({Key(0x011B)}));
  EXPECT_FALSE(decoder.NextDeadline().has_value());

  // The rest of a sequence in time: one key.
  EXPECT_TRUE(decoder.Feed("\x1b", 200).empty());
  EXPECT_EQ(Describe(decoder.Feed("[A", 210)), Describe({Key(0x4800)}));

  // Too late: the Esc was a key of its own, and what follows is typed text.
  EXPECT_TRUE(decoder.Feed("\x1b", 300).empty());
  // 330 is past 325 with no Tick between, so Feed must settle the expired Esc before it reads x;
  // otherwise this would be Alt+X.
  EXPECT_EQ(Describe(decoder.Feed("x", 330)), Describe({Key(0x011B), Key(0x2D78)}));

  // A truncated sequence waits, then is dropped whole; each byte gives it more time.
  EXPECT_TRUE(decoder.Feed("\x1b[1;", 400).empty());
  EXPECT_TRUE(decoder.Feed("5", 420).empty());
  // The byte at 420 came before the first deadline of 425 and moved it to 445.
  EXPECT_EQ(decoder.NextDeadline(), 445);
  EXPECT_TRUE(decoder.Tick(445).empty());
  EXPECT_FALSE(decoder.NextDeadline().has_value());

  // Two Escs in one read are Alt+Esc, which the BIOS drops.
  EXPECT_TRUE(decoder.Feed("\x1b\x1b", 500).empty());
  EXPECT_TRUE(decoder.Tick(600).empty());
}

}  // namespace
}  // namespace term
