#pragma once
// The environment as the hosts read it: a variable that is not set reads as empty.
#include <cstdlib>

namespace host {

inline const char* Env(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

}  // namespace host
