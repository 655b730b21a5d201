#!/usr/bin/env python3
"""Turns an X window dump (xwd, TrueColor, 24 or 32 bits per pixel) read from standard input
into a PNG file (standard library only), so the application scripts can keep what the screen
showed: xwd -root -silent | xwd_to_png.py out.png [x y width height]. With --bright in place of
the file name it prints how many pixels of the region are near white (each channel 200 or more),
so a script can tell whether light text was drawn there."""
import struct
import sys
import zlib


def shift_of(mask):
    shift = 0
    while mask and not mask & 1:
        mask >>= 1
        shift += 1
    return shift


def main():
    data = sys.stdin.buffer.read()
    if len(data) < 100:
        sys.exit("xwd_to_png: no dump on standard input")
    fields = struct.unpack(">25I", data[:100])
    header_size, version = fields[0], fields[1]
    width, height = fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    red_mask, green_mask, blue_mask = fields[14], fields[15], fields[16]
    ncolors = fields[19]
    if version != 7 or bits_per_pixel not in (24, 32) or width > 16384 or height > 16384:
        sys.exit("xwd_to_png: unsupported dump (version %d, %d bits per pixel)" % (version, bits_per_pixel))
    start = header_size + ncolors * 12
    if len(data) < start + bytes_per_line * height:
        sys.exit("xwd_to_png: the dump is cut short")
    x0, y0, w, h = 0, 0, width, height
    if len(sys.argv) >= 6:
        x0, y0, w, h = (int(v) for v in sys.argv[2:6])
        x0, y0 = max(0, min(x0, width - 1)), max(0, min(y0, height - 1))
        w, h = max(1, min(w, width - x0)), max(1, min(h, height - y0))
    step = bits_per_pixel // 8
    order = "<" if byte_order == 0 else ">"
    shifts = [shift_of(m) for m in (red_mask, green_mask, blue_mask)]
    masks = (red_mask, green_mask, blue_mask)
    # Channels of whole bytes (the usual TrueColor layouts) are copied by slices, a row at a
    # time: pixel by pixel took ten seconds a screen on a loaded machine.
    whole_bytes = all(m == 0xFF << s and s % 8 == 0 for m, s in zip(masks, shifts))
    offsets = [s // 8 if order == "<" else step - 1 - s // 8 for s in shifts]
    rows = []
    for y in range(y0, y0 + h):
        line = data[start + y * bytes_per_line: start + (y + 1) * bytes_per_line]
        if whole_bytes:
            rgb = bytearray(3 * w)
            for channel, offset in enumerate(offsets):
                rgb[channel::3] = line[x0 * step + offset:(x0 + w) * step:step]
            rows.append(b"\x00" + bytes(rgb))
            continue
        row = bytearray(b"\x00")
        for x in range(x0, x0 + w):
            chunk = line[x * step:(x + 1) * step]
            pixel = int.from_bytes(chunk, "little" if order == "<" else "big")
            row += bytes(((pixel & m) >> s) & 0xFF for m, s in zip(masks, shifts))
        rows.append(bytes(row))

    if sys.argv[1] == "--bright":
        print(sum(min(row[i:i + 3]) >= 200 for row in rows for i in range(1, len(row), 3)))
        return

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(b"".join(rows), 6)) + chunk(b"IEND", b"")
    with open(sys.argv[1], "wb") as out:
        out.write(png)


if __name__ == "__main__":
    main()
