#include "host/web/page_options.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using web::PageOptions;

PageOptions With(bool mono, bool noMouse, bool mute, std::optional<uint32_t> time = std::nullopt) {
  PageOptions o;
  o.mono = mono;
  o.noMouse = noMouse;
  o.mute = mute;
  o.timeOfDayMs = time;
  return o;
}

TEST(PageOptions, TheAddressSetsThePc) {
  const struct {
    const char* query;
    PageOptions options;
  } cases[] = {
      {"", With(false, false, false)},
      {"?", With(false, false, false)},
      {"?mono&nomouse&mute", With(true, true, true)},
      {"mute", With(false, false, true)},
      {"?&&mono=&", With(true, false, false)},
      {"?time=21:07:53", With(false, false, false, ((21 * 60 + 7) * 60 + 53) * 1000)},
      {"?time=21%3A07%3a53.50&mono", With(true, false, false, ((21 * 60 + 7) * 60 + 53) * 1000 + 500)},
  };
  for (const auto& c : cases) EXPECT_EQ(web::ParsePageQuery(c.query), c.options) << c.query;
}

TEST(PageOptions, WhatThePageCannotDoIsSaidInWords) {
  const struct {
    const char* query;
    const char* says;
  } cases[] = {
      {"?time=25:00:00", "\"time\" must be a time of day as HH:MM:SS or HH:MM:SS.cc"},
      {"?time=", "\"time\" must be a time of day"},
      {"?time=12:00:00+", "\"time\" must be a time of day"},
      {"?mono=1", "\"mono\" takes no value"},
      {"?volume=3", "The page does not know \"volume\": it takes ?time=HH:MM:SS, ?mono, ?nomouse and ?mute."},
      {"?time=%zz", "broken %-escape"},
      {"?mono&time=1%", "broken %-escape"},
  };
  for (const auto& c : cases) {
    const PageOptions o = web::ParsePageQuery(c.query);
    EXPECT_NE(o.error.find(c.says), std::string::npos) << c.query << ": " << o.error;
    EXPECT_FALSE(o.mono || o.noMouse || o.mute || o.timeOfDayMs) << c.query;  // nothing half taken
  }
}

}  // namespace

// A name the page does not know is shown whole: no byte of it cuts the message short or leaves
// half a letter, and what cannot be shown is written as the escape it came as.
TEST(PageOptions, AnUnknownNameIsShownWholeAndPrintable) {
  const std::string forty(39, 'a');
  const struct {
    std::string query;
    std::string shown;
  } cases[] = {
      {"?a%00b", "\"a%00b\""},
      {"?a%0Ab%7F", "\"a%0Ab%7F\""},
      {"?%C3%A9t%C3%A9", "\"\xC3\xA9t\xC3\xA9\""},  // été, whole letters kept
      {"?%FF%C3", "\"%FF%C3\""},                    // no UTF-8 at all, and a letter cut short
      {"?%ED%A0%80", "\"%ED%A0%80\""},              // a surrogate is no letter
      {"?" + forty + "%C3%A9%C3%A9", "\"" + forty + "\xC3\xA9\xE2\x80\xA6\""},  // cut after 40 letters
  };
  for (const auto& c : cases) {
    const std::string error = web::ParsePageQuery(c.query).error;
    EXPECT_EQ(error, "The page does not know " + c.shown + ": it takes ?time=HH:MM:SS, ?mono, ?nomouse and ?mute.")
        << c.query;
  }
}
