#!/usr/bin/env python3
"""Writes the pictures of the sample game's chapters and items: the chapter-select pictures (lit
when selected, dim when not) and each item's inventory and large-display pictures.

Each is a flat colour with one letter, drawn from the small bitmap font below and written as an
8-bit RGB PNG with the standard library only, so the files come out the same bit for bit:

    tools/make_story_pictures.py
"""
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEMO = os.path.join(ROOT, "content", "demo", "Assets", "Demo")

# 5 x 7 glyphs, one string of five columns per row, "#" for ink.
GLYPHS = {
    "1": ["..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "2": [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
}


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(path, width, height, background, ink, letter):
    glyph = GLYPHS[letter]
    scale = max(1, min(width // 8, height // 10))
    left = (width - 5 * scale) // 2
    top = (height - 7 * scale) // 2
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            gx, gy = (x - left) // scale, (y - top) // scale
            inked = 0 <= gx < 5 and 0 <= gy < 7 and x >= left and y >= top and glyph[gy][gx] == "#"
            rows.extend(ink if inked else background)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(png)


def dim(colour):
    return tuple(c // 3 for c in colour)


WHITE = (245, 240, 225)

CHAPTERS = [("chapter1", "1", (70, 110, 160)), ("chapter2", "2", (150, 90, 60))]
ITEMS = [("key", "K", (200, 160, 60)), ("apple", "A", (190, 40, 40)),
         ("rusty-key", "R", (140, 80, 40)), ("lantern", "L", (230, 190, 80))]


def main():
    for name, letter, colour in CHAPTERS:
        write_png(os.path.join(DEMO, "Chapters", "Pictures", name + ".png"), 160, 90, colour, WHITE, letter)
        write_png(os.path.join(DEMO, "Chapters", "Pictures", name + "-dim.png"), 160, 90, dim(colour), dim(WHITE),
                  letter)
    for name, letter, colour in ITEMS:
        write_png(os.path.join(DEMO, "Items", name + ".png"), 64, 64, colour, WHITE, letter)
        write_png(os.path.join(DEMO, "Items", name + "-large.png"), 128, 128, colour, WHITE, letter)


if __name__ == "__main__":
    main()
