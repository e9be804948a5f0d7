#pragma once
// Pictures as PNG files (8-bit RGB).
#include <string>

#include "image.h"

namespace screenshot {

// Both throw std::runtime_error with libpng's reason when they fail.
void WritePng(const Image& image, const std::string& path);
Image ReadPng(const std::string& path);

}  // namespace screenshot
