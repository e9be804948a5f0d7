#pragma once
// Whether the locale's character set can show the screen: it is drawn in UTF-8 (the frames,
// shades, arrows and accented letters of code page 437), which a terminal set up for another
// character set (Latin-1, or ASCII under LANG=C) would show as junk. Such a run is refused.
#include <string>

namespace term {

// The variable that sets the character set, as the C library chooses it (LC_ALL, else LC_CTYPE,
// else LANG: the first that is set and not empty), and its value; "C" when none is.
struct CtypeLocale {
  std::string variable;  // empty when none is set
  std::string name;
};
CtypeLocale ChooseCtypeLocale(const char* lcAll, const char* lcCtype, const char* lang);

// Why the locale cannot show the screen, or "" when it uses UTF-8. A locale that is not
// installed is judged by its name's character set.
std::string RefusedCharset(const CtypeLocale& locale);

}  // namespace term
