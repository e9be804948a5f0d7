/*
 * Moves pictures between an RGB buffer and a PNG file through libpng's simplified API, turning the
 * message libpng leaves in its control block into an exception.
 */
#include "png_file.h"

#include <png.h>

#include <stdexcept>

namespace screenshot {
namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& path, const png_image& png) {
  throw std::runtime_error("cannot " + what + " " + path + ": " + png.message);
}

}  // namespace

void WritePng(const host::Image& image, const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.format = PNG_FORMAT_RGB;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  if (!png_image_write_to_file(&png, path.c_str(), 0, image.rgb.data(), 0, nullptr)) Fail("write", path, png);
}

host::Image ReadPng(const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) Fail("read", path, png);
  // Set after the header is read, because that step fills in the file's own format; asking for RGB
  // makes the finishing step convert to three bytes a pixel.
  png.format = PNG_FORMAT_RGB;
  host::Image image(static_cast<int>(png.width), static_cast<int>(png.height));
  if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr)) {
    // Fail throws, so the release has to come first.
    png_image_free(&png);
    Fail("read", path, png);
  }
  return image;
}

}  // namespace screenshot
