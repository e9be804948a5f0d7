#pragma once
// The desktop window the VGA picture is shown in: opened at a whole multiple of the picture's
// size, redrawn at the largest whole multiple that fits whenever it is resized or uncovered.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/vga/image.h"
#include "host/vga/screen_geometry.h"

namespace window {

class WindowDisplay {
 public:
  // `scale` 0: the largest that fits the desktop. Nothing, with `error` set, when there is no
  // desktop to open a window on. Expects SDL's video to be initialised.
  static std::unique_ptr<WindowDisplay> Open(int pictureWidth, int pictureHeight, int scale, std::string& error);
  ~WindowDisplay();
  WindowDisplay(const WindowDisplay&) = delete;
  WindowDisplay& operator=(const WindowDisplay&) = delete;

  void Show(const host::Image& picture);
  void Redraw();
  // Where the picture is, in the drawable pixels that `ToDrawable` gives for window points.
  host::Placement CurrentPlacement() const;
  void ToDrawable(int& x, int& y) const;
  // What the window shows now, all of its drawable pixels.
  host::Image Capture() const;
  uint32_t Id() const { return SDL_GetWindowID(window_); }

 private:
  WindowDisplay() = default;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0, height_ = 0;  // of the picture
  std::vector<uint32_t> pixels_;
};

}  // namespace window
