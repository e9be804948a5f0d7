// numora_window_check: whether a dump of the window host's window (or a PNG of the web page's canvas) shows a screen of
// the scripted keyboard run, as the VGA picture of the headless PC draws it, scaled up whole. A screen is its shot, or
// another of its frames at the same brightness.
//
//   numora_window_check --shot NAME [--scale N] [--time-of-day HH:MM:SS] [--allow-cells K] [--font FILE]
//   DUMP.xwd|CANVAS.png
//     0 when it matches (at most K cells differing, for a mouse pointer); else 1, with what differs
//     and DUMP.actual.png, DUMP.expected.png beside it. The scale is the dump's, and N when given.
//   numora_window_check --where NAME [--scale N] TEXT
//     the window pixel "X Y" at the middle of TEXT on that screen.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/vga/cp437_font.h"
#include "host/vga/frame_raster.h"
#include "host/vga/psf_font.h"
#include "host/window/gzip_file.h"
#include "png_file.h"
#include "screen_shots.h"
#include "xwd_image.h"

namespace {

constexpr int kWidth = 80 * host::kCellWidth, kHeight = 25 * host::kCellHeight;
constexpr long kCellPixels = host::kCellWidth * host::kCellHeight;
constexpr uint32_t kNoon = 12 * 3600 * 1000;
// The window host reads the clock for its seed a little after it starts.
constexpr uint32_t kLatestSeedReadMs = 200, kSeedStepMs = 10;

struct Options {
  std::string shot, where, font = "/usr/share/consolefonts/default8x16.psf.gz", path;
  std::optional<uint32_t> timeOfDayMs;
  int allowCells = 0;
  std::optional<int> scale;
};

[[noreturn]] void Usage(const std::string& why) {
  std::fprintf(
      stderr,
      "numora_window_check: %s\n"
      "usage: numora_window_check --shot NAME [--scale N] [--time-of-day HH:MM:SS] [--allow-cells K] [--font FILE]\n"
      "                           DUMP.xwd|CANVAS.png\n"
      "       numora_window_check --where NAME [--scale N] TEXT\n",
      why.c_str());
  std::exit(2);
}

uint32_t ParseTimeOfDay(const std::string& text) {
  unsigned h = 0, m = 0, s = 0;
  char end = 0;
  if (std::sscanf(text.c_str(), "%2u:%2u:%2u%c", &h, &m, &s, &end) != 3 || h > 23 || m > 59 || s > 59)
    Usage("not a time of day: " + text);
  return ((h * 60 + m) * 60 + s) * 1000;
}

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Usage(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--shot")
      o.shot = value();
    else if (arg == "--where")
      o.where = value();
    else if (arg == "--font")
      o.font = value();
    else if (arg == "--time-of-day")
      o.timeOfDayMs = ParseTimeOfDay(value());
    else if (arg == "--allow-cells")
      o.allowCells = std::atoi(value().c_str());
    else if (arg == "--scale")
      o.scale = std::atoi(value().c_str());
    else if (!arg.empty() && arg[0] == '-')
      Usage("unknown option " + arg);
    else if (o.path.empty())
      o.path = arg;
    else
      Usage("one file or text only");
  }
  if (o.shot.empty() == o.where.empty()) Usage("either --shot or --where");
  if (o.path.empty()) Usage(o.shot.empty() ? "no text" : "no dump");
  if (o.scale && *o.scale < 1) Usage("--scale must be 1 or more");
  return o;
}

const screenshot::Shot& ScreenNamed(const std::vector<screenshot::Shot>& screens, const std::string& name) {
  for (const auto& screen : screens)
    if (screen.name == name) return screen;
  std::string names;
  for (const auto& screen : screens) names += " " + screen.name;
  Usage("no shot " + name + "; there are" + names);
}

int Where(const Options& o) {
  const auto screens = screenshot::TakeShots(kNoon);
  const pc::Frame& frame = ScreenNamed(screens, o.where).frame;
  std::string chars;
  for (size_t i = 0; i < frame.cells.size(); i += 2) chars += static_cast<char>(frame.cells[i]);
  const size_t at = chars.find(o.path);
  if (at == std::string::npos) {
    std::fprintf(stderr, "numora_window_check: \"%s\" is not on the %s screen\n", o.path.c_str(), o.where.c_str());
    return 1;
  }
  const int column = static_cast<int>(at) % frame.columns, row = static_cast<int>(at) / frame.columns;
  const int x = column * host::kCellWidth + static_cast<int>(o.path.size()) * host::kCellWidth / 2;
  const int y = row * host::kCellHeight + host::kCellHeight / 2;
  std::printf("%d %d\n", x * o.scale.value_or(1), y * o.scale.value_or(1));
  return 0;
}

struct Difference {
  long pixels = 0;
  int cells = 0;
  int firstColumn = -1, firstRow = -1;
};

// The capture against the picture scaled `scale` times, pixel by pixel; given up once more than
// `giveUpAfter` pixels differ.
Difference Compare(const host::Image& actual, const host::Image& expected, int scale, long giveUpAfter) {
  Difference d;
  std::vector<bool> cellDiffers(80 * 25);
  for (int y = 0; y < actual.height; ++y) {
    const uint8_t* seen = &actual.rgb[static_cast<size_t>(y * actual.width * 3)];
    const uint8_t* drawn = &expected.rgb[static_cast<size_t>((y / scale) * expected.width * 3)];
    for (int x = 0; x < actual.width; ++x, seen += 3) {
      const uint8_t* want = drawn + (x / scale) * 3;
      if (seen[0] == want[0] && seen[1] == want[1] && seen[2] == want[2]) continue;
      if (++d.pixels > giveUpAfter) return d;
      const int column = x / (host::kCellWidth * scale), row = y / (host::kCellHeight * scale);
      if (d.firstColumn < 0) d.firstColumn = column, d.firstRow = row;
      const size_t cell = static_cast<size_t>(row * 80 + column);
      if (!cellDiffers[cell]) cellDiffers[cell] = true, ++d.cells;
    }
  }
  return d;
}

host::Image ScaleUp(const host::Image& image, int scale) {
  host::Image big(image.width * scale, image.height * scale);
  for (int y = 0; y < big.height; ++y)
    for (int x = 0; x < big.width; ++x) big.Set(x, y, image.At(x / scale, y / scale));
  return big;
}

std::string Beside(const std::string& path, const char* suffix) {
  std::filesystem::path p(path);
  p.replace_extension(suffix);
  return p.string();
}

int Check(const Options& o) {
  const window_check::XwdImage dump = o.path.ends_with(".png")
                                          ? window_check::XwdImage{"canvas", screenshot::ReadPng(o.path)}
                                          : window_check::ReadXwd(o.path);
  const host::Image& actual = dump.image;
  const std::string actualPng = Beside(o.path, ".actual.png");
  if (actual.width % kWidth != 0 || actual.height % kHeight != 0 || actual.width / kWidth != actual.height / kHeight ||
      actual.width == 0 || (o.scale && actual.width != kWidth * *o.scale)) {
    screenshot::WritePng(actual, actualPng);
    std::printf("window \"%s\" is %dx%d, not %dx%d times %s\n", dump.windowName.c_str(), actual.width, actual.height,
                kWidth, kHeight, o.scale ? std::to_string(*o.scale).c_str() : "a whole number");
    return 1;
  }
  const int scale = actual.width / kWidth;
  const host::Cp437Font font = host::Cp437FontFromPsf(host::ParsePsf(window::ReadMaybeGzippedFile(o.font)));

  std::vector<pc::Frame> tried;
  std::optional<Difference> best;
  host::Image bestExpected;
  // Whether one of these looks of the screen is on the dump, in either phase of the blink.
  auto matches = [&](const std::vector<pc::Frame>& looks) {
    for (const pc::Frame& frame : looks) {
      bool seen = false;
      for (const auto& t : tried) seen = seen || t == frame;
      if (seen) continue;
      tried.push_back(frame);
      std::vector<host::Image> drawn;
      for (const bool text : {true, false}) {
        for (const bool cursor : {true, false}) {
          host::Image expected = host::RasterFrame(frame, font, {text, cursor});
          bool same = false;
          for (const auto& other : drawn) same = same || other.rgb == expected.rgb;
          if (same) continue;  // nothing blinks on it
          // Past both these it can neither match nor be the closest to show.
          const long matchBound = static_cast<long>(o.allowCells) * kCellPixels * scale * scale;
          const long giveUp = std::max(best ? best->pixels : LONG_MAX, matchBound);
          const Difference d = Compare(actual, expected, scale, giveUp);
          if (d.pixels > giveUp) continue;
          if (d.cells <= o.allowCells) return true;
          if (!best || d.pixels < best->pixels) best = d, bestExpected = expected;
          drawn.push_back(std::move(expected));
        }
      }
    }
    return false;
  };
  auto looksAt = [&](uint32_t timeOfDayMs) {
    const auto screens = screenshot::TakeShots(timeOfDayMs % (24 * 3600 * 1000));
    const screenshot::Shot& screen = ScreenNamed(screens, o.shot);
    std::vector<pc::Frame> looks{screen.frame};
    looks.insert(looks.end(), screen.alike.begin(), screen.alike.end());
    return looks;
  };

  const uint32_t start = o.timeOfDayMs.value_or(kNoon);
  const std::vector<pc::Frame> first = looksAt(start);
  if (matches(first)) return 0;
  // Only a screen the seed shows looks different when the clock is read later.
  if (o.timeOfDayMs && looksAt(start + kLatestSeedReadMs) != first) {
    for (uint32_t offset = kSeedStepMs; offset <= kLatestSeedReadMs; offset += kSeedStepMs)
      if (matches(looksAt(start + offset))) return 0;
  }
  const std::string expectedPng = Beside(o.path, ".expected.png");
  screenshot::WritePng(actual, actualPng);
  screenshot::WritePng(ScaleUp(bestExpected, scale), expectedPng);
  std::printf(
      "window \"%s\" at scale %d is not the %s screen: %ld pixels in %d cells differ, the first in column %d "
      "row %d (0-based); %zu frames tried; see %s and %s\n",
      dump.windowName.c_str(), scale, o.shot.c_str(), best->pixels, best->cells, best->firstColumn, best->firstRow,
      tried.size(), actualPng.c_str(), expectedPng.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = Parse(argc, argv);
  try {
    return options.where.empty() ? Check(options) : Where(options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "numora_window_check: %s\n", e.what());
    return 2;
  }
}
