#pragma once
// Holds what is written to stderr while the screen is ours, and prints it once it is not.

namespace host {

class HeldStderr {
 public:
  void Hold();
  void Release();  // puts stderr back and prints what was held
  ~HeldStderr() { Release(); }

 private:
  int saved_ = -1;
  int held_ = -1;
};

}  // namespace host
