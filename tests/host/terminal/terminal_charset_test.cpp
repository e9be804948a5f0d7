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

// Only a UTF-8 locale is taken, installed or not; a name without a character set is judged by
// what the library says it uses, one not installed by its name.
TEST(TerminalCharset, OnlyAUtf8LocaleIsTaken) {
  for (const char* utf8 : {"C.UTF-8", "C.utf8", "en_US.UTF-8", "xx_YY.utf8@euro", "de_DE.Utf-8"})
    EXPECT_EQ(term::RefusedCharset({"LANG", utf8}), "") << utf8;
  EXPECT_EQ(term::RefusedCharset({"LANG", "C"}),
            "the locale (LANG=C) is not UTF-8 but ANSI_X3.4-1968: numora draws its screen in UTF-8 (set LANG to a "
            "UTF-8 locale, such as C.UTF-8)");
  EXPECT_EQ(term::RefusedCharset({"", "C"}),
            "the locale (no locale is set) is not UTF-8 but ANSI_X3.4-1968: numora draws its screen in UTF-8 (set "
            "LANG to a UTF-8 locale, such as C.UTF-8)");
  EXPECT_EQ(term::RefusedCharset({"LC_ALL", "de_DE.ISO-8859-1"}),
            "the locale (LC_ALL=de_DE.ISO-8859-1) is not UTF-8: numora draws its screen in UTF-8 (set LC_ALL to a "
            "UTF-8 locale, such as C.UTF-8)");
  for (const char* other : {"POSIX", "en_US", "ru_RU.KOI8-R", "fr_FR@euro"})
    EXPECT_NE(term::RefusedCharset({"LC_CTYPE", other}), "") << other;
}

}  // namespace
