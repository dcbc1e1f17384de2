#!/usr/bin/env python3
"""Writes the background bitmaps of the designer's panel fixture: an 8-bit
palette BMP for the main window (its top band pure black, where the
simulator shows the outside view) and a 24-bit one for the radio window.
Run it here to make them again; the files are committed."""
import struct


def bmp(path, width, height, bits, pixel, palette=None):
    row = (width * bits // 8 + 3) & ~3
    colours = len(palette) if palette else 0
    offset = 14 + 40 + 4 * colours
    size = offset + row * height
    out = bytearray(b"BM" + struct.pack("<IHHI", size, 0, 0, offset))
    out += struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, row * height, 2835, 2835, colours, 0)
    for r, g, b in palette or []:
        out += bytes((b, g, r, 0))
    for y in range(height - 1, -1, -1):  # bottom-up rows
        line = bytearray()
        for x in range(width):
            p = pixel(x, y)
            line += bytes((p,)) if bits == 8 else bytes((p[2], p[1], p[0]))
        out += line + bytes(row - len(line))
    with open(path, "wb") as f:
        f.write(out)


# Main window: 480 x 300, the glare shield's top 60 rows see-through, a
# grey panel below with a lighter frame and a row of darker instrument
# holes' surrounds.
palette = [(0, 0, 0), (58, 60, 64), (84, 86, 92), (36, 37, 40), (150, 120, 60)]


def main_pixel(x, y):
    if y < 60:
        return 0
    if y < 66 or x < 4 or x >= 476 or y >= 296:
        return 2
    if 66 <= y < 70:
        return 4
    return 3 if (y // 20 + x // 20) % 2 == 0 and 200 < y < 280 else 1


bmp("Panel_Back.BMP", 480, 300, 8, main_pixel, palette)


# Radio window: 320 x 120, 24-bit, a vertical shade of brown-grey.
def radio_pixel(x, y):
    shade = 70 + y // 4
    return (shade, shade - 8, shade - 20) if 2 < x < 317 and 2 < y < 117 else (120, 120, 124)


bmp("radio_back.bmp", 320, 120, 24, radio_pixel)
