/*
 * Reads a console font in either PSF format into a PsfFont: its size, its glyph bitmaps and a map
 * from code point to glyph. ParsePsf chooses the parser by magic number; each parser sets the
 * dimensions first, since TakeBitmaps computes the length from them, and then reads the Unicode
 * table from the bytes after the bitmaps. Input that is cut short or inconsistent ends in a
 * std::runtime_error from Fail, so no half-read font is returned.
 */
#include "host/vga/psf_font.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace host {
namespace {

constexpr uint8_t kPsf1Magic[] = {0x36, 0x04};
constexpr uint8_t kPsf1Has512 = 0x01, kPsf1HasTable = 0x02, kPsf1HasSequences = 0x04;
constexpr uint16_t kPsf1Separator = 0xFFFF, kPsf1SequenceStart = 0xFFFE;

constexpr uint8_t kPsf2Magic[] = {0x72, 0xB5, 0x4A, 0x86};
constexpr uint32_t kPsf2HasTable = 0x01;
constexpr uint8_t kPsf2Separator = 0xFF, kPsf2SequenceStart = 0xFE;

[[noreturn]] void Fail(const std::string& why) { throw std::runtime_error("not a usable PSF font: " + why); }

uint32_t Le32(std::span<const uint8_t> b, size_t at) {
  // Widened before shifting, as a byte of 80h or more shifted by 24 would not fit an int. The
  // caller makes sure that four bytes are there.
  return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 | uint32_t{b[at + 3]} << 24;
}

void TakeBitmaps(PsfFont& font, std::span<const uint8_t> bytes, size_t at) {
  const size_t size = static_cast<size_t>(font.glyphCount * font.height * font.BytesPerRow());
  if (bytes.size() < at + size) Fail("the glyphs are cut short");
  const auto glyphs = bytes.subspan(at, size);
  font.bitmaps.assign(glyphs.begin(), glyphs.end());
}

// Each glyph's code points, ended by FFFFh; after FFFEh come sequences (a base and combining
// marks), which name no glyph alone and are skipped. The first glyph for a code point counts.
void ReadPsf1Table(PsfFont& font, std::span<const uint8_t> table) {
  int glyph = 0;
  bool inSequence = false;
  // A single byte left at the end is ignored, and a table that ends early just leaves the
  // remaining glyphs without code points.
  for (size_t at = 0; at + 1 < table.size() && glyph < font.glyphCount; at += 2) {
    const auto unit = static_cast<uint16_t>(table[at] | table[at + 1] << 8);
    if (unit == kPsf1Separator) {
      ++glyph;
      inSequence = false;
    } else if (unit == kPsf1SequenceStart) {
      inSequence = true;
    } else if (!inSequence) {
      font.glyphOf.emplace(unit, glyph);
    }
  }
}

// The same in UTF-8, with FEh starting sequences and FFh ending each glyph's entry.
void ReadPsf2Table(PsfFont& font, std::span<const uint8_t> table) {
  int glyph = 0;
  bool inSequence = false;
  for (size_t at = 0; at < table.size() && glyph < font.glyphCount;) {
    const uint8_t lead = table[at];
    // FEh and FFh never occur in UTF-8, so they can be told from a character by the lead byte
    // alone.
    if (lead == kPsf2Separator || lead == kPsf2SequenceStart) {
      if (lead == kPsf2Separator) ++glyph;
      inSequence = lead == kPsf2SequenceStart;
      ++at;
      continue;
    }
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (at + static_cast<size_t>(length) > table.size()) Fail("the Unicode table is cut short");
    // The mask keeps the lead byte's payload bits, 0x0F for three bytes: E2 94 80 gives 2, then
    // 0x94, then U+2500.
    char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) codePoint = codePoint << 6 | (table[at + static_cast<size_t>(i)] & 0x3F);
    // Characters in a sequence are decoded too, though not recorded, so that the position moves on
    // by whole characters.
    if (!inSequence) font.glyphOf.emplace(codePoint, glyph);
    at += static_cast<size_t>(length);
  }
}

PsfFont ParsePsf1(std::span<const uint8_t> bytes) {
  if (bytes.size() < 4) Fail("the header is cut short");
  PsfFont font;
  const uint8_t mode = bytes[2];
  font.width = 8;
  font.height = bytes[3];
  font.glyphCount = (mode & kPsf1Has512) ? 512 : 256;
  if (font.height == 0) Fail("glyphs of no height");
  TakeBitmaps(font, bytes, 4);
  // Either flag means that a table follows the bitmaps.
  if (mode & (kPsf1HasTable | kPsf1HasSequences)) ReadPsf1Table(font, bytes.subspan(4 + font.bitmaps.size()));
  return font;
}

PsfFont ParsePsf2(std::span<const uint8_t> bytes) {
  if (bytes.size() < 32) Fail("the header is cut short");
  const uint32_t headerSize = Le32(bytes, 8), flags = Le32(bytes, 12), count = Le32(bytes, 16);
  const uint32_t glyphBytes = Le32(bytes, 20), height = Le32(bytes, 24), width = Le32(bytes, 28);
  // Checked while still unsigned: this keeps the casts to int in range and the bitmap size small,
  // at most 65536 * 64 * 8 = 33554432 bytes.
  if (width == 0 || height == 0 || width > 64 || height > 64 || count == 0 || count > 65536)
    Fail("glyphs of an odd size or number");
  PsfFont font;
  font.width = static_cast<int>(width);
  font.height = static_cast<int>(height);
  font.glyphCount = static_cast<int>(count);
  if (glyphBytes != static_cast<uint32_t>(font.height * font.BytesPerRow()))
    Fail("the glyph size disagrees with its rows");
  // The glyphs start where the header says it ends, which may be past the 32 bytes read here.
  if (headerSize < 32 || headerSize > bytes.size()) Fail("a header of an odd size");
  TakeBitmaps(font, bytes, headerSize);
  if (flags & kPsf2HasTable) ReadPsf2Table(font, bytes.subspan(headerSize + font.bitmaps.size()));
  return font;
}

}  // namespace

std::span<const uint8_t> PsfFont::Glyph(int index) const {
  const auto size = static_cast<size_t>(height * BytesPerRow());
  // A view into bitmaps, valid only while the font lives and they are unchanged. The index is not
  // checked and must be from 0 to glyphCount - 1.
  return std::span(bitmaps).subspan(static_cast<size_t>(index) * size, size);
}

std::optional<int> PsfFont::GlyphFor(char32_t codePoint) const {
  const auto found = glyphOf.find(codePoint);
  if (found == glyphOf.end()) return std::nullopt;
  return found->second;
}

PsfFont ParsePsf(std::span<const uint8_t> bytes) {
  // The size is tested first, so that even an empty file reaches Fail without a byte being read.
  if (bytes.size() >= 2 && bytes[0] == kPsf1Magic[0] && bytes[1] == kPsf1Magic[1]) return ParsePsf1(bytes);
  if (bytes.size() >= 4 && std::equal(std::begin(kPsf2Magic), std::end(kPsf2Magic), bytes.begin()))
    return ParsePsf2(bytes);
  Fail("no PSF magic number");
}

}  // namespace host
