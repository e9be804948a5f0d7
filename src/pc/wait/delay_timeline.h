#pragma once
// The delays' timeline: back-to-back delays wait on an absolute timeline, so that they do not
// drift, and a speaker change is a point on it too, so that the delay that gives a note its
// length runs from the change, however long the host took to sound it.
#include <cstdint>

#include "pc/seam/host.h"

namespace pc {

class DelayTimeline {
 public:
  // A delay that starts within this time of the previous one's end, with no other wait between,
  // continues its timeline.
  static constexpr int64_t kSlack = 50'000;
  static_assert(kSlack <= kSpeakerStampLag, "tones are stamped on the timeline within its slack");

  // `now` on the timeline while it holds: where the last delay ended, however late the host woke
  // from it, so that what follows a delay is stamped where the program meant it.
  int64_t Meant(int64_t now) const {
    const bool continues = intact_ && end_ <= now && now - end_ <= kSlack;
    return continues ? end_ : now;
  }
  // A point on the timeline at `now` (a speaker change); the timeline goes on from it.
  int64_t Mark(int64_t now) {
    EndAt(Meant(now));
    return end_;
  }
  // A delay ended at `deadline`.
  void EndAt(int64_t deadline) {
    end_ = deadline;
    intact_ = true;
  }
  // A wait for anything else.
  void Break() { intact_ = false; }

 private:
  int64_t end_ = 0;
  bool intact_ = false;
};

}  // namespace pc
