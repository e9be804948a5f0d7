/*
 * Turns the bytes of an xwd dump into a window name and an RGB image. ReadXwd loads the whole
 * file, decodes the header, and checks sizes and formats before it touches colours or pixels; the
 * helpers index the byte vector without bounds checks of their own, so those checks must stay
 * first. ChannelTable then builds one lookup table for each of red, green and blue, and the pixel
 * loop only masks, shifts and looks up. A layout that is refused ends in a std::runtime_error.
 */
#include "xwd_image.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace window_check {
namespace {

// Header fields, each a big-endian 32-bit word whatever the pixels' byte order.
enum Field {
  // The order is the file's: each value is the index of a 32-bit word, so ReadXwd finds a field at
  // byte 4 times its value. Inserting or dropping a name shifts all those after it.
  kHeaderSize,
  kFileVersion,
  kPixmapFormat,
  kPixmapDepth,
  kPixmapWidth,
  kPixmapHeight,
  kXOffset,
  kByteOrder,
  kBitmapUnit,
  kBitmapBitOrder,
  kBitmapPad,
  kBitsPerPixel,
  kBytesPerLine,
  kVisualClass,
  kRedMask,
  kGreenMask,
  kBlueMask,
  kBitsPerRgb,
  kColormapEntries,
  kColourCount,
  // Set by hand because the header has five more words after the last one named: 25 words, 100
  // bytes.
  kFieldCount = 25,
};
constexpr uint32_t kZPixmap = 2, kTrueColor = 4, kDirectColor = 5, kLsbFirst = 0;
constexpr size_t kColourEntryBytes = 12;

// The caller must make sure that four bytes exist from `at` on.
uint32_t BigEndian(const std::vector<uint8_t>& bytes, size_t at) {
  return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

// For 0x00FF0000 this is 16. An empty mask gives 31, which keeps the shift defined and leaves
// ChannelTable a maximum of 0 to refuse.
int LowestBit(uint32_t mask) {
  int shift = 0;
  while (shift < 31 && ((mask >> shift) & 1) == 0) ++shift;
  return shift;
}

// What 8-bit intensity each value of a channel's bits stands for: straight for true colour, through
// the colormap for direct colour (Xvfb's default visual at depth 24).
std::vector<uint8_t> ChannelTable(uint32_t mask, bool direct, const std::vector<uint8_t>& bytes, size_t colours,
                                  size_t coloursAt, int channel) {
  const int shift = LowestBit(mask);
  const uint32_t max = mask >> shift;
  // The upper limit bounds the table at 65,536 entries and keeps v * 255 within 32 bits.
  if (max == 0 || max > 0xFFFF) throw std::runtime_error("a colour mask of " + std::to_string(mask));
  std::vector<uint8_t> table(max + 1);
  std::vector<bool> known(max + 1, !direct);
  // Spreads the channel's range over 0 to 255, rounding down: with mask 0xF800 the maximum is 31,
  // and 16 becomes 4080 / 31 = 131.
  for (uint32_t v = 0; v <= max; ++v) table[v] = static_cast<uint8_t>(v * 255 / max);
  if (!direct) return table;
  for (size_t i = 0; i < colours; ++i) {
    const size_t at = coloursAt + i * kColourEntryBytes;  // pixel, red, green, blue (16 bits), flags, pad
    // An entry's pixel holds an index for each channel, so the mask picks this one's: 0x00050607
    // under 0x0000FF00 gives 6. If an index comes twice, the later entry wins.
    const uint32_t index = (BigEndian(bytes, at) & mask) >> shift;
    const size_t value = at + 4 + static_cast<size_t>(channel) * 2;
    table[index] = bytes[value];  // the high byte of 16
    known[index] = true;
  }
  // Without this a gap in the colormap would pass unnoticed as the even spread filled in above.
  for (uint32_t v = 0; v <= max; ++v)
    if (!known[v]) throw std::runtime_error("the colormap lacks a value of a channel");
  return table;
}

}  // namespace

XwdImage ReadXwd(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < kFieldCount * 4) throw std::runtime_error(path + ": shorter than an xwd header");
  uint32_t f[kFieldCount];
  for (size_t i = 0; i < kFieldCount; ++i) f[i] = BigEndian(bytes, i * 4);

  if (f[kFileVersion] != 7) throw std::runtime_error(path + ": not an xwd file of version 7");
  if (f[kPixmapFormat] != kZPixmap) throw std::runtime_error(path + ": not a ZPixmap");
  const bool direct = f[kVisualClass] == kDirectColor;
  if (f[kVisualClass] != kTrueColor && !direct)
    throw std::runtime_error(path + ": neither a true- nor a direct-colour visual");
  const uint32_t bpp = f[kBitsPerPixel];
  if (bpp != 24 && bpp != 32) throw std::runtime_error(path + ": " + std::to_string(bpp) + " bits a pixel");
  const uint32_t width = f[kPixmapWidth], height = f[kPixmapHeight], stride = f[kBytesPerLine];
  // The limits come before the product, so width times pixel bytes cannot overflow. A stride
  // larger than the row is fine: the rest is padding.
  if (width == 0 || height == 0 || width > 16384 || height > 16384 || stride < width * (bpp / 8))
    throw std::runtime_error(path + ": implausible size");

  const size_t headerSize = f[kHeaderSize];
  // The header size takes in the window name after the fixed words; the name ends at a zero byte
  // or where the header does.
  if (headerSize < kFieldCount * 4 || headerSize > bytes.size()) throw std::runtime_error(path + ": bad header size");
  XwdImage result;
  for (size_t i = kFieldCount * 4; i < headerSize && bytes[i] != 0; ++i)
    result.windowName += static_cast<char>(bytes[i]);

  // The colour entries lie between header and pixels even when true colour has no use for them.
  // Widening to size_t first keeps a huge count from wrapping, and the check below covers the
  // entries ChannelTable reads too.
  const size_t pixelsAt = headerSize + size_t{f[kColourCount]} * kColourEntryBytes;
  if (pixelsAt + size_t{stride} * height > bytes.size()) throw std::runtime_error(path + ": pixels cut short");
  const uint32_t masks[3] = {f[kRedMask], f[kGreenMask], f[kBlueMask]};
  std::vector<uint8_t> tables[3];
  int shifts[3];
  for (int c = 0; c < 3; ++c) {
    tables[c] = ChannelTable(masks[c], direct, bytes, f[kColourCount], headerSize, c);
    shifts[c] = LowestBit(masks[c]);
  }

  const bool lsbFirst = f[kByteOrder] == kLsbFirst;
  const size_t pixelBytes = bpp / 8;
  result.image = host::Image(static_cast<int>(width), static_cast<int>(height));
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const uint8_t* p = &bytes[pixelsAt + size_t{y} * stride + x * pixelBytes];
      uint32_t pixel = 0;
      for (size_t b = 0; b < pixelBytes; ++b) {
        // Bytes 11 22 33 (hex) make 0x332211 with the least significant byte first, 0x112233
        // otherwise.
        const size_t shift = lsbFirst ? b * 8 : (pixelBytes - 1 - b) * 8;
        pixel |= uint32_t{p[b]} << shift;
      }
      uint8_t rgb[3];
      // The index cannot pass the table's end, since the table was sized from the same mask and
      // shift.
      for (int c = 0; c < 3; ++c) rgb[c] = tables[c][(pixel & masks[c]) >> shifts[c]];
      result.image.Set(static_cast<int>(x), static_cast<int>(y), {rgb[0], rgb[1], rgb[2]});
    }
  }
  return result;
}

}  // namespace window_check
