#!/usr/bin/env python3
"""Writes the test sprites of the background tests: one 1-pixel sprite per role and layer, and a
pattern texture whose cells follow tests/world/BackgroundTestPattern.h (a formula plus a few chosen cells)."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
W, H, BLOCKS = 9, 16, 6
# Chosen cells: (block, column, row from the bottom) -> red. Keep in step with BackgroundTestPattern.h.
CHOSEN = {(0, 8, 8): 26, (1, 4, 8): 25, (5, 0, 15): 200}

def role(b, c, r):
    return CHOSEN.get((b, c, r), (b * 17 + c * 7 + r * 3) % 61)

def xpm(name, width, height, pixel):
    colours, rows = {}, []
    symbols = [chr(c) for c in range(35, 127) if chr(c) not in '"\\']
    for t in range(height):
        row = ''
        for x in range(width):
            col = pixel(x, height - 1 - t)
            if col not in colours:
                n = len(colours)
                colours[col] = symbols[n // len(symbols)] + symbols[n % len(symbols)]
            row += colours[col]
        rows.append(row)
    out = ['/* XPM */', 'static char * %s_xpm[] = {' % name.replace('-', '_'),
           '"%d %d %d 2",' % (width, height, len(colours))]
    out += ['"%s c #%02X%02X%02X",' % (s, *c) for c, s in colours.items()]
    out += ['"%s",' % r for r in rows]
    out[-1] = out[-1].rstrip(',')
    out.append('};')
    with open(os.path.join(HERE, 'Sprites', name + '.xpm'), 'w') as f:
        f.write('\n'.join(out) + '\n')

# Green and blue vary so that a reader that looks past the red byte is caught.
xpm('test-patterns', W * BLOCKS, H, lambda x, y: (role(x // W, x % W, y), (x * 29) % 256, (y * 53) % 256))
xpm('roles', 4, 61, lambda x, y: (x * 60, (60 - y) * 4, 128))
with open(os.path.join(HERE, 'Sprites', 'roles.json'), 'w') as f:
    f.write('{ "grid": [1, 1] }\n')
