#pragma once
// What the locale tells of the terminal's character set. It is a hint, not a gate: a name that
// says UTF-8 in any spelling is taken at its word (installed or not); no locale, C or POSIX tell
// nothing, and the terminal is asked (terminal_probe.h); any other locale is a terminal that
// shows no UTF-8, drawn with its line-drawing set and ASCII.
#include <string>

namespace term {

// The variable that sets the character set, as the C library chooses it (LC_ALL, else LC_CTYPE,
// else LANG: the first that is set and not empty), and its value; "C" when none is.
struct CtypeLocale {
  std::string variable;  // empty when none is set
  std::string name;
};
CtypeLocale ChooseCtypeLocale(const char* lcAll, const char* lcCtype, const char* lang);

enum class LocaleSays {
  kUtf8,
  kNothing,  // no locale, C or POSIX: ask the terminal
  kOther,    // a character set that is not UTF-8
};
// By the name ("en_US.UTF-8", "C.utf8", a bare "UTF-8", with or without "@modifier"); a name
// that names no character set ("en_US") by the installed locale's.
LocaleSays WhatTheLocaleSays(const CtypeLocale& locale);

}  // namespace term
