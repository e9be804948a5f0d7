#pragma once
// The window's character generator, read from an 8x16 console font when the program starts.
#include <optional>
#include <string>

#include "host/vga/cp437_font.h"

namespace window {

// The Linux console's default font: the VGA's own glyphs, in the Debian package console-data.
inline constexpr const char* kDefaultConsoleFont = "/usr/share/consolefonts/default8x16.psf.gz";

// The font at `path` (PSF, gzipped or not) in code page 437 order, or nothing with `error` set
// to one line saying what is wrong.
std::optional<host::Cp437Font> LoadConsoleFont(const std::string& path, std::string& error);

}  // namespace window
