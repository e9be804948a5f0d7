/*
 * Carries the arguments of a software interrupt in and its results out, in one block that the
 * service changes in place. The byte accessors have no storage of their own: they shift and mask
 * the 16-bit words, so writing AH shows in ax at once and leaves AL alone.
 */
#pragma once
// The register block of a software-interrupt call.
#include <cstdint>

namespace rt {

struct Regs {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0, bp = 0, si = 0, di = 0, ds = 0, es = 0, flags = 0;

  // The masks sit at bits 0 and 6, where the processor's own FLAGS word has carry and zero.
  static constexpr uint16_t kCarry = 0x0001;
  static constexpr uint16_t kZero = 0x0040;

  static uint8_t Hi(uint16_t w) { return static_cast<uint8_t>(w >> 8); }
  static uint8_t Lo(uint16_t w) { return static_cast<uint8_t>(w & 0xFF); }
  // Setting ABh on 1234h gives AB34h.
  static void SetHi(uint16_t& w, uint8_t v) { w = static_cast<uint16_t>((w & 0x00FF) | (v << 8)); }
  static void SetLo(uint16_t& w, uint8_t v) { w = static_cast<uint16_t>((w & 0xFF00) | v); }

  uint8_t ah() const { return Hi(ax); }
  uint8_t al() const { return Lo(ax); }
  uint8_t bh() const { return Hi(bx); }
  uint8_t bl() const { return Lo(bx); }
  uint8_t ch() const { return Hi(cx); }
  uint8_t cl() const { return Lo(cx); }
  uint8_t dh() const { return Hi(dx); }
  uint8_t dl() const { return Lo(dx); }
  void set_ah(uint8_t v) { SetHi(ax, v); }
  void set_al(uint8_t v) { SetLo(ax, v); }
  void set_bh(uint8_t v) { SetHi(bx, v); }
  void set_bl(uint8_t v) { SetLo(bx, v); }
  void set_ch(uint8_t v) { SetHi(cx, v); }
  void set_cl(uint8_t v) { SetLo(cx, v); }
  void set_dh(uint8_t v) { SetHi(dx, v); }
  void set_dl(uint8_t v) { SetLo(dx, v); }

  bool zf() const { return (flags & kZero) != 0; }
  bool cf() const { return (flags & kCarry) != 0; }
  // Touches its own bit only: clearing zero in 0041h leaves 0001h, with carry still set.
  void set_zf(bool on) { flags = static_cast<uint16_t>(on ? (flags | kZero) : (flags & ~kZero)); }
  void set_cf(bool on) { flags = static_cast<uint16_t>(on ? (flags | kCarry) : (flags & ~kCarry)); }
};

}  // namespace rt
