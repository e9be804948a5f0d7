/*
 * Picks the locale name in force from three environment values and words a refusal when its
 * character set is not UTF-8. ChooseCtypeLocale's result goes to RefusedCharset, which asks the
 * loaded locale for its codeset and falls back on the spelling of the name when loading fails. An
 * empty string means accepted.
 */
#include "host/terminal/terminal_charset.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cctype>

namespace term {
namespace {

// "en_US.UTF-8@euro" -> "utf8": the part between the dot and the modifier, without dashes.
std::string CharsetInName(const std::string& name) {
  const size_t dot = name.find('.');
  if (dot == std::string::npos) return {};
  // Without an '@', find gives npos and the count stays huge, so substr runs to the end of the
  // name.
  std::string charset = name.substr(dot + 1, name.find('@', dot) - dot - 1);
  charset.erase(std::remove(charset.begin(), charset.end(), '-'), charset.end());
  std::transform(charset.begin(), charset.end(), charset.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return charset;
}

}  // namespace

CtypeLocale ChooseCtypeLocale(const char* lcAll, const char* lcCtype, const char* lang) {
  for (const auto& [variable, value] : {std::pair{"LC_ALL", lcAll}, {"LC_CTYPE", lcCtype}, {"LANG", lang}})
    if (value != nullptr && *value != '\0') return {variable, value};
  return {"", "C"};
}

std::string RefusedCharset(const CtypeLocale& locale) {
  std::string charset;
  if (const locale_t loaded = ::newlocale(LC_CTYPE_MASK, locale.name.c_str(), nullptr)) {
    // Copied into the string before freelocale, which may invalidate the returned pointer.
    charset = ::nl_langinfo_l(CODESET, loaded);
    ::freelocale(loaded);
    if (charset == "UTF-8") return "";
  } else if (CharsetInName(locale.name) == "utf8") {
    return "";
  }
  const std::string named = locale.variable.empty() ? "no locale is set" : locale.variable + "=" + locale.name;
  return "the locale (" + named + ") is not UTF-8" + (charset.empty() ? "" : " but " + charset) +
         ": numora draws its screen in UTF-8 (set " + (locale.variable.empty() ? "LANG" : locale.variable) +
         " to a UTF-8 locale, such as C.UTF-8)";
}

}  // namespace term
