#!/usr/bin/env python3
"""Draws the installer's built-in icon (src/startup/resources/ombrix.ico):
a blue rounded square with a white arrow down into a tray, at 32x32 and
16x16 pixels, 32 bits per pixel with alpha. Run again only to change it."""
import struct, sys

def pixel(x, y, n):
    # Coordinates scaled to a 32-unit design grid, sampled at the pixel centre.
    s = 32.0 / n
    u, v = (x + 0.5) * s, (y + 0.5) * s
    # Rounded square 1..31 with corner radius 6.
    r = 6.0
    cx = min(max(u, 1 + r), 31 - r)
    cy = min(max(v, 1 + r), 31 - r)
    if (u - cx) ** 2 + (v - cy) ** 2 > r * r or not (1 <= u <= 31 and 1 <= v <= 31):
        return (0, 0, 0, 0)
    white = (255, 255, 255, 255)
    # Arrow: shaft 14..18 from 5 to 15, head a triangle 9..23 from 14 to 21.
    if 14 <= u <= 18 and 5 <= v <= 15:
        return white
    if 14 <= v <= 21 and abs(u - 16) <= (21 - v):
        return white
    # Tray: a U from 7 to 25, bottom at 24..27.
    if 24 <= v <= 27 and 7 <= u <= 25:
        return white
    if 20 <= v <= 27 and (7 <= u <= 10 or 22 <= u <= 25):
        return white
    # Blue, lighter at the top.
    t = v / 32.0
    return (int(40 + 30 * (1 - t)), int(110 + 60 * (1 - t)), int(200 + 40 * (1 - t)), 255)

def image(n):
    rows = []
    for y in reversed(range(n)):  # bottom-up
        for x in range(n):
            r, g, b, a = pixel(x, y, n)
            rows.append(struct.pack('BBBB', b, g, r, a))
    xor = b''.join(rows)
    mask_row = ((n + 31) // 32) * 4
    mask = b'\0' * (mask_row * n)  # alpha carries transparency
    header = struct.pack('<IiiHHIIiiII', 40, n, 2 * n, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return header + xor + mask

images = [image(32), image(16)]
out = struct.pack('<HHH', 0, 1, len(images))
offset = 6 + 16 * len(images)
for n, data in zip((32, 16), images):
    out += struct.pack('<BBBBHHII', n, n, 0, 0, 1, 32, len(data), offset)
    offset += len(data)
out += b''.join(images)
open(sys.argv[1] if len(sys.argv) > 1 else 'src/startup/resources/ombrix.ico', 'wb').write(out)
