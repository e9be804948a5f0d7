// Puts a console font's glyphs into code page 437 order as C++ source, at build time: the window's
// built-in font, so that it needs no font file and pictures show the same letters wherever they
// are made. Writes nothing when the font will not do.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "host/vga/cp437_font.h"
#include "host/vga/psf_font.h"
#include "host/window/gzip_file.h"

namespace {

void WriteSource(const host::Cp437Font& font, const char* fontPath, std::ofstream& out) {
  out << "// Made from " << fontPath << " by numora_font_embed when the program was built.\n"
      << "#include \"host/vga/built_in_font.h\"\n\nnamespace host {\n\nconst Cp437Font kBuiltInFont = "
         "{{\n";
  char hex[8];
  for (size_t code = 0; code < font.size(); ++code) {
    out << "    {{";
    for (size_t row = 0; row < font[code].size(); ++row) {
      std::snprintf(hex, sizeof hex, "0x%02X", font[code][row]);
      out << (row == 0 ? "" : ", ") << hex;
    }
    std::snprintf(hex, sizeof hex, "%02Xh", static_cast<unsigned>(code));
    out << "}},  // " << hex << "\n";
  }
  out << "}};\n\n}  // namespace host\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: numora_font_embed FONT.psf[.gz] OUTPUT.cpp\n", stderr);
    return 2;
  }
  try {
    const auto bytes = window::ReadMaybeGzippedFile(argv[1]);
    const auto font = host::Cp437FontFromPsf(host::ParsePsf(bytes));
    const std::filesystem::path output = argv[2];
    const std::filesystem::path partial = output.string() + ".partial";
    {
      std::ofstream out(partial);
      WriteSource(font, argv[1], out);
      if (!out.flush()) throw std::runtime_error("cannot write " + partial.string());
    }
    std::filesystem::rename(partial, output);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "numora_font_embed: %s: %s\n", argv[1], e.what());
    return 1;
  }
  return 0;
}
