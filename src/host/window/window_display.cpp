/*
 * Shows a picture of fixed size in an SDL window: Show packs its RGB bytes into pixels_, uploads
 * them to the texture and calls Redraw, which scales the texture into the rectangle from
 * CurrentPlacement. The texture keeps the last picture, so Redraw alone is enough after a resize.
 * Placement and Capture work in the renderer's output pixels, which can differ from window points;
 * ToDrawable converts between them.
 */
#include "host/window/window_display.h"

#include <algorithm>

namespace window {
namespace {

constexpr const char* kTitle = "Numora Lite";
// Room left on the desktop for the window's frame and title bar.
constexpr int kDecorationAllowance = 64;

int ScaleForDesktop(int width, int height) {
  SDL_Rect usable{};
  // Without usable bounds the scale is 1. Otherwise a usable height of 1080 counts as 1016.
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return host::FittingScale(width, height, usable.w, usable.h - kDecorationAllowance);
}

}  // namespace

std::unique_ptr<WindowDisplay> WindowDisplay::Open(int pictureWidth, int pictureHeight, int scale, std::string& error) {
  std::unique_ptr<WindowDisplay> d(new WindowDisplay);
  d->width_ = pictureWidth;
  d->height_ = pictureHeight;
  if (scale <= 0) scale = ScaleForDesktop(pictureWidth, pictureHeight);
  // Whole-factor zoom of single dots: nothing may be smoothed.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // A 720x400 picture scaled by whole factors is light work: SDL's own software renderer on the
  // window's plain framebuffer draws it in a few ms, where a GL back end would load a shader
  // compiler of some 100 MB. (The environment's SDL_RENDER_DRIVER still wins.)
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  d->window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, pictureWidth * scale,
                                pictureHeight * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (d->window_ != nullptr) d->renderer_ = SDL_CreateRenderer(d->window_, -1, 0);
  if (d->renderer_ != nullptr)
    d->texture_ = SDL_CreateTexture(d->renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, pictureWidth,
                                    pictureHeight);
  // One test covers all three steps, since a failed one leaves the texture null; the destructor
  // frees whatever was made.
  if (d->texture_ == nullptr) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(d->window_, pictureWidth, pictureHeight);  // whole factors only: never smaller
  // Sized once here; Show writes within these bounds and relies on it.
  d->pixels_.assign(static_cast<size_t>(pictureWidth * pictureHeight), 0xFF000000u);
  d->Redraw();
  return d;
}

WindowDisplay::~WindowDisplay() {
  // The texture goes before its renderer, because destroying a renderer frees its textures too.
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

void WindowDisplay::Show(const host::Image& picture) {
  const int rows = std::min(picture.height, height_), columns = std::min(picture.width, width_);
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns; ++x) {
      // Source rows step by the picture's own width, target rows by width_, so a picture of
      // another size is clipped, not skewed.
      const size_t i = static_cast<size_t>((y * picture.width + x) * 3);
      // Red 0x12, green 0x34 and blue 0x56 become 0xFF123456.
      pixels_[static_cast<size_t>(y * width_ + x)] =
          0xFF000000u | uint32_t{picture.rgb[i]} << 16 | uint32_t{picture.rgb[i + 1]} << 8 | picture.rgb[i + 2];
    }
  SDL_UpdateTexture(texture_, nullptr, pixels_.data(), width_ * 4);
  Redraw();
}

host::Placement WindowDisplay::CurrentPlacement() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return host::PlacePicture(width_, height_, w, h);
}

void WindowDisplay::Redraw() {
  const host::Placement p = CurrentPlacement();
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // Blackens the margins around the picture too, as the buffer's content is not kept after a
  // present.
  SDL_RenderClear(renderer_);
  const SDL_Rect to{p.left, p.top, p.width, p.height};
  SDL_RenderCopy(renderer_, texture_, nullptr, &to);
  SDL_RenderPresent(renderer_);
}

host::Image WindowDisplay::Capture() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  std::vector<uint32_t> argb(static_cast<size_t>(w * h));
  host::Image image(w, h);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), w * 4) != 0) return image;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t p = argb[static_cast<size_t>(y * w + x)];
      image.Set(x, y, {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p)});
    }
  return image;
}

void WindowDisplay::ToDrawable(int& x, int& y) const {
  int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  // Multiplying first keeps the fraction: 101 in a 720-wide window with 1080 output pixels gives
  // 151, where dividing first would give 101. A zero window size leaves the coordinate as it is.
  if (windowWidth > 0) x = x * outputWidth / windowWidth;
  if (windowHeight > 0) y = y * outputHeight / windowHeight;
}

}  // namespace window
