#!/usr/bin/env python3
"""Draws the thirteen pictures of the web control pages into resources/web/styles/.

Scale and step buttons, meter overlays, slider handles, the round knob, the placeholder picture
and the toggle faces, each at the size the style sheets expect, drawn with the standard library
only (no anti-aliasing) so the bytes are the same on every machine. --out writes elsewhere
(scripts/check-generated.sh compares the two).
"""
import argparse
import math
import os
import struct
import zlib


def png(width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")


CLEAR = (0, 0, 0, 0)
WHITE = (240, 240, 240, 255)
GREY = (90, 90, 90, 255)
DARK = (30, 30, 30, 255)
LIME = (60, 220, 60, 255)


# A 5 x 7 font for the digits and the "X" of the scale buttons.
GLYPHS = {
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "X": ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
}


def text_button(label, width, height):
    scale = 8
    text_width = (len(label) * 6 - 1) * scale
    left = (width - text_width) // 2
    top = (height - 7 * scale) // 2

    def pixel(x, y):
        if x < 3 or y < 3 or x >= width - 3 or y >= height - 3:
            return WHITE
        gx, gy = (x - left) // scale, (y - top) // scale
        if x >= left and y >= top and gy < 7 and gx >= 0:
            index, column = divmod(gx, 6)
            if index < len(label) and column < 5 and GLYPHS[label[index]][gy][column] == "1":
                return WHITE
        return DARK
    return pixel


def arrow(up, size):
    def pixel(x, y):
        cx = size / 2
        row = y if up else size - 1 - y
        half = (row - size * 0.2) * 0.6
        if size * 0.2 <= row <= size * 0.8 and abs(x - cx) <= half:
            return WHITE
        return DARK
    return pixel


def meter_mask(width, height, vertical):
    segments = 16
    def pixel(x, y):
        position = y if vertical else x
        length = height if vertical else width
        return DARK if (position * segments // length) != ((position + 3) * segments // length) else CLEAR
    return pixel


def thumb(vertical):
    def pixel(x, y):
        edge = x < 2 or y < 2 or x > 27 or y > 27
        groove = (abs(y - 15) <= 1) if vertical else (abs(x - 15) <= 1)
        return GREY if edge else (WHITE if groove else (150, 150, 150, 255))
    return pixel


def knob(x, y):
    distance = math.hypot(x - 100, y - 100)
    if distance > 96:
        return CLEAR
    angle = math.atan2(y - 100, x - 100)
    # The pointer at 12 o'clock; the page turns the picture.
    if abs(x - 100) <= 4 and 10 <= y <= 60:
        return LIME
    return GREY if distance > 88 else (70 + int(20 * math.cos(angle)), 70, 70, 255)


def placeholder(x, y):
    if x == 0 or y == 0 or x == 34 or y == 33:
        return GREY
    if y > 22 - (x % 12 if x < 18 else 12 - x % 12):
        return (60, 140, 60, 255)
    return (120, 170, 220, 255)


def toggle(on):
    def pixel(x, y):
        if x < 2 or y < 2 or x > 57 or y > 37:
            return GREY
        lamp = 18 <= x <= 42 and 14 <= y <= 26
        return (LIME if on else (20, 60, 20, 255)) if lamp else DARK
    return pixel


IMAGES = [
    ("Dial10X.png", 200, 100, text_button("10X", 200, 100)),
    ("Dial1X.png", 200, 100, text_button("1X", 200, 100)),
    ("Dial5X.png", 200, 100, text_button("5X", 200, 100)),
    ("DialDown.png", 100, 100, arrow(False, 100)),
    ("DialUp.png", 100, 100, arrow(True, 100)),
    ("HMeterMask.png", 223, 101, meter_mask(223, 101, False)),
    ("HorizontalThumb.png", 30, 30, thumb(False)),
    ("Image.png", 35, 34, placeholder),
    ("RotateThumb.png", 200, 200, knob),
    ("ToggleButtonOff.png", 60, 40, toggle(False)),
    ("ToggleButtonOn.png", 60, 40, toggle(True)),
    ("VerticalThumb.png", 30, 30, thumb(True)),
    ("VMeterMask.png", 101, 225, meter_mask(101, 225, True)),
]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "resources", "web", "styles"))
    arguments = parser.parse_args()
    os.makedirs(arguments.out, exist_ok=True)
    for name, width, height, pixel in IMAGES:
        with open(os.path.join(arguments.out, name), "wb") as file:
            file.write(png(width, height, pixel))
    print("wrote %d pictures to %s" % (len(IMAGES), arguments.out))


if __name__ == "__main__":
    main()
