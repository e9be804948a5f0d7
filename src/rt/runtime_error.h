#pragma once
// The run time's fatal errors: "Runtime error N: what" as the last line, then the end with N.
#include <string_view>

namespace rt {

[[noreturn]] void RuntimeError(int code, std::string_view what);

}  // namespace rt
