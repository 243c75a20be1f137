#!/usr/bin/env python3
"""Draws the background of the four worlds as XPM sprite sheets, with the pattern texture, the
tile and layer templates and the pattern-preview scene.

    python3 tools/background-art/make_background.py

Everything is drawn from code with a fixed seed, so a change to a tile is a change to this file
and the output is the same on every machine. A tile is 36 x 29 pixels (one column by one row of
the background grid); layer 3 lies below the ground, layer 0 is the ground, layers 1 and 2 are
slices higher up (bushes and crowns, walls and roofs)."""
import json
import os
import random
import subprocess

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SPRITES = os.path.join(ROOT, 'Content', 'Sprites', 'Background')
TEMPLATES = os.path.join(ROOT, 'Content', 'Templates', 'Background')
SCENES = os.path.join(ROOT, 'Content', 'Scenes')
W, H = 36, 29
LAYERS = 4

ROLES = ["grass0", "grass1", "bush0", "bush1", "tree0", "tree1", "tree2", "floor", "cityBushMiddle",
         "cityBushDown", "cityBushUp", "cityBushDiagonalUpLeft", "cityBushDiagonalUpRight",
         "cityBushDiagonalDownLeft", "cityBushDiagonalDownRight", "afterBush0", "afterBush1", "cityFloor",
         "house0", "house1", "house2", "house3", "house4", "house5", "roadHorizontal", "roadVertical",
         "roadUpLeft", "roadUpRight", "roadDownLeft", "roadDownRight", "roadCross", "riftFloorMiddle",
         "riftEdge0", "riftEdge1", "riftEdge2", "riftEdge3", "riftEdgeDiagonalDown", "riftEdgeDiagonalUp",
         "afterEdge0", "afterEdge1", "afterEdge2", "afterEdge3", "riftRock0", "riftRock1", "riftRock2",
         "riftRock3", "riftRock4", "nullSprite", "trainCrossing", "darkCityFloor", "lightRiftFloor",
         "nightRailMiddle", "nightRailDiagonalUpLeft", "nightRailDiagonalUpRight", "nightRailDiagonalDownLeft",
         "nightRailDiagonalDownRight", "nightPark", "nightBuilding1", "nightBuilding2", "nightBuilding3",
         "nightFloor"]
ROLE = {name: i for i, name in enumerate(ROLES)}


def hexrgb(s):
    return (int(s[1:3], 16), int(s[3:5], 16), int(s[5:7], 16))


class Canvas:
    """A sprite's pixels, x from the left, y from the top; None is transparent. Most are one tile;
    crowns are larger, so that they overlap their neighbours the way a canopy does."""

    def __init__(self, fill=None, w=W, h=H):
        self.w, self.h = w, h
        self.px = [[fill for _ in range(w)] for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.px[y][x] = c

    def speckle(self, rng, colours, density, region=None):
        for y in range(self.h):
            for x in range(self.w):
                if region and not region(x, y):
                    continue
                if self.px[y][x] is not None and rng.random() < density:
                    self.px[y][x] = rng.choice(colours)

    def blob(self, cx, cy, rx, ry, c, rng=None, rough=0.0):
        for y in range(self.h):
            for x in range(self.w):
                d = ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2
                edge = 1.0 + (rng.uniform(-rough, rough) if rng else 0)
                if d <= edge:
                    self.px[y][x] = c

    def where(self, pred, c):
        for y in range(H):
            for x in range(W):
                if pred(x, y):
                    self.px[y][x] = c


# ---- palettes -------------------------------------------------------------------------------------

FOREST = dict(grass=['#5DA13F', '#54963A', '#66AB45', '#4E8C35'], flower=['#F2E46B', '#E98FB0', '#FFFFFF'],
              floor=['#3F7030', '#386829', '#467A35', '#2F5C25'], bush='#2E7A2C', bushLight='#45A03A',
              bushDark='#1F5A20', crown='#2A6B2A', crownLight='#3E8C36', crownDark='#1B4A1D',
              top='#4FA546', topLight='#6CC055', trunk='#6B4A2B', shadow='#2B5222')
CITY = dict(pave=['#C9C1B0', '#C1B9A7', '#D0C8B8'], joint='#A79F8E', hedge='#3C7F34', hedgeLight='#57A047',
            hedgeDark='#275A25', side=['#B5C77E', '#A9BD72'], asphalt=['#50535A', '#4A4D54', '#565960'],
            curb='#D8D4CC', line='#F2F2F2', yellow='#F2C230', plaza=['#D9CDB5', '#D2C5AB'], plazaDark=['#9B9184', '#948A7C'],
            wall='#E8DCC4', wallShade='#C7B9A0', shadow='#6E6A60')
ROOFS = [('#B8473A', '#D0604F'), ('#7A5338', '#93684A'), ('#56677A', '#6F8296'), ('#C46E3C', '#DB8752'),
         ('#4F7A4A', '#679563'), ('#8A3F5C', '#A65675')]
CLIFF = dict(rock=['#B7A889', '#AD9E7F', '#C2B495'], rockDark='#8B7C61', floor=['#9E8F70', '#968767', '#A79878'],
             light=['#C9C08A', '#BFB57E', '#D2C994', '#A8B46E'], face=['#7A6A52', '#6E5F49', '#857459'],
             faceDark='#54473A', foam='#E8F4F4', boulder='#8F8270', boulderLight='#B5A892', boulderDark='#5E5446')
NIGHT = dict(ground=['#1E2233', '#1B1F2F', '#222639'], rail=['#2A2E44', '#262A3F'], glow='#F7D774',
             glowDim='#9C8A4E', park=['#17301F', '#1A3623', '#143027'], tree='#0F2418', treeLight='#1F4A2E',
             lamp='#FFE9A0', wall=['#2E3450', '#343B5A', '#282D47'], window='#FFD966', windowDim='#7C6F45',
             roof='#3C4466', roofLight='#4C5680', street=['#2B2D3A', '#292B37'], dot='#F4C94E')


# ---- forest --------------------------------------------------------------------------------------

def grass(rng, flowers):
    c = Canvas(FOREST['grass'][0])
    c.speckle(rng, FOREST['grass'], 0.6)
    for _ in range(flowers):
        c.put(rng.randrange(W), rng.randrange(H), rng.choice(FOREST['flower']))
    return c


def forest_floor(rng):
    c = Canvas(FOREST['floor'][0])
    c.speckle(rng, FOREST['floor'], 0.55)
    return c


def bush(rng, n):
    c = Canvas()
    for _ in range(n):
        cx, cy, r = rng.uniform(9, 27), rng.uniform(8, 21), rng.uniform(5, 8)
        c.blob(cx + 1, cy + 2, r, r * 0.85, FOREST['bushDark'], rng, 0.15)
        c.blob(cx, cy, r, r * 0.85, FOREST['bush'], rng, 0.15)
        c.blob(cx - r * 0.3, cy - r * 0.3, r * 0.45, r * 0.4, FOREST['bushLight'], rng, 0.2)
    return c


CROWN_W, CROWN_H = 48, 39


def crown(rng, r, dark, mid, light):
    c = Canvas(None, CROWN_W, CROWN_H)
    cx, cy = CROWN_W / 2 + rng.uniform(-2, 2), CROWN_H / 2 + rng.uniform(-1.5, 1.5)
    c.blob(cx + 2, cy + 3, r, r * 0.82, FOREST['shadow'], rng, 0.1)
    c.blob(cx, cy, r, r * 0.82, dark, rng, 0.12)
    c.blob(cx - 1, cy - 1, r * 0.8, r * 0.66, mid, rng, 0.15)
    c.blob(cx - r * 0.35, cy - r * 0.35, r * 0.35, r * 0.3, light, rng, 0.2)
    return c


def forest_sprites(rng):
    out = {}
    out['grass0'] = [grass(rng, 2)]
    out['grass1'] = [grass(rng, 7)]
    out['bush0'] = [grass(rng, 1), bush(rng, 1)]
    out['bush1'] = [grass(rng, 0), bush(rng, 2)]
    for i, (r1, r2) in enumerate([(21, 12), (18, 10), (22, 14)]):
        out['tree%d' % i] = [forest_floor(rng),
                             crown(rng, r1, FOREST['crownDark'], FOREST['crown'], FOREST['crownLight']),
                             crown(rng, r2, FOREST['crown'], FOREST['top'], FOREST['topLight'])]
    return out


# ---- city ----------------------------------------------------------------------------------------

def paving(rng, colours=None, joint=None, size=(9, 7)):
    colours = colours or CITY['pave']
    c = Canvas(colours[0])
    c.speckle(rng, colours, 0.3)
    joint = joint or CITY['joint']
    for y in range(H):
        for x in range(W):
            if x % size[0] == 0 or y % size[1] == 0:
                c.put(x, y, joint)
    return c


def hedge_on(c, inside, rng):
    """Draws a hedge over the pixels where inside(x, y) holds, shaded from the top-left."""
    for y in range(H):
        for x in range(W):
            if inside(x, y):
                edge = not inside(x + 1, y + 1)
                c.put(x, y, CITY['hedgeDark'] if edge else (CITY['hedgeLight'] if rng.random() < 0.25 else CITY['hedge']))


def city_band(rng, up, down, diag=None):
    """A rail-band tile: paving where the rails run, a hedge along the band's edge (upper, lower,
    or along a diagonal)."""
    ground = paving(rng)
    slice_ = Canvas()
    if up:
        hedge_on(slice_, lambda x, y: 0 <= x < W and 0 <= y < 6, rng)
    if down:
        hedge_on(slice_, lambda x, y: 0 <= x < W and H - 6 <= y < H, rng)
    if diag:
        k = H / W
        lines = {  # the hedge strip and the side of it outside the band
            'upLeft': lambda x, y: y > H - k * x - 7 + 14,
            'upRight': lambda x, y: y > k * x - 7 + 14,
            'downLeft': lambda x, y: y < k * x + 7 - 14,
            'downRight': lambda x, y: y < H - k * x + 7 - 14,
        }
        outside = lines[diag]
        strip = {
            'upLeft': lambda x, y: abs(y - (H - k * x) - 7) < 4,
            'upRight': lambda x, y: abs(y - k * x - 7) < 4,
            'downLeft': lambda x, y: abs(y - k * x + 7) < 4,
            'downRight': lambda x, y: abs(y - (H - k * x) + 7) < 4,
        }[diag]
        ground.where(lambda x, y: outside(x, y), CITY['side'][0])
        hedge_on(slice_, lambda x, y: 0 <= x < W and 0 <= y < H and strip(x, y), rng)
    return [ground, slice_]


def after_bush(rng, pots):
    c = Canvas(CITY['side'][0])
    c.speckle(rng, CITY['side'], 0.4)
    c.rect(0, 0, W, 3, CITY['curb'])
    c.rect(0, H - 3, W, H, CITY['curb'])
    top = Canvas()
    for _ in range(pots):
        x, y = rng.randrange(5, W - 5), rng.randrange(8, H - 8)
        top.blob(x, y, 3.2, 3.2, '#A0522D')
        top.blob(x, y - 0.5, 2.4, 2.2, rng.choice(['#E05A6A', '#F2D04B', '#7BC86C']))
    return [c, top]


def house(rng, roof):
    dark, light = roof
    ground = paving(rng, CITY['plazaDark'], '#857B6E')
    ground.rect(2, 2, W - 1, H - 1, CITY['shadow'])
    walls = Canvas()
    walls.rect(2, 2, W - 3, H - 3, CITY['wallShade'])
    walls.rect(2, 2, W - 4, H - 4, CITY['wall'])
    for x in range(5, W - 6, 6):  # windows along the front
        walls.rect(x, H - 6, x + 3, H - 4, '#6D8CA8')
    roof_ = Canvas()
    ridge = H // 2
    roof_.rect(3, 3, W - 4, ridge, light)
    roof_.rect(3, ridge, W - 4, H - 5, dark)
    for x in range(3, W - 4):
        roof_.put(x, ridge, '#3A2A22')
    for y in list(range(5, ridge, 3)) + list(range(ridge + 3, H - 5, 3)):  # rows of tiles
        for x in range(3 + (y % 2) * 2, W - 4, 4):
            roof_.put(x, y, '#3A2A22' if y > ridge else dark)
    if rng.random() < 0.6:  # a chimney
        cx = rng.randrange(8, W - 10)
        roof_.rect(cx, 6, cx + 4, 10, '#7C6E66')
        roof_.rect(cx + 1, 7, cx + 3, 9, '#3B3330')
    return [ground, walls, roof_]


def road(rng, connects):
    """Asphalt with curbs, joining the tile edges named in `connects` (u, d, l, r)."""
    c = Canvas(CITY['plaza'][0])
    c.speckle(rng, CITY['plaza'], 0.3)
    m = 4  # curb width
    cx0, cx1, cy0, cy1 = m, W - m, m, H - m
    area = set()
    for y in range(H):
        for x in range(W):
            inner = cx0 <= x < cx1 and cy0 <= y < cy1
            if inner or ('u' in connects and cx0 <= x < cx1 and y < cy1) or \
               ('d' in connects and cx0 <= x < cx1 and y >= cy0) or \
               ('l' in connects and cy0 <= y < cy1 and x < cx1) or \
               ('r' in connects and cy0 <= y < cy1 and x >= cx0):
                area.add((x, y))
    for (x, y) in area:
        c.put(x, y, rng.choice(CITY['asphalt']))
    for y in range(H):
        for x in range(W):
            if (x, y) not in area and any((x + dx, y + dy) in area for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                c.put(x, y, CITY['curb'])
    # dashed centre lines along the joined directions
    for y in range(H):
        for x in range(W):
            if (x, y) not in area:
                continue
            horiz = ('l' in connects and x <= W // 2) or ('r' in connects and x >= W // 2)
            vert = ('u' in connects and y <= H // 2) or ('d' in connects and y >= H // 2)
            if horiz and y == H // 2 and x % 6 < 3 and len(connects) < 4:
                c.put(x, y, CITY['line'])
            if vert and x == W // 2 and y % 6 < 3 and len(connects) < 4:
                c.put(x, y, CITY['line'])
    if len(connects) == 4:  # zebra crossings at a crossing
        for x in range(cx0 + 1, cx1 - 1, 3):
            c.put(x, cy0 + 1, CITY['line']); c.put(x, cy1 - 2, CITY['line'])
        for y in range(cy0 + 1, cy1 - 1, 3):
            c.put(cx0 + 1, y, CITY['line']); c.put(cx1 - 2, y, CITY['line'])
    return [c]


def train_crossing(rng):
    c = road(rng, 'ud')[0]
    for x in range(4, W - 4):
        for y in (6, 7, H - 8, H - 7):
            c.put(x, y, CITY['yellow'] if (x // 3) % 2 == 0 else '#222222')
    return [c]


def city_sprites(rng):
    out = {}
    out['floor'] = [paving(rng)]
    out['cityBushMiddle'] = city_band(rng, True, True)
    out['cityBushDown'] = city_band(rng, False, True)
    out['cityBushUp'] = city_band(rng, True, False)
    out['cityBushDiagonalUpLeft'] = city_band(rng, False, False, 'upLeft')
    out['cityBushDiagonalUpRight'] = city_band(rng, False, False, 'upRight')
    out['cityBushDiagonalDownLeft'] = city_band(rng, False, False, 'downLeft')
    out['cityBushDiagonalDownRight'] = city_band(rng, False, False, 'downRight')
    out['afterBush0'] = after_bush(rng, 1)
    out['afterBush1'] = after_bush(rng, 2)
    out['cityFloor'] = [paving(rng, CITY['plaza'], '#BFB39A', (12, 9))]
    for i, roof in enumerate(ROOFS):
        out['house%d' % i] = house(rng, roof)
    for name, joins in [('roadHorizontal', 'lr'), ('roadVertical', 'ud'), ('roadUpLeft', 'ul'), ('roadUpRight', 'ur'),
                        ('roadDownLeft', 'dl'), ('roadDownRight', 'dr'), ('roadCross', 'udlr')]:
        out[name] = road(rng, joins)
    out['trainCrossing'] = train_crossing(rng)
    out['darkCityFloor'] = [paving(rng, CITY['plazaDark'], '#857B6E', (12, 9))]
    return out


# ---- cliffs by the sea ---------------------------------------------------------------------------

def rift_floor(rng):
    c = Canvas(CLIFF['floor'][0])
    c.speckle(rng, CLIFF['floor'], 0.55)
    for _ in range(5):
        c.put(rng.randrange(W), rng.randrange(H), CLIFF['rockDark'])
    return c


def clifftop(rng):
    c = Canvas(CLIFF['light'][0])
    c.speckle(rng, CLIFF['light'], 0.6)
    return c


def rift_edge(rng, variant):
    """Ground above, the cliff's lip at the bottom; the wall falls away on the layer below."""
    ground = rift_floor(rng)
    lip = [H - 7 + int(2 * ((x * (variant + 3)) % 7) / 7) + rng.choice((0, 0, 1)) for x in range(W)]
    for x in range(W):
        for y in range(lip[x], H):
            ground.put(x, y, None)
        ground.put(x, lip[x] - 1, CLIFF['rockDark'])
    wall = Canvas()
    wall.rect(0, H - 10, W, H, CLIFF['face'][0])
    wall.speckle(rng, CLIFF['face'], 0.5)
    for x in range(W):
        if rng.random() < 0.2:
            wall.put(x, H - 1, CLIFF['faceDark'])
    return [ground, None, None, wall]


def after_edge(rng, variant):
    """The cliff wall below the edge, breaking up into the surf."""
    wall = Canvas(CLIFF['face'][0])
    wall.speckle(rng, CLIFF['face'], 0.55)
    foot = [int(H * 0.55 + 6 * rng.random() + 3 * ((x + variant * 5) % 9) / 9) for x in range(W)]
    for x in range(W):
        for y in range(foot[x], H):
            wall.put(x, y, None)
        wall.put(x, foot[x] - 1, CLIFF['foam'])
        if rng.random() < 0.3:
            wall.put(x, foot[x], CLIFF['foam'])
        for y in range(0, foot[x] - 2, 5):
            if rng.random() < 0.4:
                wall.put(x, y, CLIFF['faceDark'])
    return [None, None, None, wall]


def rift_diagonal(rng, rising):
    """The edge running across the tile: the rails climb (up) or drop (down) along it."""
    ground = rift_floor(rng)
    k = H / W
    wall = Canvas()
    for x in range(W):
        lip = int((H - 4) - k * x * 0.8) if rising else int((H - 4) - k * (W - 1 - x) * 0.8)
        for y in range(lip, H):
            ground.put(x, y, None)
            wall.put(x, y, rng.choice(CLIFF['face']))
        ground.put(x, lip - 1, CLIFF['rockDark'])
    return [ground, None, None, wall]


def boulder(rng, n):
    ground = clifftop(rng)
    low = Canvas()
    top = Canvas()
    for _ in range(n):
        cx, cy, r = rng.uniform(10, 26), rng.uniform(9, 20), rng.uniform(4.5, 8)
        ground.blob(cx + 2, cy + 2, r, r * 0.8, CLIFF['rockDark'])
        low.blob(cx, cy, r, r * 0.8, CLIFF['boulderDark'], rng, 0.15)
        low.blob(cx - 0.5, cy - 0.5, r * 0.9, r * 0.7, CLIFF['boulder'], rng, 0.15)
        top.blob(cx - r * 0.3, cy - r * 0.3, r * 0.45, r * 0.35, CLIFF['boulderLight'], rng, 0.2)
    return [ground, low, top]


def cliff_sprites(rng):
    out = {'riftFloorMiddle': [rift_floor(rng)]}
    for v in range(4):
        out['riftEdge%d' % v] = rift_edge(rng, v)
        out['afterEdge%d' % v] = after_edge(rng, v)
    out['riftEdgeDiagonalDown'] = rift_diagonal(rng, False)
    out['riftEdgeDiagonalUp'] = rift_diagonal(rng, True)
    for i, n in enumerate([1, 2, 1, 3, 1]):
        out['riftRock%d' % i] = boulder(rng, n)
    out['lightRiftFloor'] = [clifftop(rng)]
    return out


# ---- night city ----------------------------------------------------------------------------------

def night_ground(rng, colours=None):
    c = Canvas((colours or NIGHT['ground'])[0])
    c.speckle(rng, colours or NIGHT['ground'], 0.4)
    return c


def night_rail(rng, diag=None):
    ground = night_ground(rng, NIGHT['rail'])
    glow = Canvas()
    k = H / W
    if diag is None:
        for x in range(0, W, 6):
            glow.rect(x, 1, x + 2, 3, NIGHT['glowDim'])
            glow.rect(x, H - 3, x + 2, H - 1, NIGHT['glowDim'])
    else:
        line = {
            'upLeft': lambda x: H - k * x + 6, 'upRight': lambda x: k * x + 6,
            'downLeft': lambda x: k * x - 6, 'downRight': lambda x: H - k * x - 6,
        }[diag]
        for x in range(W):
            y = int(line(x))
            if 0 <= y < H and x % 4 < 2:
                glow.put(x, y, NIGHT['glow'])
    return [ground, glow]


def night_park(rng):
    ground = night_ground(rng, NIGHT['park'])
    crowns = Canvas()
    for _ in range(2):
        cx, cy, r = rng.uniform(8, 28), rng.uniform(8, 21), rng.uniform(5, 8)
        crowns.blob(cx, cy, r, r * 0.8, NIGHT['tree'], rng, 0.15)
        crowns.blob(cx - 1.5, cy - 1.5, r * 0.5, r * 0.4, NIGHT['treeLight'], rng, 0.2)
    lamp = Canvas()
    lx, ly = rng.randrange(4, W - 4), rng.randrange(4, H - 4)
    lamp.blob(lx, ly, 3.5, 3.0, NIGHT['glowDim'])
    lamp.blob(lx, ly, 1.6, 1.4, NIGHT['lamp'])
    return [ground, crowns, lamp]


def night_building(rng, style):
    base = night_ground(rng)
    base.rect(1, 1, W - 1, H - 1, '#11131D')
    walls = Canvas()
    wall = NIGHT['wall'][style % 3]
    walls.rect(1, 1, W - 2, H - 2, wall)
    for y in range(3, H - 4, 4):
        for x in range(3, W - 4, 4):
            walls.rect(x, y, x + 2, y + 2, NIGHT['window'] if rng.random() < 0.45 else NIGHT['windowDim'])
    roof = Canvas()
    inset = 3 + style
    roof.rect(inset, inset, W - inset - 1, H - inset - 1, NIGHT['roof'])
    roof.rect(inset, inset, W - inset - 1, inset + 1, NIGHT['roofLight'])
    if style == 2:  # an antenna with a warning light
        roof.blob(W / 2, H / 2, 2, 2, '#E04848')
    else:
        roof.rect(W // 2 - 3, H // 2 - 2, W // 2 + 3, H // 2 + 2, '#5A6390')
    return [base, walls, roof]


def night_floor(rng):
    c = night_ground(rng, NIGHT['street'])
    for _ in range(3):
        c.put(rng.randrange(W), rng.randrange(H), NIGHT['dot'])
    return [c]


def night_sprites(rng):
    out = {'nightRailMiddle': night_rail(rng)}
    for d, name in [('upLeft', 'UpLeft'), ('upRight', 'UpRight'), ('downLeft', 'DownLeft'), ('downRight', 'DownRight')]:
        out['nightRailDiagonal' + name] = night_rail(rng, d)
    out['nightPark'] = night_park(rng)
    for i in range(3):
        out['nightBuilding%d' % (i + 1)] = night_building(rng, i)
    out['nightFloor'] = night_floor(rng)
    return out


# ---- patterns ------------------------------------------------------------------------------------
# Rows top to bottom (row 15 first); each character one cell. Transition rows are heights around
# the single rail of a world change: the rail runs along the ninth row from the top (row 8 here
# is height 0, the eighth from the bottom).

LEGEND = {
    'g': 'grass0', 'G': 'grass1', 'b': 'bush0', 'B': 'bush1', 't': 'tree0', 'T': 'tree1', 'Y': 'tree2',
    '-': 'roadHorizontal', '|': 'roadVertical', '+': 'roadCross', 'J': 'roadUpLeft', 'L': 'roadUpRight',
    '7': 'roadDownLeft', 'F': 'roadDownRight', '1': 'house0', '2': 'house1', '3': 'house2', '4': 'house3',
    '5': 'house4', '6': 'house5', 'f': 'cityFloor', 'd': 'darkCityFloor', 'a': 'afterBush0', 'A': 'afterBush1',
    'm': 'cityBushMiddle', 'x': 'trainCrossing', 'r': 'riftFloorMiddle', 'e': 'riftEdge0', 'E': 'riftEdge1',
    'w': 'afterEdge0', 'W': 'afterEdge1', 'k': 'riftRock0', 'K': 'riftRock1', 'q': 'riftRock2', 'Q': 'riftRock3',
    'z': 'riftRock4', 'l': 'lightRiftFloor', '.': 'nullSprite', 'n': 'nightFloor', 'p': 'nightPark',
    'N': 'nightRailMiddle', 'h': 'nightBuilding1', 'H': 'nightBuilding2', 'i': 'nightBuilding3',
}

TRANS_FOREST_CITY = [
    "tTYbg|1|3",
    "YtTbG|4|5",
    "tYbga|6|2",
    "TtbgaL-+-",
    "YtbgGa5|4",
    "tbBgga3|6",
    "bgGgaaa|a",
    "ggggggmxm",
    "bgGgaaa|a",
    "tbBgga1|2",
    "YtbgGa4|5",
    "TtbgaF-+-",
    "tYbga|3|6",
    "YtTbG|2|1",
    "tYTbg|5|4",
    "TtYtb|6|3",
]

PATTERN_CITY = [
    "1234|5612",
    "3ff6|4dd5",
    "2ff1|3dd6",
    "4563|2145",
    "----+----",
    "5612|3412",
    "6ff3|5ff4",
    "1ff4|6ff3",
    "3dd5|1dd2",
    "2645|2631",
    "1234|5612",
    "4ff6|2ff5",
    "3ff2|6ff1",
    "5614|3456",
    "----+----",
    "2163|1524",
]

TRANS_CITY_CLIFF = [
    "12|3flkll",
    "36|4alqlK",
    "45|6allzl",
    "-+-7lllQl",
    "2|f|alklk",
    "5|d|allql",
    "a|a|aalll",
    "mxmxmrrEe",
    "a|a|arrww",
    "6|2|fewW.",
    "-+-Jdw...",
    "3|45e....",
    "1|26w....",
    "4|13.....",
    "2|54.....",
    "5|61.....",
]

PATTERN_CLIFF = [
    "llkllqlll",
    "lllKlllzl",
    "qllllllll",
    "lllQlklll",
    "llllllllK",
    "lzlllqlll",
    "lllkllllQ",
    "Klllllzll",
]

TRANS_CLIFF_NIGHT = [
    "lkllnhHin",
    "lqlnnHpHh",
    "Klllnihih",
    "llznnnnnn",
    "lllnhHihH",
    "llqnhppHi",
    "lllnphHhi",
    "eEerNNNNN",
    "wWwnnhihH",
    "...nHppih",
    "...nnnnnn",
    "...nhHiHh",
    "...nihppH",
    "...nHhihi",
    "...nnnnnn",
    "...nhihHh",
]

PATTERN_NIGHT = [
    "hHinhiHhn",
    "ippnHpphn",
    "hppnippin",
    "nnnnnnnnn",
    "Hhinhhipn",
    "ihHnHpHpn",
    "pppnppppn",
    "hiHnhHinn",
    "nnnnnnnnn",
    "iHhnpphHn",
    "hpinphpin",
    "Hpinpphin",
    "nnnnnnnnn",
    "hHinHihHn",
    "ipHnhppin",
    "hhinihHhn",
]


# The menu's four worlds stacked, 8 rows each, forest at the bottom; rows top to bottom. Each
# world's rail is laid by the menu along its fourth row from the bottom (rows 3, 11, 19, 27), so
# that row is ground the rail reads on. The trains and the menu's controls stand over the first
# four columns, which are kept calm; the crew's workshop stands over columns 8-10 of each world's
# rows 1-2.
MENU_PATTERN = [
    # night
    "hHinhiHhnpph",
    "ippnHpphniHh",
    "nnnnnnnnnnnn",
    "pnnnhHnppnhi",
    "NNNNNNNNNNNN",
    "nnnnnnnnnnnn",
    "pnnnHhinnnhH",
    "iHhnhiHhnnnh",
    # cliffs
    "lkQllqlKKllz",
    "lllzQlllkqlQ",
    "lllllzlklllk",
    "rrrrrrrrrrrr",
    "rrrrrrrrrrrr",
    "rrrrrrrrrrrr",
    "llllkllzlllQ",
    "KlqllQllzlql",
    # town
    "2516|3426|15",
    "----+----+--",
    "ffaA|51ff|36",
    "aaaa|aAaa|aa",
    "mmmmxmmmmxmm",
    "Aaaa|aaAa|aA",
    "fff4|26dd|41",
    "3625|1354|62",
    # forest
    "TtYtbggbTtYT",
    "tbgggGBgbtTY",
    "bggggbBgggbt",
    "ggGggggbggGb",
    "gggggggggggg",
    "gGgggBgggggb",
    "bggGgbBggggt",
    "tYbgbtTbgYtT",
]
MENU_WIDTH = 12


def pattern_rows(rows, height, width=9):
    assert len(rows) == height, rows
    cells = []
    for r in range(height):  # from the bottom
        row = rows[height - 1 - r]
        assert len(row) == width, row
        cells.append([ROLE[LEGEND[ch]] for ch in row])
    return cells


def write_patterns():
    blocks = [pattern_rows(TRANS_FOREST_CITY, 16), pattern_rows(PATTERN_CITY, 16), pattern_rows(TRANS_CITY_CLIFF, 16),
              None, pattern_rows(TRANS_CLIFF_NIGHT, 16), pattern_rows(PATTERN_NIGHT, 16)]
    cliff = pattern_rows(PATTERN_CLIFF, 8)
    # The cliff block holds its pattern in the upper half; the lower half is left empty.
    blocks[3] = [[ROLE['nullSprite']] * 9 for _ in range(8)] + cliff
    img = [[None] * (9 * 6) for _ in range(16)]
    for b, cells in enumerate(blocks):
        for r in range(16):
            for c in range(9):
                img[15 - r][b * 9 + c] = pattern_colour(cells[r][c])
    write_xpm(os.path.join(SPRITES, 'background-patterns.xpm'), 'background_patterns',
              img)


def pattern_colour(role):
    """Red is the role; green and blue only help a person tell the roles apart."""
    return '#%02X%02X%02X' % (role, (role * 97) % 256, (role * 53 + 80) % 256)


def write_menu_pattern():
    cells = pattern_rows(MENU_PATTERN, len(MENU_PATTERN), MENU_WIDTH)
    write_xpm(os.path.join(SPRITES, 'menu-pattern.xpm'), 'menu_pattern',
              [[pattern_colour(role) for role in row] for row in reversed(cells)])


# ---- files ---------------------------------------------------------------------------------------

def write_xpm(path, name, rows):
    colours = {}
    symbols = [chr(c) for c in range(35, 127) if chr(c) not in '"\\']
    def key(c):
        if c not in colours:
            n = len(colours)
            colours[c] = symbols[n // len(symbols)] + symbols[n % len(symbols)]
        return colours[c]
    body = ['"%s"' % ''.join(key(c) for c in row) for row in rows]
    lines = ['/* XPM */', 'static char * %s_xpm[] = {' % name, '"%d %d %d 2",' % (len(rows[0]), len(rows), len(colours))]
    lines += ['"%s c %s",' % (s, 'None' if c is None else c) for c, s in colours.items()]
    lines += [b + ',' for b in body[:-1]] + [body[-1], '};']
    with open(path, 'w') as f:
        f.write('\n'.join(lines) + '\n')


def write_sheet(world, sprites):
    """One sheet per world: each role's layers side by side, one role per row of the sheet."""
    placed, desc, names = [], [], {}
    top, width = 0, 0
    for role, layers in sprites.items():
        names[role] = []
        x, tallest = 0, H
        for l in range(LAYERS):
            tile = layers[l] if l < len(layers) else None
            if tile is None:
                names[role].append(None)
                continue
            sprite = 'bg-%s-%d' % (role, l)
            placed.append((tile, x, top))
            desc.append({'name': sprite, 'rect': [x, top, tile.w, tile.h]})
            names[role].append(sprite)
            x += tile.w
            tallest = max(tallest, tile.h)
        while names[role] and names[role][-1] is None:
            names[role].pop()
        width = max(width, x)
        top += tallest
    rows = [[None] * width for _ in range(top)]
    for tile, x0, y0 in placed:
        for y in range(tile.h):
            rows[y0 + y][x0:x0 + tile.w] = tile.px[y]
    write_xpm(os.path.join(SPRITES, world + '.xpm'), world, rows)
    with open(os.path.join(SPRITES, world + '.json'), 'w') as f:
        f.write('{ "sprites": [\n' + ',\n'.join('  ' + json.dumps(d) for d in desc) + '\n] }\n')
    return names


def write_water(rng):
    w, h = 32, 32
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            wave = (y + 3 * ((x // 8) % 2)) % 8
            c = '#2E7FA8' if wave < 5 else '#2A749A'
            if wave == 0 and (x + y) % 5 < 3:
                c = '#6FB8D6'
            if rng.random() < 0.02:
                c = '#A8DCEB'
            row.append(c)
        rows.append(row)
    write_xpm(os.path.join(SPRITES, 'sea.xpm'), 'sea', rows)


def component(lists):
    pb = {'type': 'PersistentBackground', 'backgroundPatterns': 'background-patterns',
          'backgroundBlocks': ['Background/Tile0', 'Background/Tile1', 'Background/Tile2', 'Background/Tile3'],
          'anchor': 'Background/Anchor'}
    for role in ROLES:
        if role != 'nullSprite':
            pb[role] = lists[role]
    return pb


def write_templates(lists):
    def dump(name, obj):
        with open(os.path.join(TEMPLATES, name + '.json'), 'w') as f:
            f.write(json.dumps(obj, indent=1) + '\n')
    dump('Anchor', {'name': 'Anchor', 'scale': [2.25, 1.8125, 1],
                    'components': [{'type': 'ParallaxBackground', 'parallax': [1, 1]}]})
    # Layer 3 draws first and the higher slices last; the deepest tile keeps its own scale.
    for l, order in enumerate([1, 2, 3, 0]):
        dump('Tile%d' % l, {'name': 'Tile%d' % l, 'position': [0, 0, [0, -0.1, -0.2, 0.1][l]],
                            'scale': [0.44444445, 0.55172414, 1],
                            'components': [{'type': 'SpriteRenderer', 'enabled': False, 'sortingLayer': 'Background',
                                            'sortingOrder': order}]})
    dump('Water', {'name': 'Water', 'tag': 'Water', 'position': [0, 0, 20], 'components': [
        {'type': 'WaterRenderer', 'sprite': 'sea', 'sortingLayer': 'Water', 'size': [80, 60]},
        {'type': 'AnimatedWater'}]})


PREVIEW_Y = -150
PREVIEW_CENTRE = (26.5 * 2.25, PREVIEW_Y - 9.5 * 1.8125)


def component_text(lists, indent):
    """The PersistentBackground entry as compact JSON, one sprite list per line."""
    pb = component(lists)
    pad = ' ' * indent
    head = ', '.join('%s: %s' % (json.dumps(k), json.dumps(pb[k])) for k in ('type', 'backgroundPatterns', 'anchor'))
    lines = ['{ ' + head + ',', pad + '  "backgroundBlocks": ' + json.dumps(pb['backgroundBlocks']) + ',']
    roles = [r for r in ROLES if r != 'nullSprite']
    for i, role in enumerate(roles):
        lines.append(pad + '  %s: %s%s' % (json.dumps(role), json.dumps(pb[role]), ',' if i < len(roles) - 1 else ' }'))
    return '\n'.join(lines)


def update_controller(lists):
    """The sprite sets live on the game controller's object: its template gets them, in place, with
    the rest of the file left as it is."""
    path = os.path.join(ROOT, 'Content', 'Templates', 'Logic.json')
    if not os.path.exists(path):
        print('no Content/Templates/Logic.json yet: run this again once it exists')
        return
    text = open(path).read()
    start = text.find('{ "type": "PersistentBackground"')
    if start >= 0:
        depth, end = 0, start
        for end in range(start, len(text)):
            depth += {'{': 1, '}': -1}.get(text[end], 0)
            if depth == 0:
                break
        indent = start - text.rfind('\n', 0, start) - 1
        text = text[:start] + component_text(lists, indent) + text[end + 1:]
    else:
        # After the last component of the root object.
        marker = text.index('"components"')
        close = text.index('\n  ]', marker)
        text = text[:close] + ',\n    ' + component_text(lists, 4) + text[close:]
    json.loads(text)  # still a valid template
    with open(path, 'w') as f:
        f.write(text)


def write_preview(lists):
    scene = {'objects': [
        {'name': 'Main Camera', 'tag': 'MainCamera', 'position': [PREVIEW_CENTRE[0], PREVIEW_CENTRE[1], -10],
         'components': [{'type': 'Camera', 'orthographicSize': 35, 'backgroundColor': '#1B3B52'}]},
        {'name': 'Logic', 'tag': 'Logic', 'components': [{'type': 'Logic'}, component(lists)]},
        # Far below the ground grid, so that a generated background never overlaps the preview.
        {'name': 'Preview', 'position': [0, PREVIEW_Y, 0], 'scale': [2.25, 1.8125, 1],
         'components': [{'type': 'BackgroundHelper', 'bg': '/Logic'}]},
    ]}
    path = os.path.join(SCENES, 'background-preview.json')
    with open(path, 'w') as f:
        f.write(json.dumps(scene, indent=1) + '\n')
    scene_style(path)


def scene_style(path):
    """Scenes keep one JSON layout, which tools/json-format writes (a test checks it)."""
    builds = os.path.join(ROOT, 'build')
    tools = [os.path.join(builds, b, 'tools', 'json-format', 'json-format')
             for b in sorted(os.listdir(builds))] if os.path.isdir(builds) else []
    tool = next((t for t in tools if os.path.isfile(t)), None)
    if tool:
        subprocess.run([tool, path], check=True)
    else:
        print('build tools/json-format (cmake --build build/tests --target json-format) and run it on ' + path)


def main():
    os.makedirs(SPRITES, exist_ok=True)
    os.makedirs(TEMPLATES, exist_ok=True)
    rng = random.Random(20261223)
    lists = {}
    for world, draw in [('forest', forest_sprites), ('city', city_sprites), ('cliff', cliff_sprites), ('night', night_sprites)]:
        lists.update(write_sheet(world, draw(rng)))
    missing = [r for r in ROLES if r != 'nullSprite' and r not in lists]
    assert not missing, missing
    write_patterns()
    write_menu_pattern()
    write_water(rng)
    write_templates(lists)
    write_preview(lists)
    update_controller(lists)


if __name__ == '__main__':
    main()
