#pragma once
// The tests' session: a headless PC whose script takes keys by name.
#include "host/headless/session.h"
#include "support/scripted_host.h"

namespace support {

using Session = headless::BasicSession<ScriptedHost>;
using headless::RunResult;

}  // namespace support
