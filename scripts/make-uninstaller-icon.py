#!/usr/bin/env python3
"""Draws the uninstaller's icon (src/uninstaller/resources/uninstall.ico):
the installer's blue rounded square and tray, with the arrow pointing up
out of the tray, at 32x32 and 16x16 pixels, 32 bits per pixel with alpha,
stored as PNG like the installer's. Run again only to change it."""
import struct, sys, zlib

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
    # Arrow up: head a triangle 9..23 from 4 to 11, shaft 14..18 from 10 to 21.
    if 4 <= v <= 11 and abs(u - 16) <= (v - 4):
        return white
    if 14 <= u <= 18 and 10 <= v <= 21:
        return white
    # Tray: a U from 7 to 25, bottom at 24..27.
    if 24 <= v <= 27 and 7 <= u <= 25:
        return white
    if 20 <= v <= 27 and (7 <= u <= 10 or 22 <= u <= 25):
        return white
    # Blue, lighter at the top.
    t = v / 32.0
    return (int(40 + 30 * (1 - t)), int(110 + 60 * (1 - t)), int(200 + 40 * (1 - t)), 255)

def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)

def image(n):
    raw = b''
    for y in range(n):  # top-down, each row after a filter byte
        raw += b'\0' + b''.join(struct.pack('BBBB', *pixel(x, y, n)) for x in range(n))
    header = struct.pack('>IIBBBBB', n, n, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(raw, 9)) +
            chunk(b'IEND', b''))

images = [image(32), image(16)]
out = struct.pack('<HHH', 0, 1, len(images))
offset = 6 + 16 * len(images)
for n, data in zip((32, 16), images):
    out += struct.pack('<BBBBHHII', n, n, 0, 0, 1, 32, len(data), offset)
    offset += len(data)
out += b''.join(images)
open(sys.argv[1] if len(sys.argv) > 1 else 'src/uninstaller/resources/uninstall.ico', 'wb').write(out)
