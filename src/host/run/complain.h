#pragma once
// The one line a host writes on standard error when it cannot start the run.
#include <cstdio>
#include <string>

namespace host {

// "numora: <message>"; answers the exit status for it.
inline int Complain(const std::string& message) {
  std::fprintf(stderr, "numora: %s\n", message.c_str());
  return 2;
}

}  // namespace host
