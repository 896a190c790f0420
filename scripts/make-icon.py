#!/usr/bin/env python3
"""Draws the icons of our programs: the installer's built-in icon
(src/startup/resources/ombrix.ico), a blue rounded square with a white
arrow down into a tray, and the uninstaller's
(src/uninstaller/resources/uninstall.ico), the same with the arrow pointing
up out of the tray. Each at 32x32 and 16x16 pixels, 32 bits per pixel with
alpha. The images are stored as PNG, as icons may be since Windows Vista:
a fifth of the size of the plain bitmaps, which the installer would carry
in every package. Run again only to change them.
usage: make-icon.py [installer|uninstaller] [OUT.ico]"""
import struct, sys, zlib

def arrow(u, v, up):
    if up:
        # Head a triangle 9..23 from 4 to 11, shaft 14..18 from 10 to 21.
        return (4 <= v <= 11 and abs(u - 16) <= (v - 4)) or (14 <= u <= 18 and 10 <= v <= 21)
    # Shaft 14..18 from 5 to 15, head a triangle 9..23 from 14 to 21.
    return (14 <= u <= 18 and 5 <= v <= 15) or (14 <= v <= 21 and abs(u - 16) <= (21 - v))

def pixel(x, y, n, up):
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
    if arrow(u, v, up):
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

def image(n, up):
    raw = b''
    for y in range(n):  # top-down, each row after a filter byte
        raw += b'\0' + b''.join(struct.pack('BBBB', *pixel(x, y, n, up)) for x in range(n))
    header = struct.pack('>IIBBBBB', n, n, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(raw, 9)) +
            chunk(b'IEND', b''))

program = sys.argv[1] if len(sys.argv) > 1 else 'installer'
default = {'installer': 'src/startup/resources/ombrix.ico', 'uninstaller': 'src/uninstaller/resources/uninstall.ico'}
images = [image(32, program == 'uninstaller'), image(16, program == 'uninstaller')]
out = struct.pack('<HHH', 0, 1, len(images))
offset = 6 + 16 * len(images)
for n, data in zip((32, 16), images):
    out += struct.pack('<BBBBHHII', n, n, 0, 0, 1, 32, len(data), offset)
    offset += len(data)
out += b''.join(images)
open(sys.argv[2] if len(sys.argv) > 2 else default[program], 'wb').write(out)
