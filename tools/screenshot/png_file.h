#pragma once
// Pictures as PNG files (8-bit RGB).
#include <string>

#include "host/vga/image.h"

namespace screenshot {

// Both throw std::runtime_error with libpng's reason when they fail.
void WritePng(const host::Image& image, const std::string& path);
host::Image ReadPng(const std::string& path);

}  // namespace screenshot
