#!/usr/bin/env python3
"""Writes XPM sprites as PNG pictures to look at, side by side, zoomed with hard pixel edges.

    python3 tools/sprite-preview/xpm_png.py [--zoom N] [--back #RRGGBB] OUT.png FILE.xpm...

Transparent pixels show the backdrop colour (a mid grey by default, which neither the bright town
nor the night hides). Only the colour forms the game's own sprites use are read."""
import argparse
import struct
import zlib

NAMES = {'black': '#000000', 'white': '#FFFFFF', 'red': '#FF0000', 'green': '#00FF00', 'blue': '#0000FF',
         'yellow': '#FFFF00', 'cyan': '#00FFFF', 'magenta': '#FF00FF', 'gray': '#BEBEBE'}


def rgb(text):
    text = NAMES.get(text.lower(), text)
    if text.lower() == 'none':
        return None
    digits = text[1:]
    n = len(digits) // 3
    return tuple(int(digits[i * n:(i + 1) * n], 16) * 255 // (16 ** n - 1) for i in range(3))


def read_xpm(path):
    strings = []
    for line in open(path):
        line = line.strip()
        if line.startswith('"'):
            strings.append(line[1:line.rindex('"')])
    w, h, ncolours, cpp = (int(v) for v in strings[0].split()[:4])
    table = {}
    for entry in strings[1:1 + ncolours]:
        key, rest = entry[:cpp], entry[cpp:].split()
        table[key] = rgb(rest[rest.index('c') + 1])
    rows = strings[1 + ncolours:1 + ncolours + h]
    return [[table[row[x * cpp:(x + 1) * cpp]] for x in range(w)] for row in rows]


def write_png(path, pixels):
    h, w = len(pixels), len(pixels[0])
    raw = b''.join(b'\0' + bytes(v for p in row for v in p) for row in pixels)
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))
                + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--zoom', type=int, default=4)
    ap.add_argument('--back', default='#808080')
    ap.add_argument('out')
    ap.add_argument('files', nargs='+')
    args = ap.parse_args()
    back, gap = rgb(args.back), 4
    images = [read_xpm(f) for f in args.files]
    width = sum(len(i[0]) for i in images) + gap * (len(images) + 1)
    height = max(len(i) for i in images) + 2 * gap
    canvas = [[back] * width for _ in range(height)]
    x0 = gap
    for img in images:
        for y, row in enumerate(img):
            for x, p in enumerate(row):
                if p is not None:
                    canvas[gap + y][x0 + x] = p
        x0 += len(img[0]) + gap
    z = args.zoom
    write_png(args.out, [[p for p in row for _ in range(z)] for row in canvas for _ in range(z)])


if __name__ == '__main__':
    main()
