#pragma once
// The screen as words for assistive technology: each row's text with the frames, shadows, shading
// and close boxes left out, so that a screen reader reads the words and not the lines drawn
// around them.
#include <string>
#include <vector>

#include "pc/seam/frame.h"

namespace web {

// The words of a row's columns `first` to `last`, trimmed, its runs of spaces made one.
std::string ReadableWords(const pc::Frame& frame, int row, int first, int last);

// Each row's words; a row with no words is "".
std::vector<std::string> ReadableRows(const pc::Frame& frame);

// The rows that have words, a line each (UTF-8), the highlighted item (highlight.h) marked.
std::string ReadableScreen(const pc::Frame& frame);

// What follows the highlighted item in ReadableScreen.
inline constexpr const char* kHighlightedMark = " (highlighted)";

}  // namespace web
