"""Converts an xwd window dump (32 bits per pixel, true colour) to a PNG, without other tools."""
import struct
import sys
import zlib


def read_xwd(data):
    fields = struct.unpack(">25I", data[:100])
    header_size, _, _, _, width, height, _, byte_order, _, _, _, bpp, stride = fields[:13]
    red_mask, green_mask, blue_mask = fields[14:17]
    ncolors = fields[19]
    if bpp != 32:
        raise SystemExit("only 32 bits per pixel are read, not %d" % bpp)
    pixels = data[header_size + 12 * ncolors:]
    order = "<" if byte_order == 0 else ">"

    def channel(value, mask):
        shift = (mask & -mask).bit_length() - 1
        return ((value & mask) >> shift) * 255 // (mask >> shift)

    rows = []
    for y in range(height):
        line = struct.unpack_from("%s%dI" % (order, width), pixels, y * stride)
        rgb = ((channel(v, red_mask), channel(v, green_mask), channel(v, blue_mask)) for v in line)
        rows.append(bytes(c for pixel in rgb for c in pixel))
    return width, height, rows


def png(width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    raw = b"".join(b"\0" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    with open(sys.argv[1], "rb") as f:
        image = read_xwd(f.read())
    with open(sys.argv[2], "wb") as f:
        f.write(png(*image))
