#include "host/terminal/terminal_charset.h"

#include <gtest/gtest.h>

namespace {

// The C library's order: LC_ALL, then LC_CTYPE, then LANG, an empty one as not set.
TEST(TerminalCharset, TheLocaleIsChosenAsTheCLibraryChoosesIt) {
  const struct {
    const char *all, *ctype, *lang;
    std::string variable, name;
  } cases[] = {
      {"C.UTF-8", "C", "C", "LC_ALL", "C.UTF-8"},
      {"", "de_DE.ISO-8859-1", "C.UTF-8", "LC_CTYPE", "de_DE.ISO-8859-1"},
      {nullptr, nullptr, "POSIX", "LANG", "POSIX"},
      {nullptr, "", "", "", "C"},
  };
  for (const auto& [all, ctype, lang, variable, name] : cases) {
    const term::CtypeLocale chosen = term::ChooseCtypeLocale(all, ctype, lang);
    EXPECT_EQ(chosen.variable, variable) << name;
    EXPECT_EQ(chosen.name, name);
  }
}

// A name that says UTF-8 in any spelling is UTF-8, installed or not; C and POSIX say nothing;
// any other character set, or a name the library has no locale of, is one that is not UTF-8.
TEST(TerminalCharset, TheLocaleIsAHintAboutTheTerminal) {
  using term::LocaleSays;
  const struct {
    const char* name;
    LocaleSays says;
  } cases[] = {
      {"C.UTF-8", LocaleSays::kUtf8},
      {"C.utf8", LocaleSays::kUtf8},
      {"en_US.UTF-8", LocaleSays::kUtf8},
      {"xx_YY.utf8@euro", LocaleSays::kUtf8},
      {"de_DE.Utf-8", LocaleSays::kUtf8},
      {"UTF-8", LocaleSays::kUtf8},
      {"utf8", LocaleSays::kUtf8},
      {"UTF-8@modifier", LocaleSays::kUtf8},
      {"C", LocaleSays::kNothing},
      {"POSIX", LocaleSays::kNothing},
      {"en_US.ISO-8859-1", LocaleSays::kOther},
      {"ru_RU.KOI8-R", LocaleSays::kOther},
      {"en_US", LocaleSays::kOther},
      {"fr_FR@euro", LocaleSays::kOther},
      {"UTF-16", LocaleSays::kOther},
  };
  for (const auto& [name, says] : cases) EXPECT_EQ(term::WhatTheLocaleSays({"LANG", name}), says) << name;
}

}  // namespace
