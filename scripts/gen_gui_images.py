#!/usr/bin/env python3
"""Draws the small status images of the canvases and the network view (plain shapes, no
outside artwork) into resources/images/. Re-run after changing a picture here; the PNGs are
committed. Standard library only."""
import math
import os
import struct
import sys
import zlib


def png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x + 0.5, y + 0.5))
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xffffffff)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) \
        + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


CLEAR = (0, 0, 0, 0)


def disc(colour, inner=None, inner_colour=(255, 255, 255, 255)):
    def draw(w, h):
        cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 0.5
        def pixel(x, y):
            d = math.hypot(x - cx, y - cy)
            if d > r:
                return CLEAR
            if inner is not None and inner(x / w, y / h):
                return inner_colour
            return colour
        return pixel
    return draw


def box(colour, inner=None, inner_colour=(255, 255, 255, 255), border=None):
    def draw(w, h):
        def pixel(x, y):
            if border is not None and (x < 1 or y < 1 or x > w - 1 or y > h - 1):
                return border
            if inner is not None and inner(x / w, y / h):
                return inner_colour
            return colour
        return pixel
    return draw


def triangle(colour, inner=None, inner_colour=(0, 0, 0, 255)):
    def draw(w, h):
        def pixel(x, y):
            u, v = x / w, y / h
            if v < 0.05 or abs(u - 0.5) > v / 2:
                return CLEAR
            if inner is not None and inner(u, v):
                return inner_colour
            return colour
        return pixel
    return draw


bar = lambda u, v: abs(u - 0.5) < 0.08 and 0.3 < v < 0.72
dot = lambda u, v: abs(u - 0.5) < 0.08 and 0.78 < v < 0.9
exclamation = lambda u, v: bar(u, v) or dot(u, v)
cross = lambda u, v: abs(u - v) < 0.1 or abs(u + v - 1) < 0.1
tick = lambda u, v: (abs(v - (u + 0.25)) < 0.1 and u < 0.45) or (abs(v - (1.15 - u)) < 0.1 and u >= 0.4 and u < 0.85)
hands = lambda u, v: (abs(u - 0.5) < 0.06 and 0.2 < v < 0.52) or (abs(v - 0.5) < 0.06 and 0.46 < u < 0.75)
speaker = lambda u, v: (0.2 < u < 0.42 and 0.38 < v < 0.62) or (0.42 <= u < 0.6 and abs(v - 0.5) < (u - 0.3))
slash = lambda u, v: abs(u - v) < 0.07
hourglass = lambda u, v: abs(u - 0.5) < abs(v - 0.5) * 0.8 + 0.04 and 0.15 < v < 0.85
shackle = lambda u, v: 0.18 < math.hypot(u - 0.5, v - 0.38) < 0.26 and v < 0.4
shackle_open = lambda u, v: 0.18 < math.hypot(u - 0.62, v - 0.3) < 0.26 and v < 0.32
body = lambda u, v: 0.2 < u < 0.8 and 0.42 < v < 0.9


def lock(open_):
    def draw(w, h):
        def pixel(x, y):
            u, v = x / w, y / h
            if body(u, v):
                return (200, 160, 0, 255) if not open_ else (60, 160, 60, 255)
            if (shackle_open if open_ else shackle)(u, v):
                return (90, 90, 90, 255)
            return CLEAR
        return pixel
    return draw


def port(on):
    colour = (40, 180, 40, 255) if on else (120, 120, 120, 255)
    return box(colour, inner=lambda u, v: 0.25 < u < 0.75 and 0.3 < v < 0.8, inner_colour=(30, 30, 30, 255),
               border=(20, 20, 20, 255))


def label_box(colour, stripes):
    return box(colour, inner=lambda u, v: any(abs(v - s) < 0.06 for s in stripes) and 0.15 < u < 0.85,
               inner_colour=(255, 255, 255, 255), border=(30, 30, 30, 255))


# The equipment symbols of the system drawing (64 x 64): white rounded tile, dark outline, one sign.
def symbol(sign, colour):
    def draw(w, h):
        def pixel(x, y):
            u, v = x / w, y / h
            edge = min(u, v, 1 - u, 1 - v)
            if edge < 0.02:
                return CLEAR
            if edge < 0.05:
                return (60, 60, 60, 255)
            if sign(u, v):
                return colour
            return (255, 255, 255, 255)
        return pixel
    return draw


speaker_sign = lambda u, v: (0.22 < u < 0.42 and 0.38 < v < 0.62) or (0.42 <= u < 0.7 and abs(v - 0.5) < (u - 0.3))
amplifier_sign = lambda u, v: 0.25 < u < 0.78 and abs(v - 0.5) < (0.78 - u) * 0.55
audio_sign = lambda u, v: abs(v - 0.5 - 0.2 * math.sin((u - 0.2) * 2 * math.pi * 1.5)) < 0.05 and 0.2 < u < 0.8
mic_sign = lambda u, v: (math.hypot(u - 0.5, v - 0.35) < 0.15) or (abs(u - 0.5) < 0.04 and 0.5 < v < 0.8) \
    or (abs(v - 0.8) < 0.04 and 0.35 < u < 0.65)
logic_sign = lambda u, v: (abs(v - 0.7) < 0.04 and (0.2 < u < 0.4 or 0.6 < u < 0.8)) \
    or (abs(v - 0.3) < 0.04 and 0.4 < u < 0.6) or (abs(u - 0.4) < 0.04 and 0.3 < v < 0.7) \
    or (abs(u - 0.6) < 0.04 and 0.3 < v < 0.7)
dante_sign = lambda u, v: 0.18 < math.hypot(u - 0.5, v - 0.5) < 0.3 and not (u > 0.5 and abs(v - 0.5) < 0.08)
network_sign = lambda u, v: (0.2 < u < 0.8 and 0.42 < v < 0.62) and not (abs(((u - 0.2) * 10) % 1.5 - 0.75) < 0.35 and v > 0.5)

# The web browser item's buttons (25 x 25): grey disc, white sign.
web_home = lambda u, v: (v > 0.5 and v < 0.75 and 0.32 < u < 0.68) or (0.22 < v <= 0.5 and abs(u - 0.5) < (v - 0.2) * 0.75)
web_back = lambda u, v: 0.25 < u < 0.72 and abs(v - 0.5) < (u - 0.25) * 0.7 and u < 0.5 or (0.45 <= u < 0.75 and abs(v - 0.5) < 0.08)
web_forward = lambda u, v: web_back(1 - u, v)
web_refresh = lambda u, v: (0.17 < math.hypot(u - 0.5, v - 0.5) < 0.27 and not (u > 0.5 and v < 0.5)) \
    or (0.5 < u < 0.72 and 0.2 < v < 0.42 and (u - 0.5) < (v - 0.2))

def device_front(colour, face):
    """A device seen from the front: a dark-edged body with a face that tells the kind."""
    light = (235, 235, 235, 255)
    def inner(u, v):
        if face == "leds":
            return 0.12 < v < 0.3 and any(abs(u - c) < 0.035 for c in (0.12, 0.22, 0.32))
        if face == "vents":
            return 0.2 < v < 0.8 and 0.1 < u < 0.9 and int(u * 16) % 2 == 0
        if face == "keys":
            return 0.25 < v < 0.75 and any(abs(u - c) < 0.07 for c in (0.2, 0.4, 0.6, 0.8))
        if face == "jacks":
            return any(math.hypot((u - c) * 2, v - 0.5) < 0.17 for c in (0.2, 0.4, 0.6, 0.8))
        return 0.12 < u < 0.88 and 0.15 < v < 0.85
    return box(colour, inner=inner, inner_colour=light, border=(20, 20, 20, 255))


IMAGES = [
    ("Speaker_Symbol.png", 64, 64, symbol(speaker_sign, (40, 40, 140, 255))),
    ("Amplifier_Symbol.png", 64, 64, symbol(amplifier_sign, (40, 40, 140, 255))),
    ("Audio_Symbol.png", 64, 64, symbol(audio_sign, (40, 40, 140, 255))),
    ("Mic_Symbol.png", 64, 64, symbol(mic_sign, (40, 40, 140, 255))),
    ("Logic_Symbol.png", 64, 64, symbol(logic_sign, (30, 120, 30, 255))),
    ("Dante_Symbol.png", 64, 64, symbol(dante_sign, (200, 30, 40, 255))),
    ("Network_Symbol.png", 48, 15, symbol(network_sign, (70, 110, 170, 255))),
    ("NetworkPortOn.png", 16, 16, port(True)),
    ("NetworkPortOff.png", 16, 16, port(False)),
    ("NetworkInterface.png", 20, 16, label_box((70, 110, 170, 255), [0.5])),
    ("RS232.png", 20, 16, label_box((150, 90, 40, 255), [0.35, 0.65])),
    ("RS485.png", 20, 16, label_box((120, 60, 120, 255), [0.35, 0.65])),
    ("Pot.png", 16, 16, disc((90, 90, 90, 255), inner=lambda u, v: abs(u - 0.5) < 0.07 and v < 0.5)),
    ("Usb.png", 20, 16, label_box((40, 40, 40, 255), [0.5])),
    ("PleaseWait.png", 32, 32, disc((255, 255, 255, 220), inner=hourglass, inner_colour=(40, 90, 200, 255))),
    ("Warning.png", 32, 32, triangle((255, 200, 0, 255), inner=exclamation)),
    ("Stop.png", 32, 32, disc((210, 30, 30, 255), inner=lambda u, v: abs(v - 0.5) < 0.1 and 0.2 < u < 0.8)),
    ("Ready.png", 32, 32, disc((40, 170, 40, 255), inner=tick)),
    ("ReadyIcon.png", 14, 14, disc((40, 170, 40, 255), inner=tick)),
    ("MuteIcon.png", 16, 16, box((210, 40, 40, 255), inner=lambda u, v: speaker(u, v) or slash(u, v))),
    ("ClockOkIcon.png", 16, 16, disc((40, 150, 40, 255), inner=hands)),
    ("ClockWarningIcon.png", 16, 16, disc((220, 120, 0, 255), inner=hands)),
    ("ModifiedIcon.png", 12, 12, disc((230, 160, 0, 255))),
    ("LockIcon.png", 14, 16, lock(False)),
    ("UnlockIcon.png", 14, 16, lock(True)),
    ("WarningIcon.png", 16, 16, triangle((255, 200, 0, 255), inner=exclamation)),
    ("ErrorIcon.png", 16, 16, disc((210, 30, 30, 255), inner=cross)),
    ("device_dante.png", 48, 24, box((200, 30, 40, 255), inner=lambda u, v: abs(v - 0.5) < 0.12 and 0.15 < u < 0.85)),
    # The pictures the device catalogue names (IMAGE): one plain front per kind of device,
    # 48 x 24 like the Dante one, drawn on device blocks and written with the drawing exports.
    ("device_default.png", 48, 24, device_front((120, 120, 120, 255), "leds")),
    ("device_devozi_dsp.png", 48, 24, device_front((40, 70, 130, 255), "leds")),
    ("device_devozi_amp.png", 48, 24, device_front((60, 60, 60, 255), "vents")),
    ("device_devozi_control.png", 48, 24, device_front((225, 225, 225, 255), "keys")),
    ("device_virentol_dsp.png", 48, 24, device_front((20, 110, 90, 255), "leds")),
    ("device_kpl_io.png", 48, 24, device_front((90, 60, 130, 255), "jacks")),
    ("device_mini_panel.png", 48, 24, device_front((200, 200, 200, 255), "keys")),
    ("device_murvel.png", 48, 24, device_front((150, 90, 40, 255), "jacks")),
    ("device_orlina.png", 48, 24, device_front((170, 40, 90, 255), "jacks")),
    ("device_pc_panel.png", 48, 24, device_front((70, 100, 160, 255), "screen")),
    ("device_site_manager.png", 48, 24, device_front((50, 50, 80, 255), "screen")),
    ("device_touch_panel.png", 48, 24, device_front((30, 30, 30, 255), "screen")),
    ("device_3rd_party.png", 48, 24, device_front((160, 160, 160, 255), "vents")),
    ("device_zu232.png", 48, 24, device_front((110, 110, 140, 255), "jacks")),
    ("DanteIcon.png", 18, 14, box((200, 30, 40, 255), inner=lambda u, v: abs(v - 0.5) < 0.14 and 0.2 < u < 0.8)),
    ("Tile.png", 20, 20, box((234, 234, 234, 255), inner=lambda u, v: u < 0.05 or v < 0.05, inner_colour=(215, 215, 215, 255))),
    ("TransparentTileBlack.png", 20, 20, box((0, 0, 0, 40))),
    ("StopCursor.png", 20, 20, disc((210, 30, 30, 255), inner=slash)),
    # The placeholder of pictures that cannot be had (image buttons and items).
    ("BlankImage.png", 64, 64, box((225, 225, 225, 255), inner=lambda u, v: abs(u - v) < 0.03 or abs(u + v - 1) < 0.03,
                                   inner_colour=(170, 170, 170, 255), border=(150, 150, 150, 255))),
    ("WebHome.png", 25, 25, disc((90, 90, 90, 255), inner=web_home)),
    ("WebBack.png", 25, 25, disc((90, 90, 90, 255), inner=web_back)),
    ("WebForward.png", 25, 25, disc((90, 90, 90, 255), inner=web_forward)),
    ("WebRefresh.png", 25, 25, disc((90, 90, 90, 255), inner=web_refresh)),
]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources", "images")
    os.makedirs(out, exist_ok=True)
    for name, w, h, draw in IMAGES:
        png(os.path.join(out, name), w, h, draw(w, h))


if __name__ == "__main__":
    main()
