#pragma once
// A directory of the test's own, made afresh under the system's temporary directory and removed
// with everything in it at the end of the scope: no fixed name that another user's run, or an
// earlier one, could already hold.
#include <string>

namespace support {

class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  // The directory, without a slash at the end.
  const std::string& Path() const { return path_; }
  // `name` inside it.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace support
