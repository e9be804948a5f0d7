#pragma once
// Screen regions as text pictures: one line per row, characters as they stand (code page
// 437 bytes, with '.' for character 0), and attribute maps as two hex digits per cell. To check
// one against the expected text, screen_compare.h names the cell that differs.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "pc/pc.h"
#include "pc/seam/frame.h"

namespace support {

// Rows top..bottom, columns left..right, 1-based inclusive, of the PC's display as it is now.
std::string Picture(pc::Pc& pc, int left, int top, int right, int bottom);
std::string Attributes(pc::Pc& pc, int left, int top, int right, int bottom);
std::string Picture(const pc::Frame& frame, int left, int top, int right, int bottom);
std::string Attributes(const pc::Frame& frame, int left, int top, int right, int bottom);
// The same region as the glyphs a PC shows, in UTF-8 ("┌─┐"), for pictures of line and
// block characters.
std::string GlyphPicture(pc::Pc& pc, int left, int top, int right, int bottom);
// The region's attributes as one letter per cell by a legend ('?' for any attribute not in it),
// for attribute maps that read like the picture.
std::string AttributeLetters(pc::Pc& pc, int left, int top, int right, int bottom,
                             const std::map<uint8_t, char>& legend);
// The same two of a frame the PC handed its host, such as one noted while a program waited.
std::string GlyphPicture(const pc::Frame& frame, int left, int top, int right, int bottom);
std::string AttributeLetters(const pc::Frame& frame, int left, int top, int right, int bottom,
                             const std::map<uint8_t, char>& legend);
// Fills the PC's display with cells that all differ from their neighbours in character and
// attribute, so that a cell copied to or from the wrong place shows.
void FillWithPattern(pc::Pc& pc);
// The display as the program wrote it: the mouse pointer, when drawn, is lifted off its cell
// for the moment the frame is taken, so that screens can be compared wherever the pointer is.
pc::Frame FrameUnderPointer(pc::Pc& pc);
// Joins lines with newlines, for writing expected pictures.
std::string Lines(const std::vector<std::string>& lines);

}  // namespace support
