#!/usr/bin/env python3
"""Draws the small button images of the title bars and side panels into resources/.

Each image is a 32 x 32 RGBA PNG drawn from a few shapes (anti-aliased by 4 x 4 supersampling)
with the standard library only, so the output is the same on every machine. Re-run after
changing a shape; the build embeds whatever resources/ holds.
"""
import math
import os
import struct
import sys
import zlib

SIZE = 32
SUB = 4
INK = (40, 40, 40)
WHITE = (250, 250, 250)
RED = (200, 40, 40)
GREEN = (40, 140, 60)


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length))
    cx, cy = ax + t * dx, ay + t * dy
    return math.hypot(px - cx, py - cy)


def line(ax, ay, bx, by, width, colour):
    return lambda x, y: colour if seg_dist(x, y, ax, ay, bx, by) <= width / 2 else None


def rect(x0, y0, x1, y1, colour):
    return lambda x, y: colour if x0 <= x <= x1 and y0 <= y <= y1 else None


def frame(x0, y0, x1, y1, width, colour):
    def shape(x, y):
        inside = x0 <= x <= x1 and y0 <= y <= y1
        core = x0 + width < x < x1 - width and y0 + width < y < y1 - width
        return colour if inside and not core else None
    return shape


def polygon(points, colour):
    def shape(x, y):
        inside = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                inside = not inside
            j = i
        return colour if inside else None
    return shape


def circle(cx, cy, r, colour):
    return lambda x, y: colour if math.hypot(x - cx, y - cy) <= r else None


def arc(cx, cy, r, width, a0, a1, colour):
    def shape(x, y):
        angle = math.degrees(math.atan2(y - cy, x - cx))
        return colour if abs(math.hypot(x - cx, y - cy) - r) <= width / 2 and a0 <= angle <= a1 else None
    return shape


def speaker(colour):
    return [rect(5, 12, 10, 20, colour), polygon([(10, 12), (17, 6), (17, 26), (10, 20)], colour)]



IMAGES = {
    "CloseButton.png": [circle(16, 16, 14, RED), line(10, 10, 22, 22, 3.5, WHITE), line(22, 10, 10, 22, 3.5, WHITE)],
    "SaveButton.png": [rect(5, 5, 27, 27, INK), rect(10, 6, 22, 13, WHITE), rect(18, 7, 21, 12, INK),
                       rect(9, 17, 23, 26, WHITE)],
    "PinButton.png": [line(10, 22, 22, 10, 3, INK), circle(22, 10, 5, INK), line(6, 26, 11, 21, 2, INK)],
    "PinnedButton.png": [line(16, 8, 16, 27, 3, INK), circle(16, 8, 5, RED), rect(10, 14, 22, 16, INK)],
    "TileButton.png": [rect(4, 4, 15, 15, INK), rect(17, 4, 28, 15, INK), rect(4, 17, 15, 28, INK),
                       rect(17, 17, 28, 28, INK)],
    "TileResumeButton.png": [frame(4, 4, 28, 28, 2, INK), rect(4, 4, 28, 9, INK)],
    "MuteButton.png": speaker(INK) + [line(20, 11, 28, 21, 2.5, RED), line(28, 11, 20, 21, 2.5, RED)],
    "UnmuteButton.png": speaker(INK) + [arc(17, 16, 5, 2, -50, 50, GREEN), arc(17, 16, 10, 2, -50, 50, GREEN)],
    "MaximizeButton.png": [frame(4, 4, 28, 28, 2, INK), rect(4, 4, 28, 9, INK)],
    "MinimizeButton.png": [rect(6, 22, 26, 26, INK)],
    "ResumeButton.png": [frame(10, 4, 28, 22, 2, INK), rect(10, 4, 28, 8, INK), frame(4, 11, 21, 28, 2, INK),
                         rect(5, 16, 20, 27, WHITE), rect(4, 11, 21, 15, INK)],
    "DeviceResource.png": [rect(5, 18, 10, 27, INK), rect(13, 11, 18, 27, INK), rect(21, 5, 26, 27, GREEN),
                           rect(3, 27, 29, 29, INK)],
    "LeftArrowIcon.png": [polygon([(22, 5), (22, 27), (8, 16)], INK)],
    "RightArrowIcon.png": [polygon([(10, 5), (10, 27), (24, 16)], INK)],
}


def render(shapes):
    rows = []
    for py in range(SIZE):
        row = bytearray([0])
        for px in range(SIZE):
            acc = [0, 0, 0, 0]
            for sy in range(SUB):
                for sx in range(SUB):
                    x = px + (sx + 0.5) / SUB
                    y = py + (sy + 0.5) / SUB
                    colour = None
                    for shape in shapes:
                        c = shape(x, y)
                        if c is not None:
                            colour = c
                    if colour is not None:
                        acc[0] += colour[0]
                        acc[1] += colour[1]
                        acc[2] += colour[2]
                        acc[3] += 1
            n = SUB * SUB
            if acc[3] == 0:
                row += bytes(4)
            else:
                row += bytes([acc[0] // acc[3], acc[1] // acc[3], acc[2] // acc[3], 255 * acc[3] // n])
        rows.append(bytes(row))
    return b"".join(rows)


def png(data):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(data, 9)) + chunk(b"IEND", b"")


def main():
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources")
    for name, shapes in IMAGES.items():
        shapes = [s for s in shapes if s is not None]
        with open(os.path.join(target, name), "wb") as out:
            out.write(png(render(shapes)))


if __name__ == "__main__":
    main()
