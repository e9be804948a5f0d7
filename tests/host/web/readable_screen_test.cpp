#include "host/web/readable_screen.h"

#include <gtest/gtest.h>

#include "host/web/screen_news.h"
#include "support/vga_frame.h"

namespace {

// A blank 80x25 frame with `text` written at the 0-based cell, in `attribute`.
void Write(pc::Frame& frame, int column, int row, std::string_view text, uint8_t attribute = 0x07) {
  for (const char c : text) {
    const size_t at = static_cast<size_t>((row * frame.columns + column++) * 2);
    frame.cells[at] = static_cast<uint8_t>(c);
    frame.cells[at + 1] = attribute;
  }
}

pc::Frame Blank() {
  pc::Frame frame = support::VgaFrame();
  for (size_t i = 0; i < frame.cells.size(); i += 2) frame.cells[i] = ' ', frame.cells[i + 1] = 0x17;
  return frame;
}

TEST(ReadableScreen, TheWordsOfEachRowWithoutTheLinesDrawnAroundThem) {
  pc::Frame frame = Blank();
  Write(frame, 10, 3, "\xC9\xCD\xCD\xB5 Main Menu \xC6\xCD\xBB");
  Write(frame, 10, 4, "\xBA  About    \xBA\xB1\xB1");
  Write(frame, 0, 24, "\xDB\xDB  x\x10 y  ");
  EXPECT_EQ(web::ReadableScreen(frame), "Main Menu\nAbout\nx\xE2\x96\xBA y\n");
  EXPECT_EQ(web::ReadableRows(frame)[0], "");
}

// A window's close box is no word; the highlighted item is marked as such.
TEST(ReadableScreen, TheCloseBoxIsLeftOutAndTheHighlightMarked) {
  pc::Frame frame = Blank();
  Write(frame, 10, 3, "\xDA\xC4[\xFE]\xC4 Your Numbers \xC4\xBF", 0x1F);
  Write(frame, 10, 5, "  ", 0x1F);
  Write(frame, 12, 5, "  Exit  ", 0x2F);
  Write(frame, 20, 5, "\xDC ", 0x10);
  Write(frame, 22, 5, " Cancel ", 0x20);
  Write(frame, 30, 5, "\xDC ", 0x10);
  EXPECT_EQ(web::ReadableScreen(frame), "Your Numbers\nExit (highlighted) Cancel\n");
}

// Moving a menu's highlight changes only looks: the news is the item it came to, whichever way
// it went and whatever the pointer does meanwhile.
TEST(ScreenNews, AMovedHighlightIsTheItemItCameTo) {
  pc::Frame menu = Blank();
  const char* items[] = {"  About     ", "  Pick 'Em  ", "  Quit      "};
  for (int i = 0; i < 3; ++i) Write(menu, 30, 8 + i, std::string("\xB3") + items[i] + "\xB3", 0x1A);
  pc::Frame first = menu, second = menu;
  Write(first, 31, 8, items[0], 0x70);
  Write(second, 31, 9, items[1], 0x70);
  second.cells[static_cast<size_t>((20 * 80 + 5) * 2 + 1)] = 0x71;  // the PC's pointer, inverted
  EXPECT_EQ(web::ScreenNews({first}, second, {{5, 20}}), "Pick 'Em\n");
  EXPECT_EQ(web::ScreenNews({second}, first, {{5, 20}}), "About\n");
  pc::Frame pointerMoved = first;
  pointerMoved.cells[static_cast<size_t>((20 * 80 + 5) * 2 + 1)] = 0x71;
  EXPECT_EQ(web::ScreenNews({first}, pointerMoved, {{5, 20}}), "");
  // The line of help that changes with it comes after the item.
  pc::Frame helped = second;
  Write(helped, 0, 24, " Have Numora Lite work its magic." + std::string(47, ' '), 0x70);
  EXPECT_EQ(web::ScreenNews({first}, helped, {}), "Pick 'Em\nHave Numora Lite work its magic.\n");
}

// A box that comes: its words, then which of its buttons is highlighted.
TEST(ScreenNews, ABoxThatComesIsItsWordsAndItsHighlightedButton) {
  pc::Frame before = Blank();
  pc::Frame after = before;
  Write(after, 20, 10, "\xDA\xC4 Exit \xC4\xBF    ", 0x1F);
  Write(after, 20, 11, "Really quit Numora Lite?", 0x1F);
  Write(after, 20, 13, "  ", 0x1F);
  Write(after, 22, 13, "  Exit  ", 0x2F);
  Write(after, 30, 13, "\xDC ", 0x10);
  Write(after, 32, 13, " Cancel ", 0x20);
  Write(after, 40, 13, "\xDC ", 0x10);
  EXPECT_EQ(web::ScreenNews({before}, after, {}), "Exit\nReally quit Numora Lite?\nExit Cancel\nHighlighted: Exit\n");
  pc::Frame tabbed = after;
  Write(tabbed, 22, 13, "  Exit  ", 0x20);
  Write(tabbed, 32, 13, " Cancel ", 0x2F);
  EXPECT_EQ(web::ScreenNews({after}, tabbed, {}), "Cancel\n");
  EXPECT_EQ(web::ScreenNews({}, after, {}), web::ScreenNews({before}, after, {}));
  // When it goes, the words it uncovers were told before: the news is where the person is back.
  pc::Frame menu = before;
  Write(menu, 20, 11, "  About ", 0x1A);
  Write(menu, 28, 11, " Quit ", 0x70);
  Write(menu, 34, 11, "  ", 0x1A);
  pc::Frame boxed = menu;
  Write(boxed, 20, 10, "\xDA\xC4 Exit \xC4\xBF    ", 0x1F);
  Write(boxed, 20, 11, "Really quit Numora Lite?", 0x1F);
  EXPECT_EQ(web::ScreenNews({menu, boxed}, menu, {}), "Quit\n");
}

// A screen with nothing to choose on it waits for a key, and says so while the program runs.
TEST(ScreenNews, AScreenWithNothingHighlightedSaysAKeyGoesOn) {
  pc::Frame before = Blank(), after = Blank();
  Write(after, 20, 10, "Home of the numbers", 0x1F);
  EXPECT_EQ(web::ScreenNews({before}, after, {}), "Home of the numbers\nPress any key to go on.\n");
  EXPECT_EQ(web::ScreenNews({before}, after, {}, false), "Home of the numbers\n");
}

}  // namespace
