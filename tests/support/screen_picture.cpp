/*
 * Writes a rectangle of a frame as text, cell by cell, with a newline after each row, the last
 * included. Positions are given from 1 and the frame counts from 0, hence the subtractions. The
 * overloads for a PC take a frame and pass it on to those for a frame. Two other functions act on
 * the PC itself: one fills its text memory, the other hides the pointer while a frame is taken.
 */
#include "support/screen_picture.h"

#include <cstdio>

#include "host/text/cp437.h"

namespace support {

std::string Picture(const pc::Frame& frame, int left, int top, int right, int bottom) {
  std::string out;
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      const uint8_t c = frame.Char(column - 1, row - 1);
      // Other bytes go out unconverted, one per cell, so the text is not UTF-8.
      out.push_back(c == 0 ? '.' : static_cast<char>(c));
    }
    out.push_back('\n');
  }
  return out;
}

std::string Attributes(const pc::Frame& frame, int left, int top, int right, int bottom) {
  std::string out;
  char hex[3];
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      // Exactly two digits per cell, so that a row can be cut apart by position.
      std::snprintf(hex, sizeof hex, "%02X", frame.Attr(column - 1, row - 1));
      out += hex;
    }
    out.push_back('\n');
  }
  return out;
}

std::string Picture(pc::Pc& pc, int left, int top, int right, int bottom) {
  return Picture(pc.MakeFrame(), left, top, right, bottom);
}

std::string Attributes(pc::Pc& pc, int left, int top, int right, int bottom) {
  return Attributes(pc.MakeFrame(), left, top, right, bottom);
}

std::string GlyphPicture(pc::Pc& pc, int left, int top, int right, int bottom) {
  return GlyphPicture(pc.MakeFrame(), left, top, right, bottom);
}

std::string GlyphPicture(const pc::Frame& frame, int left, int top, int right, int bottom) {
  std::string out;
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      const uint8_t c = frame.Char(column - 1, row - 1);
      if (c == 0)
        out.push_back('.');
      else
        out += host::Cp437ToUtf8(c);
    }
    out.push_back('\n');
  }
  return out;
}

std::string AttributeLetters(pc::Pc& pc, int left, int top, int right, int bottom,
                             const std::map<uint8_t, char>& legend) {
  return AttributeLetters(pc.MakeFrame(), left, top, right, bottom, legend);
}

std::string AttributeLetters(const pc::Frame& frame, int left, int top, int right, int bottom,
                             const std::map<uint8_t, char>& legend) {
  std::string out;
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      const auto found = legend.find(frame.Attr(column - 1, row - 1));
      out.push_back(found == legend.end() ? '?' : found->second);
    }
    out.push_back('\n');
  }
  return out;
}

void FillWithPattern(pc::Pc& pc) {
  uint8_t* cells = pc.Mem().At(pc.Video().TextSegment(), 0);
  // The pointer runs on through both loops, so the rows must follow each other directly, 80 cells
  // of two bytes each.
  for (int row = 0; row < pc.Video().Rows(); ++row)
    for (int column = 0; column < 80; ++column, cells += 2) {
      // Codes run from 33 to 122. A step right adds 7 and a step down 1, modulo 90: column 13 of
      // row 0 gives 33 + 91 % 90 = 34.
      cells[0] = static_cast<uint8_t>('!' + (column * 7 + row) % 90);
      // Attributes run from 1 to 127, so neither 0 nor one with the top bit set occurs.
      cells[1] = static_cast<uint8_t>(1 + (column + row) % 127);
    }
}

pc::Frame FrameUnderPointer(pc::Pc& pc) {
  pc::MouseDriver* mouse = pc.Mouse();
  // Returning here also keeps the show call below from bringing up a pointer that was not drawn.
  if (mouse == nullptr || !mouse->PointerDrawn()) return pc.MakeFrame();
  const pc::MouseDriver::Place place{pc.Video().TextSegment(), pc.Video().Columns(), pc.Video().Rows()};
  rt::Regs r;
  r.ax = 0x0002;  // hide
  mouse->Call(r, place);
  pc::Frame frame = pc.MakeFrame();
  r.ax = 0x0001;  // show again
  mouse->Call(r, place);
  return frame;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\n";
  return out;
}

}  // namespace support
