#include "app/splash_screen.h"

#include "app/app_state.h"
#include "app/farewell.h"
#include "app/flush_keyboard.h"
#include "base/text.h"
#include "effects/palette_fade.h"
#include "music/built_in_song.h"
#include "music/song_player.h"
#include "rt/console.h"
#include "ui/screen/screen.h"
#include "ui/windows/framed_window.h"

// The key that stopped the tune.
uint8_t SplashKey = 0;

namespace {

constexpr uint8_t kStatusRow = 25;
constexpr uint8_t kStatusBar = 112;  // black on light grey, as the title screen's bar
constexpr uint8_t kMusicStatusColumn = 70;

constexpr uint8_t kYellow = 14, kWhite = 15, kLightGrey = 7, kCyan = 3, kLightBlue = 9, kLightCyan = 11;
constexpr uint8_t kLightGreen = 10;
constexpr char kLeftTriangle = static_cast<char>(17);

// Texts are centred as if the interior were 40 columns wide, one more than it is.
void WriteCentredLine(uint8_t row, uint8_t attribute, const Text& text) {
  MainScreen.WriteBetween(1, 40, row, attribute, text);
}

// In the window's interior coordinates.
void WriteWindowTexts() {
  WriteCentredLine(2, kYellow, "Numora Lite");
  WriteCentredLine(3, kWhite, "ZiduroDevi's Lottery Number Generator");
  WriteCentredLine(4, kLightGrey, "Megabloom Edition - v.1.0");
  WriteCentredLine(5, kLightGrey, "Copyright (c) 1994-1995 ZiduroDevi");

  MainScreen.WriteAt(3, 9, kLightCyan, Text(1, kLeftTriangle));
  MainScreen.WriteAt(3, 10, kCyan, Text(1, kLeftTriangle));
  MainScreen.WriteAt(3, 11, kLightBlue, Text(1, kLeftTriangle));
  MainScreen.WriteAt(5, 9, kWhite, "The");
  MainScreen.WriteAt(5, 10, kWhite, "Vexil's");
  MainScreen.WriteAt(5, 11, kWhite, "Quarn BBS");
  MainScreen.WriteAt(16, 10, kLightGrey, "Home of ZiduroDevi");
  MainScreen.WriteAt(18, 11, kLightCyan, kBulletinBoardNumber);
}

// On the status row, outside the window whose interior is the writing area meanwhile.
void WriteMusicStatus() {
  const bool suspended = MainScreen.SuspendWritingArea();
  MainScreen.WritePlain(kMusicStatusColumn, kStatusRow, MusicOn ? "Music: ON " : "Music: OFF");
  if (suspended) MainScreen.ResumeWritingArea();
}

// Until a key comes; the tune starts over each time it ends. An extended key stops it with 0,
// and its second byte stops the next pass after one note. Without music a key is all it takes.
void PlayUntilKey(const uint8_t* song) {
  SplashKey = 0;
  while (SplashKey == 0) {
    if (MusicOn)
      PlaySong(song, true, SplashKey);
    else
      SplashKey = rt::ReadKey();
  }
}

}  // namespace

void SplashScreen() { SplashScreen(BuiltInSong.data()); }

void SplashScreen(const uint8_t* song) {
  FlushKeyboard();  // keys typed during start-up and the title must not stop the tune
  MainScreen.WriteAt(20, kStatusRow, kStatusBar, "ZiduroDevi");

  FramedWindow window;
  window.Create();
  window.SetFrame(20, 4, 60, 17, 1);
  window.SetColours(kWhite, kLightBlue, kLightGreen, kLightGreen);  // no caption or close box shows
  window.SetCloseBox(false);
  window.Show();
  WriteWindowTexts();
  WriteMusicStatus();

  PlayUntilKey(song);

  SavePalette(SavedPalette);
  FadePalette(SavedPalette, true);
  window.Destroy(false);  // while the screen is black
  FadePalette(SavedPalette, false);
  FlushKeyboard();  // keys pressed during the fades must not reach the menu
}
