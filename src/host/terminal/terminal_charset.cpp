#include "host/terminal/terminal_charset.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cctype>

namespace term {
namespace {

// Lower case, without dashes and underscores: "UTF-8" and "utf8" are one name.
std::string Folded(std::string text) {
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '-' || c == '_'; }), text.end());
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// "en_US.UTF-8@euro" -> "utf8"; a name without a dot is a character set's name itself ("UTF-8").
std::string CharsetInName(const std::string& name) {
  const std::string bare = name.substr(0, name.find('@'));
  const size_t dot = bare.find('.');
  return Folded(dot == std::string::npos ? bare : bare.substr(dot + 1));
}

}  // namespace

CtypeLocale ChooseCtypeLocale(const char* lcAll, const char* lcCtype, const char* lang) {
  for (const auto& [variable, value] : {std::pair{"LC_ALL", lcAll}, {"LC_CTYPE", lcCtype}, {"LANG", lang}})
    if (value != nullptr && *value != '\0') return {variable, value};
  return {"", "C"};
}

LocaleSays WhatTheLocaleSays(const CtypeLocale& locale) {
  if (CharsetInName(locale.name) == "utf8") return LocaleSays::kUtf8;
  if (locale.name == "C" || locale.name == "POSIX") return LocaleSays::kNothing;
  // A name with a character set says which; only one without ("en_US") is looked up.
  if (locale.name.substr(0, locale.name.find('@')).find('.') != std::string::npos) return LocaleSays::kOther;
  if (const locale_t loaded = ::newlocale(LC_CTYPE_MASK, locale.name.c_str(), nullptr)) {
    const bool utf8 = Folded(::nl_langinfo_l(CODESET, loaded)) == "utf8";
    ::freelocale(loaded);
    if (utf8) return LocaleSays::kUtf8;
  }
  return LocaleSays::kOther;
}

}  // namespace term
