#pragma once
// Keeps every text and fill on MainScreen to its own row for the life of a scope: what would
// pass the screen's right edge is cut there instead of running on into the next row. Frames
// are not validated, and a window saves and restores only the cells of the screen it covers.
class RowBoundWrites {
 public:
  RowBoundWrites();
  ~RowBoundWrites();
  RowBoundWrites(const RowBoundWrites&) = delete;
  RowBoundWrites& operator=(const RowBoundWrites&) = delete;

 private:
  bool before_ = false;
};
