/*
 * Carries the host's calls to the page's script and the script's input back. Output goes straight
 * through: each method turns its arguments into plain numbers and C strings for a small JavaScript
 * function. Input is polled: WaitForEvents sleeps, then collects what the script has queued
 * meanwhile. Times are in microseconds, except that the sleep takes milliseconds.
 */
#include "host/web/browser_page.h"

#include <emscripten.h>

#include <algorithm>

// The script's side: numora_page.js defines NumoraPage before the program starts.
EM_JS(double, numora_page_now, (), { return NumoraPage.clockUs(); });
// The C++ caller is suspended at the await and goes on when the script's promise resolves, so the
// browser can run its event handlers meanwhile.
EM_ASYNC_JS(void, numora_page_sleep, (double milliseconds), { await NumoraPage.sleep(milliseconds); });
// Returns 0 and leaves the buffers untouched when no event is left. HEAP32 counts in ints, so the
// byte address is shifted right by 2: address 4096 is element 1024. A code too long for codeSize,
// its ending zero included, is cut.
EM_JS(int, numora_page_take_event, (int* fields, char* code, int codeSize), {
  const e = NumoraPage.takeEvent();
  if (!e) return 0;
  HEAP32[(fields >> 2) + 0] = e.kind;
  HEAP32[(fields >> 2) + 1] = e.flags;
  HEAP32[(fields >> 2) + 2] = e.x;
  HEAP32[(fields >> 2) + 3] = e.y;
  HEAP32[(fields >> 2) + 4] = e.buttons;
  stringToUTF8(e.code, code, codeSize);
  return 1;
});
// The subarray is a view into the program's memory, not a copy. At 4 bytes a pixel, 720x400 makes
// 1,152,000 bytes.
EM_JS(void, numora_page_show_picture, (const uint8_t* rgba, int width, int height, const char* text),
      { NumoraPage.showPicture(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height, UTF8ToString(text)); });
EM_JS(void, numora_page_read_out, (const char* screen, const char* news),
      { NumoraPage.readOut(UTF8ToString(screen), UTF8ToString(news)); });
EM_JS(int, numora_page_reduced_motion, (), { return NumoraPage.reducedMotion() ? 1 : 0; });
EM_JS(void, numora_page_show_pointer, (int shown), { NumoraPage.showDesktopPointer(shown != 0); });
EM_JS(void, numora_page_tone, (double at, double hertz), { NumoraPage.tone(at, hertz); });
EM_JS(void, numora_page_want_sound, (int wanted), { NumoraPage.setSound(wanted != 0); });
// The length leaves out the ending zero, hence >=: with a size of 2048 the longest query that
// passes has 2047 bytes.
EM_JS(int, numora_page_query, (char* out, int size), {
  const query = location.search;
  if (lengthBytesUTF8(query) >= size) return -1;
  return stringToUTF8(query, out, size);
});
EM_JS(void, numora_page_end, (int status, const char* message), { NumoraPage.end(status, UTF8ToString(message)); });
EM_JS(void, numora_page_refuse, (const char* message), { NumoraPage.refuse(UTF8ToString(message)); });

namespace web {
namespace {

// Flags of an event as the script packs them.
constexpr int kRepeat = 1, kCapsLock = 2, kNumLock = 4, kScrollLock = 8;
// Room for the longest address the page takes.
constexpr int kQuerySize = 2048;

}  // namespace

int64_t BrowserPage::Now() { return static_cast<int64_t>(numora_page_now()); }

std::vector<PageEvent> BrowserPage::WaitForEvents(int64_t deadline) {
  // A deadline already past becomes a sleep of 0, and the events waiting are still collected; 2500
  // microseconds become 2.5.
  const double milliseconds = static_cast<double>(std::max<int64_t>(0, deadline - Now())) / 1000.0;
  numora_page_sleep(milliseconds);
  std::vector<PageEvent> events;
  int fields[5];
  char code[32];
  while (numora_page_take_event(fields, code, sizeof code) != 0) {
    PageEvent e;
    // The script's numbers must follow the order of PageEvent::Kind, from 0 for kKeyDown to 3 for
    // kFocusLost.
    e.kind = static_cast<PageEvent::Kind>(fields[0]);
    e.repeat = (fields[1] & kRepeat) != 0;
    e.capsLock = (fields[1] & kCapsLock) != 0;
    e.numLock = (fields[1] & kNumLock) != 0;
    e.scrollLock = (fields[1] & kScrollLock) != 0;
    e.x = fields[2];
    e.y = fields[3];
    e.buttons = fields[4];
    e.code = code;
    events.push_back(std::move(e));
  }
  return events;
}

void BrowserPage::ShowPicture(const uint8_t* rgba, int width, int height, std::string_view text) {
  // A string_view need not end in a zero, which UTF8ToString looks for, so the text is copied
  // first.
  const std::string terminated(text);
  numora_page_show_picture(rgba, width, height, terminated.c_str());
}

void BrowserPage::ReadOut(std::string_view screen, std::string_view news) {
  numora_page_read_out(std::string(screen).c_str(), std::string(news).c_str());
}

bool BrowserPage::ReducedMotion() { return numora_page_reduced_motion() != 0; }

void BrowserPage::ShowDesktopPointer(bool shown) { numora_page_show_pointer(shown ? 1 : 0); }

void BrowserPage::Tone(int64_t at, double hertz) { numora_page_tone(static_cast<double>(at), hertz); }

void BrowserPage::WantSound(bool wanted) { numora_page_want_sound(wanted ? 1 : 0); }

std::optional<std::string> BrowserPage::Query() {
  std::string query(kQuerySize, '\0');
  const int length = numora_page_query(query.data(), kQuerySize);
  if (length < 0) return std::nullopt;
  // Drops the ending zero and the unused room after it: "?mono" leaves a string of 5.
  query.resize(static_cast<size_t>(length));
  return query;
}

void BrowserPage::ShowEnd(int status, const std::string& message) { numora_page_end(status, message.c_str()); }

void BrowserPage::ShowAddressError(const std::string& message) { numora_page_refuse(message.c_str()); }

}  // namespace web
