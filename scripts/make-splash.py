#!/usr/bin/env python3
"""Draws the sample package's side picture (examples/sample/splash.bmp):
a 130 x 300 24-bit bitmap, as the wizard shows it unscaled on its welcome
and install pages. A deep blue gradient with a few light waves and a
rounded window motif. Run again only to change it."""
import math, struct, sys

W, H = 130, 300

def colour(x, y):
    t = y / (H - 1)
    # Gradient from a deep blue at the top to a lighter teal at the bottom.
    r = int(18 + 20 * t)
    g = int(52 + 90 * t)
    b = int(120 + 60 * t)
    # Three soft waves across the lower half.
    for k, base in enumerate((190, 225, 260)):
        wave = base + 9 * math.sin((x + 25 * k) / 14.0)
        d = abs(y - wave)
        if d < 2.2:
            a = (2.2 - d) / 2.2 * (0.55 - 0.12 * k)
            r, g, b = [int(c + (255 - c) * a) for c in (r, g, b)]
    # A rounded window with a title bar, centred in the upper half.
    x0, y0, x1, y1, rad = 25, 55, 105, 125, 8
    cx = min(max(x, x0 + rad), x1 - rad)
    cy = min(max(y, y0 + rad), y1 - rad)
    inside = (x - cx) ** 2 + (y - cy) ** 2 <= rad * rad and x0 <= x <= x1 and y0 <= y <= y1
    if inside:
        if y < y0 + 16:
            r, g, b = 240, 244, 250
        else:
            r, g, b = 255, 255, 255
            # A downward arrow inside the window.
            if 60 <= x <= 70 and 78 <= y <= 100:
                r, g, b = 30, 90, 170
            if 104 - abs(x - 65) >= y >= 96 and abs(x - 65) <= 12:
                r, g, b = 30, 90, 170
    return r, g, b

def main(path):
    row = (W * 3 + 3) & ~3
    pixels = bytearray()
    for y in range(H - 1, -1, -1):  # bottom-up rows
        line = bytearray()
        for x in range(W):
            r, g, b = colour(x, y)
            line += bytes((b, g, r))
        line += b"\0" * (row - W * 3)
        pixels += line
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(header + info + pixels)

main(sys.argv[1] if len(sys.argv) > 1 else "examples/sample/splash.bmp")
