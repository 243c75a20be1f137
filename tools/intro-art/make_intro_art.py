#!/usr/bin/env python3
"""Draws the intro comic's panels as XPM sprites under Content/Sprites/Intro and writes the
animation controller that shows one panel for each value of its "state".

    python3 tools/intro-art/make_intro_art.py

The panels are seen from above, as the run and the menu are, at 16 pixels a unit; the crew are the
menu's yellow and purple figures, drawn by tools/menu-art, whose palette and helpers this reuses."""
import importlib.util
import json
import math
import os
import random

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
_spec = importlib.util.spec_from_file_location('menu_art', os.path.join(ROOT, 'tools', 'menu-art', 'make_menu_art.py'))
art = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(art)
Pix = art.Pix

SPRITES = os.path.join(ROOT, 'Content', 'Sprites', 'Intro')
ANIMATIONS = os.path.join(ROOT, 'Content', 'Animations', 'Intro')
W, H = 160, 90  # 10 x 5.625 units: a 16:9 frame

GRASS = ('#6FA84A', '#5E9440', '#7DB855')
WOOD = ('#9A6B3F', '#86592F', '#B07D4C')
SLEEPER = '#6B4A2B'
RAIL = '#C9CED8'
RAIL_DARK = '#5A5F6B'
FRAME = '#10141F'


def speckled(c, colours, seed, x0=0, y0=0, x1=W, y1=H):
    """A ground of the first colour with a scatter of the others."""
    rnd = random.Random(seed)
    for y in range(y0, y1):
        for x in range(x0, x1):
            k = rnd.random()
            c.put(x, y, colours[1] if k < 0.12 else colours[2] if k < 0.2 else colours[0])


def planks(c, y0=0, y1=H):
    for y in range(y0, y1):
        for x in range(W):
            c.put(x, y, WOOD[2] if y % 10 == 0 else WOOD[1] if (x + 37 * (y // 10)) % 53 == 0 else WOOD[0])


def track(c, y, x0=0, x1=W, rise=0.0):
    """A line of rails across the panel at height y (its middle), sloping by `rise` per pixel."""
    for x in range(x0, x1):
        yy = int(round(y + (x - x0) * rise))
        if x % 6 == 0:
            for d in range(-5, 6):
                c.put(x, yy + d, SLEEPER)
                c.put(x + 1, yy + d, SLEEPER)
        for side in (-3, 3):
            c.put(x, yy + side, RAIL)
            c.put(x, yy + side + 1, RAIL_DARK)


def tree(c, cx, cy, r, seed):
    rnd = random.Random(seed)
    c.ellipse(cx + 1.5, cy + 1.5, r, r, '#2F5A2A')
    c.shade(lambda x, y: ((x + 0.5 - cx) / r) ** 2 + ((y + 0.5 - cy) / r) ** 2 <= 1.0, '#6DB24F', '#4A8A3A', '#356B2E')
    for _ in range(int(r)):
        c.put(int(cx + rnd.uniform(-r / 2, r / 2)), int(cy + rnd.uniform(-r / 2, r / 2)), '#7CC25C')


def figure(c, who, x, y, look=0, step=0, flip=False):
    f = art.crew_figure(who, step=step, look=look)
    c.paste(f.mirrored() if flip else f, x, y)


def sprite(c, name, x, y, folder='Train', flip=False):
    s = art.read_sprite(os.path.join(ROOT, 'Content', 'Sprites', folder), name)
    c.paste(s.mirrored() if flip else s, x, y)


def framed(c):
    """The comic frame: an ink border two pixels wide."""
    for y in range(H):
        for x in range(W):
            if x < 2 or y < 2 or x >= W - 2 or y >= H - 2:
                c.px[y][x] = FRAME
    return c


def handcart(c, x, y, crewed=True):
    """The handcart on its two bogies, as the menu parks it, with the crew at the lever."""
    bogie = art.crop(art.read_sprite(os.path.join(ROOT, 'Content', 'Sprites', 'Train'), 'train_bogie'), 0, 0, 14, 12)
    c.paste(bogie, x + 4, y - 6)
    c.paste(bogie, x + 54, y - 6)
    sprite(c, 'train_handcart', x, y - 9)
    if crewed:
        figure(c, 'yellow', x + 18, y - 7)
        figure(c, 'purple', x + 38, y - 7, flip=True)


def workshop():
    """The two of them at the workbench with the finished drawing."""
    c = Pix(W, H)
    planks(c)
    sprite(c, 'menu_workbench', 18, 8, 'Menu')
    bp = art.crop(art.read_sprite(os.path.join(ROOT, 'Content', 'Sprites', 'Menu'), 'menu_blueprint'), 0, 0, 96, 56)
    c.paste(bp, 22, 14)
    figure(c, 'yellow', 30, 74, look=-1)
    figure(c, 'purple', 118, 40, flip=True)
    return framed(c)


def old_map():
    """Grandpa's map: a line drawn across it and off both edges, no station at either end."""
    c = Pix(W, H)
    planks(c)
    c.rect(10, 8, 150, 82, '#E9DDB5')
    c.rect(10, 8, 150, 9, '#C8B88A')
    speckled(c, ('#E9DDB5', '#DCCD9F', '#F1E7C6'), 4, 11, 10, 149, 81)
    for x in range(10, 150):  # the line, wavering across the paper
        y = int(45 + 14 * math.sin(x / 17.0))
        for d in (-1, 0, 1):
            c.put(x, y + d, '#8A3B2E' if d == 0 else '#B8563F')
        if x % 5 == 0:
            c.put(x, y - 2, '#8A3B2E')
            c.put(x, y + 2, '#8A3B2E')
    for cx, cy in ((40, 26), (100, 66), (126, 22)):  # woods and a town pencilled in
        c.ellipse(cx, cy, 6, 4, '#9FB27A')
    c.rect(70, 18, 78, 24, '#8C919C')
    c.rect(80, 20, 86, 26, '#8C919C')
    figure(c, 'purple', 140, 70, look=-1, flip=True)
    return framed(c)


def siding():
    """Morning on the siding: the handcart on the rails, the crew beside it."""
    c = Pix(W, H)
    speckled(c, GRASS, 7)
    track(c, 50)
    handcart(c, 44, 50, crewed=False)
    figure(c, 'yellow', 58, 64, look=1)
    figure(c, 'purple', 80, 66, look=-1, flip=True)
    for i, (x, y) in enumerate(((14, 14), (140, 18), (20, 78), (146, 80))):
        tree(c, x, y, 8, i)
    return framed(c)


def forest():
    """Out among the trees, the line going on."""
    c = Pix(W, H)
    speckled(c, GRASS, 11)
    track(c, 46)
    rnd = random.Random(3)
    for i in range(18):
        x = rnd.randrange(0, W)
        y = rnd.choice((rnd.randrange(0, 30), rnd.randrange(62, H)))
        tree(c, x, y, rnd.randrange(6, 11), i)
    handcart(c, 60, 46)
    return framed(c)


def switches():
    """A switch: the line splits, one bogie on each branch."""
    c = Pix(W, H)
    speckled(c, GRASS, 13)
    track(c, 45, 0, 60)
    track(c, 45, 60, W, -0.28)
    track(c, 45, 60, W, 0.28)
    bogie = art.crop(art.read_sprite(os.path.join(ROOT, 'Content', 'Sprites', 'Train'), 'train_bogie'), 0, 0, 14, 12)
    c.paste(bogie, 100, 45 - 11 - 6)
    c.paste(bogie, 100, 45 + 11 - 6)
    for y in range(24, 68):  # the body stretched between them, twisting
        c.put(107 + (y - 45) // 8, y, '#F2C230' if y % 4 else '#B88A1C')
    figure(c, 'yellow', 20, 66, look=-1)
    figure(c, 'purple', 36, 68, look=-1)
    return framed(c)


def cliffs_and_city():
    """Where the line goes: along the sea cliffs and into a night city."""
    c = Pix(W, H)
    rnd = random.Random(17)
    for y in range(H):
        for x in range(W):
            if x < 70:  # the sea under the cliffs
                c.put(x, y, '#3F7FB5' if (x + 3 * y) % 17 else '#7FB4DE')
            elif x < 82:
                c.put(x, y, '#8C7A5A' if rnd.random() < 0.7 else '#6E5F46')
            else:  # the city at night, lit windows
                c.put(x, y, '#1B2238')
    for bx in range(86, 156, 14):
        for by in range(6, 86, 16):
            c.rect(bx, by, bx + 10, by + 12, '#2C3652')
            for wx in range(bx + 2, bx + 9, 3):
                for wy in range(by + 2, by + 11, 3):
                    if rnd.random() < 0.55:
                        c.put(wx, wy, '#FFD24A')
    for y in range(H):  # the line runs along the cliff's edge
        for side in (-3, 3):
            c.put(76 + side, y, RAIL)
        if y % 6 == 0:
            for d in range(-5, 6):
                c.put(76 + d, y, SLEEPER)
    return framed(c)


def boarding():
    """Both aboard the handcart, hands on the lever."""
    c = Pix(W, H)
    speckled(c, GRASS, 19)
    track(c, 45)
    handcart(c, 44, 45)
    tree(c, 20, 16, 9, 1)
    tree(c, 140, 76, 9, 2)
    return framed(c)


def away():
    """Off down the line, fast: the rails stream behind them."""
    c = Pix(W, H)
    speckled(c, GRASS, 23)
    track(c, 45)
    rnd = random.Random(29)
    for _ in range(26):  # speed streaks
        y = rnd.randrange(4, H - 4)
        if abs(y - 45) < 9:
            continue
        x = rnd.randrange(0, 90)
        for d in range(rnd.randrange(8, 24)):
            c.put(x + d, y, '#A9D67F')
    handcart(c, 80, 45)
    return framed(c)


PANELS = [workshop, old_map, siding, forest, switches, cliffs_and_city, boarding, away]


def main():
    os.makedirs(SPRITES, exist_ok=True)
    names = []
    for i, draw in enumerate(PANELS):
        name = 'intro_panel_%d' % i
        art.write_xpm(os.path.join(SPRITES, name + '.xpm'), name, draw().px)
        names.append(name)
    # One state a panel; the state shows its panel on the comic's picture.
    controller = {
        'parameters': {'state': {'type': 'int'}},
        'start': 'panel0',
        'states': {'panel%d' % i: {'active': {'Safe Area/Panel%d' % j: i == j for j in range(len(names))}}
                   for i in range(len(names))},
        'transitions': [{'from': 'any', 'to': 'panel%d' % i, 'when': [['state', '==', i]]} for i in range(len(names))],
    }
    os.makedirs(ANIMATIONS, exist_ok=True)
    with open(os.path.join(ANIMATIONS, 'comic.json'), 'w') as f:
        f.write(json.dumps(controller, indent=1) + '\n')


if __name__ == '__main__':
    main()
