#!/usr/bin/env python3
"""Draws the menu's sprites (crew, buttons, switches, signs, blueprints, the trains' crewed looks)
as XPM sheets under Content/Sprites/Menu and writes the animation controllers that show them.

    python3 tools/menu-art/make_menu_art.py
    python3 tools/menu-art/make_menu_art.py --pattern-png OUT.png   (the menu pattern, to look at)

Like the background, everything is drawn from code, so a change to a look is a change here and the
output is the same on every machine. 16 pixels are one world unit; light falls from the top-left as
on the background tiles; the interface colours are the control pads' (navy plate, white rim, gold)."""
import importlib.util
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, '..', '..'))
SPRITES = os.path.join(ROOT, 'Content', 'Sprites', 'Menu')
TRAIN_SPRITES = os.path.join(ROOT, 'Content', 'Sprites', 'Train')
ANIMATIONS = os.path.join(ROOT, 'Content', 'Animations')
TEMPLATES = os.path.join(ROOT, 'Content', 'Templates', 'Menu')

# The XPM writer is the background tool's, so both write the same kind of file.
_spec = importlib.util.spec_from_file_location('make_background',
                                               os.path.join(ROOT, 'tools', 'background-art', 'make_background.py'))
_background = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_background)
write_xpm = _background.write_xpm
_spec = importlib.util.spec_from_file_location('xpm_png', os.path.join(ROOT, 'tools', 'sprite-preview', 'xpm_png.py'))
_xpm = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_xpm)

# ---- palette -------------------------------------------------------------------------------------

INK = '#10141F'        # outlines, as the pads'
RIM = '#E4E9F1'
PLATE = '#2C3652'
PLATE_LIGHT = '#3D4A70'
PLATE_DARK = '#1B2238'
STEEL = '#6A7898'
GOLD = '#FFD24A'
GOLD_DARK = '#C9971F'
GOLD_LIGHT = '#FFF0A8'
GREY = '#5A5F6B'
GREY_LIGHT = '#8C919C'
GREY_DARK = '#3A3E48'
RED = '#D8483B'
RED_DARK = '#8E2B22'
GREEN = '#5BC25A'
GREEN_DARK = '#2F7D34'
SKIN = '#E2B48C'
SKIN_DARK = '#B98A64'
TRAIN_INK = '#1C1C22'  # the trains' outline

CREW = {
    # A rail worker in a yellow coat and a navy cap with a gold badge.
    'yellow': dict(coat='#F2C230', coatLight='#FFE27A', coatDark='#B88A1C', hat='#2C3652', hatLight='#4A5A86',
                   badge=GOLD),
    # The mechanic: purple overalls, a shock of dark red hair.
    'purple': dict(coat='#8E5CC4', coatLight='#B487E0', coatDark='#5E3A8A', hat='#8A3B2E', hatLight='#B8563F',
                   badge=None),
}


class Pix:
    """A sprite's pixels, x from the left, y from the top; None is transparent."""

    def __init__(self, w, h, fill=None):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def get(self, x, y):
        return self.px[y][x] if 0 <= x < self.w and 0 <= y < self.h else None

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.px[y][x] = c

    def ellipse(self, cx, cy, rx, ry, c):
        for y in range(self.h):
            for x in range(self.w):
                if ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1.0:
                    self.px[y][x] = c

    def shade(self, inside, light, mid, dark):
        """Colours the pixels where inside(x, y) holds: lit on the top-left edge, dark on the
        bottom-right one, as light falls on the background."""
        for y in range(self.h):
            for x in range(self.w):
                if not inside(x, y):
                    continue
                if not inside(x + 1, y + 1) or not inside(x + 1, y) or not inside(x, y + 1):
                    self.px[y][x] = dark
                elif not inside(x - 1, y - 1) or not inside(x - 1, y) or not inside(x, y - 1):
                    self.px[y][x] = light
                else:
                    self.px[y][x] = mid

    def outline(self, c):
        """A one-pixel ring of `c` around everything drawn, so the shape reads on any ground."""
        ring = [(x, y) for y in range(self.h) for x in range(self.w) if self.px[y][x] is None and any(
            self.get(x + dx, y + dy) not in (None, c) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))]
        for x, y in ring:
            self.px[y][x] = c

    def paste(self, other, x0, y0):
        for y in range(other.h):
            for x in range(other.w):
                if other.px[y][x] is not None:
                    self.put(x0 + x, y0 + y, other.px[y][x])

    def shifted(self, dx, dy):
        out = Pix(self.w, self.h)
        out.paste(self, dx, dy)
        return out

    def mirrored(self):
        out = Pix(self.w, self.h)
        out.px = [list(reversed(row)) for row in self.px]
        return out


def glyph(rows, colours):
    """A small picture written as rows of letters; '.' is transparent."""
    g = Pix(len(rows[0]), len(rows))
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch != '.':
                g.px[y][x] = colours[ch]
    return g


# ---- crew ----------------------------------------------------------------------------------------
# Seen from above, facing +x (the walk turns the figure towards its goal): the shoulders run across
# the sprite, the head sits on them with the cap's peak or the nose forward, feet and hands swing
# along x when walking.

CREW_SIZE = 14


def crew_figure(who, step=0, look=0):
    """One frame: step -1..1 puts the right foot forward (+1) or back; look -1/1 turns the head."""
    p = CREW[who]
    c = Pix(CREW_SIZE, CREW_SIZE)
    cx, cy = 6.0, 7.0
    # Feet first: the coat covers them when standing.
    for side, fy in ((-1, cy - 2.0), (1, cy + 2.0)):
        c.ellipse(cx + 0.3 + 3.2 * step * side, fy, 1.5, 1.0, '#3B3B44')
    # Arms swing against the feet, a hand at each arm's end.
    for side, ay in ((-1, cy - 4.3), (1, cy + 4.3)):
        hx = cx + 0.2 - 2.2 * step * side
        c.ellipse((cx + hx) / 2, ay, 1.3 + abs(step) * 0.7, 1.2, p['coatDark'])
        c.ellipse(hx + 0.1, ay + side * 0.3, 0.9, 0.9, SKIN)
    # The coat: square across the shoulders, lit from the top-left.
    c.shade(lambda x, y: ((x + 0.5 - cx) / 2.9) ** 2 + ((y + 0.5 - cy) / 4.7) ** 4 <= 1.0,
            p['coatLight'], p['coat'], p['coatDark'])
    # The head on the shoulders, ringed so that it stands out: the face forward, cap or hair over it.
    hx, hy = cx + 0.8, cy
    c.ellipse(hx, hy, 2.8, 2.8, TRAIN_INK)
    c.ellipse(hx + 0.6, hy + 0.9 * look, 2.1, 2.1, SKIN)
    c.shade(lambda x, y: ((x + 0.5 - hx + 0.5) / 2.1) ** 2 + ((y + 0.5 - hy) / 2.2) ** 2 <= 1.0,
            p['hatLight'], p['hat'], p['hat'])
    nose = (int(hx + 2.3), int(hy + 1.5 * look))
    if p['badge']:  # the cap's peak reaches over the face, the badge above it
        for y in range(int(hy) - 1, int(hy) + 2):
            c.put(int(hx + 1.6), y, PLATE_DARK)
        c.put(int(hx + 0.6), int(hy), p['badge'])
    else:  # a tuft on the crown
        c.put(int(hx - 1.0), int(hy - 1.0), p['hatLight'])
        c.put(int(hx), int(hy - 1.5), p['hatLight'])
    c.put(nose[0], nose[1], SKIN_DARK)
    c.outline(TRAIN_INK)
    return c


def crew_sheet(who):
    """Frames 0-2 idle (straight, looking up, looking down), 3-6 the walk."""
    frames = [crew_figure(who), crew_figure(who, look=-1), crew_figure(who, look=1)]
    frames += [crew_figure(who, step=s) for s in (1, 0, -1, 0)]
    return frames


def crew_controller(who):
    name = 'menu_crew_' + who
    f = ['%s_%d' % (name, i) for i in range(7)]
    return {
        'parameters': {'walk': {'type': 'bool'}},
        'start': 'idle',
        'states': {
            # Standing by, now and then glancing along the rails.
            'idle': {'frames': [f[0]] * 5 + [f[1], f[1], f[0], f[0], f[0], f[2], f[2]], 'frameRate': 4},
            'walk': {'frames': f[3:7], 'frameRate': 12},
        },
        'transitions': [
            {'from': 'idle', 'to': 'walk', 'when': [['walk', True]]},
            {'from': 'walk', 'to': 'idle', 'when': [['walk', False]]},
        ],
    }


# ---- plates: every button is one -----------------------------------------------------------------

LOOKS = {
    # rim, plate, plate's lower lip, icon colours by letter
    'idle': dict(rim=RIM, plate=PLATE, lip=PLATE_DARK, icon={'a': GOLD, 'b': GOLD_DARK, 'w': RIM, 's': STEEL,
                                                             'r': RED, 'g': GREEN, 'k': INK}),
    'hover': dict(rim=GOLD_LIGHT, plate=PLATE_LIGHT, lip=PLATE, icon={'a': GOLD_LIGHT, 'b': GOLD, 'w': '#FFFFFF',
                                                                      's': '#8A98B8', 'r': '#F06A5C', 'g': '#7BE07A',
                                                                      'k': INK}),
    'down': dict(rim=GOLD, plate=PLATE_DARK, lip=PLATE_DARK, icon={'a': GOLD_DARK, 'b': '#8E6A14', 'w': '#B8C0CE',
                                                                   's': '#4E5A78', 'r': RED_DARK, 'g': GREEN_DARK,
                                                                   'k': INK}),
    'disabled': dict(rim=GREY_LIGHT, plate=GREY, lip=GREY_DARK, icon={'a': GREY_LIGHT, 'b': GREY_DARK,
                                                                      'w': GREY_LIGHT, 's': GREY_DARK,
                                                                      'r': GREY_LIGHT, 'g': GREY_LIGHT, 'k': GREY_DARK}),
}


def plate(w, h, look, icon=None):
    """A rounded plate with a lip at its foot; pressed, the face sinks onto the lip."""
    L = LOOKS[look]
    c = Pix(w, h)
    sink = 1 if look == 'down' else 0

    def rounded(x0, y0, x1, y1, col):
        c.rect(x0 + 1, y0, x1 - 1, y1, col)
        c.rect(x0, y0 + 1, x1, y1 - 1, col)

    rounded(0, 1, w, h, INK)                    # the outline, one row lower: the lip's shadow
    rounded(0, 0, w, h - 1, INK)
    rounded(1, 2, w - 1, h - 1, L['lip'])       # the lip
    rounded(1, 1 + sink, w - 1, h - 2 + sink, L['rim'])
    rounded(2, 2 + sink, w - 2, h - 3 + sink, L['plate'])
    if icon:
        g = glyph(icon, L['icon'])
        c.paste(g, (w - g.w) // 2, (h - 1 - g.h) // 2 + sink)
    return c


ARROW_UP = [
    "...a...",
    "..aaa..",
    ".aaaaa.",
    "aaaaaaa",
    "..aab..",
    "..aab..",
    "..bbb..",
]
ARROW_DOWN = [
    "..aaa..",
    "..aab..",
    "..aab..",
    "aaaaaab",
    ".aaaab.",
    "..aab..",
    "...b...",
]
ARROW_LEFT = [
    "...a.....",
    "..aa.....",
    ".aaaaaaab",
    "aaaaaaaab",
    ".aaaaaaab",
    "..ab.....",
    "...b.....",
]
NOTE = [
    "...aaaaaa",
    "...abbbba",
    "...a....a",
    "...a....a",
    "...a....a",
    ".aaa..aaa",
    "aaaa.aaaa",
    "aaab.aaab",
    ".bb...bb.",
]
SPEAKER = [
    "....a....",
    "...aa..a.",
    "..aaa...a",
    "aaaaa.a.a",
    "aaaaa.a.a",
    "aaaaa.a.a",
    "bbaaa...a",
    "...ba..a.",
    "....b....",
]
PAD = [  # the run's control pad, small
    "..sssss..",
    ".s..a..s.",
    ".s.aaa.s.",
    ".saaaaas.",
    ".s.....s.",
    ".sbbbbbs.",
    ".s.bbb.s.",
    ".s..b..s.",
    "..sssss..",
]
CLOCK = [  # a stopwatch: the best times
    "...sss...",
    "..wwwww..",
    ".wwwkwww.",
    "wwwwkwwww",
    "wwwwkkkww",
    "wwwwwwwww",
    ".wwwwwww.",
    "..wwwww..",
]
SCROLL = [  # the credits roll
    ".wwwwwww.",
    "bwssssswb",
    "bwwwwwwwb",
    "bwsssswwb",
    "bwwwwwwwb",
    "bwssssswb",
    "bwwwwwwwb",
    ".bbbbbbb.",
]
TROPHY = [
    "aaaaaaaaa",
    "a.aaaaa.b",
    "a.aaaab.b",
    ".aaaaab..",
    "..aaab...",
    "...ab....",
    "...ab....",
    "..aaabb..",
    ".bbbbbbb.",
]
GLOBE = [  # the game's page on the web
    "..wwwww..",
    ".wsswssw.",
    "wssswsssw",
    "wwwwwwwww",
    "wssswsssw",
    "wwwwwwwww",
    "wssswsssw",
    ".wsswssw.",
    "..wwwww..",
]
CROSS = [
    "r....r",
    "rr..rr",
    ".rrrr.",
    "..rr..",
    ".rrrr.",
    "rr..rr",
]
RESET = [
    "..aaaa..a",
    ".aabbaa.a",
    "aa....aaa",
    "a....aaaa",
    "a........",
    "a.......a",
    "aa.....aa",
    ".aa...aa.",
    "..aaaaa..",
]
ICONS = {'music': NOTE, 'sound': SPEAKER, 'gui': PAD, 'record': CLOCK,
         'credits': SCROLL, 'achievements': TROPHY, 'store': GLOBE, 'back': ARROW_LEFT, 'reset': RESET}


def with_lamp(c, on, look):
    """The switch's lamp in the top-right corner: green when on, red when off, dark when disabled."""
    col = GREY_LIGHT if look == 'disabled' else GREEN if on else RED
    sink = 1 if look == 'down' else 0
    c.rect(c.w - 4, 2 + sink, c.w - 2, 3 + sink, col)
    return c


def strike(c, sink):
    """A red bar across an icon that is off."""
    for i in range(9):
        c.put(3 + i, 11 - i + sink, RED)
        c.put(4 + i, 11 - i + sink, RED_DARK)
    return c


# ---- start sign ----------------------------------------------------------------------------------

FONT = {  # 5 x 7 capitals for the signs
    'S': [".aaaa", "a....", "a....", ".aaa.", "....a", "....a", "aaaa."],
    'T': ["aaaaa", "..a..", "..a..", "..a..", "..a..", "..a..", "..a.."],
    'A': [".aaa.", "a...a", "a...a", "aaaaa", "a...a", "a...a", "a...a"],
    'I': ["a", "a", "a", "a", "a", "a", "a"],
    'R': ["aaaa.", "a...a", "a...a", "aaaa.", "a.a..", "a..a.", "a...a"],
}


def text(word, colour):
    letters = [glyph(FONT[ch], {'a': colour}) for ch in word]
    g = Pix(sum(l.w + 1 for l in letters) - 1, 7)
    x = 0
    for l in letters:
        g.paste(l, x, 0)
        x += l.w + 1
    return g


def start_sign(look, glow=False):
    """A signal-green sign with the word on it, a step larger than the small plates; while it
    waits its word glows now and then, to be pressed."""
    w, h = 38, 19
    face = {'idle': (GREEN, GREEN_DARK), 'hover': ('#7BE07A', GREEN), 'down': (GREEN_DARK, '#1F5A24'),
            'disabled': (GREY, GREY_DARK)}[look]
    c = plate(w, h, look)
    sink = 1 if look == 'down' else 0
    c.rect(3, 3 + sink, w - 3, h - 4 + sink, face[0])
    c.rect(3, h - 6 + sink, w - 3, h - 4 + sink, face[1])
    word = text('START', GOLD_LIGHT if glow else '#FFFFFF' if look != 'down' else '#DDE6DD')
    shadow = text('START', face[1] if look != 'down' else '#16401A')
    x0, y0 = (w - word.w) // 2, 5 + sink
    c.paste(shadow, x0 + 1, y0 + 1)
    c.paste(word, x0, y0)
    return c


# ---- signs ---------------------------------------------------------------------------------------

LOCK = glyph([
    "...kkkkk...",
    "..ksssssk..",
    ".ksk...ksk.",
    ".ksk...ksk.",
    "kkkkkkkkkkk",
    "klaaaaaaabk",
    "kaaaakaaabk",
    "kaaakkkaabk",
    "kaaaakaaabk",
    "kaaaakaaabk",
    "kbbbbbbbbbk",
    "kkkkkkkkkkk",
], {'k': INK, 's': '#B8C0CE', 'a': GOLD, 'b': GOLD_DARK, 'l': GOLD_LIGHT})


def star(look):
    col = {'idle': (GOLD_LIGHT, GOLD, GOLD_DARK), 'hover': ('#FFFFFF', GOLD_LIGHT, GOLD),
           'down': (GOLD, GOLD_DARK, '#8E6A14')}[look]
    s = glyph([
        "......a......",
        ".....aaa.....",
        ".....aab.....",
        "....aaabb....",
        "aaaaaaabbbbbb",
        ".aaaaaabbbbb.",
        "..aaaaabbbb..",
        "...aaaabbb...",
        "...aaabbbb...",
        "..aaab.bbbb..",
        "..aab...bbb..",
        ".ab.......bb.",
    ], {'a': col[1], 'b': col[2]})
    s.put(5, 3, col[0]); s.put(4, 4, col[0]); s.put(5, 4, col[0])
    c = Pix(15, 15)
    c.paste(s, 1, 2 if look == 'down' else 1)
    c.outline(INK)
    if look == 'hover':  # a glint
        for x, y in ((13, 1), (12, 0), (14, 0), (13, 2)):
            c.put(x, y, '#FFFFFF')
    return c


# ---- trains --------------------------------------------------------------------------------------
# The menu's trains are the run's bodies and bogies; the crew is drawn aboard for the look they
# have once the figures have walked to them.

RUN_TRAINS = {'cart': 'train_handcart', 'steam': 'train_locomotive', 'drifter': 'train_drifter'}
BOGIE_X = 32  # the bogies stand 2 units either side of the body's centre, as in the run


def hex_of(rgb):
    return None if rgb is None else '#%02X%02X%02X' % rgb


def read_sprite(folder, name):
    img = _xpm.read_xpm(os.path.join(folder, name + '.xpm'))
    c = Pix(len(img[0]), len(img))
    c.px = [[hex_of(p) for p in row] for row in img]
    return c


def crop(c, x0, y0, w, h):
    out = Pix(w, h)
    for y in range(h):
        for x in range(w):
            out.px[y][x] = c.get(x0 + x, y0 + y)
    return out


def crewed(kind):
    """Overlays over the body, drawn above the bogies as the run's riders are: the crew aboard,
    and for the drifter the roof hatch they board through, open while the train waits."""
    body = read_sprite(TRAIN_SPRITES, RUN_TRAINS[kind])
    crew = Pix(body.w, body.h)
    looks = {'crew': crew}
    if kind == 'cart':  # they stand at the ends of the pump's lever, facing each other
        crew.paste(crew_figure('yellow'), 5, 2)
        crew.paste(crew_figure('purple').mirrored(), body.w - 5 - CREW_SIZE, 2)
    elif kind == 'steam':  # driver and fireman in the open cab at the back
        crew.paste(crop(crew_figure('yellow'), 4, 4, 6, 6), 5, 3)
        crew.paste(crop(crew_figure('purple'), 4, 4, 6, 6), 5, 9)
    else:  # two heads in a hatch in the roof, clear of the front bogie
        x0, x1, y0, y1 = 42, 54, 4, 12
        hatch = Pix(body.w, body.h)
        hatch.rect(x0 - 1, y0 - 1, x1 + 1, y1 + 1, TRAIN_INK)
        hatch.rect(x0, y0, x1, y1, '#3A3E48')
        hatch.rect(x0, y0, x1, y0 + 1, '#23262E')             # the opening's far edge in shadow
        hatch.rect(x0 - 1, y1 + 1, x1 + 1, y1 + 2, '#B8C0CE')  # the lid folded down on the roof
        looks['hatch'] = hatch
        crew.paste(crop(crew_figure('purple'), 4, 4, 6, 6), x0, y0 + 1)
        crew.paste(crop(crew_figure('yellow'), 4, 4, 6, 6), x0 + 6, y0 + 1)
    return looks


BOARDING = 0.5  # seconds from the first figure's arrival until the crew shows aboard


def train_controller(kind, overlays):
    """The train's look: as in the run, parked with its crew away, or with the crew aboard. The
    overlays are the body's children, shown and hidden by the states. The first figure to arrive
    clears "empty"; the crew shows aboard a moment later, by when the second has arrived too, so
    that no figure walks up to a train it is already seen in."""
    def shown(*names):
        return {o.capitalize(): o in names for o in overlays}
    body = RUN_TRAINS[kind]
    states = {'run': {'active': shown()}, 'parked': {'active': shown('hatch')},
              # The body's own sprite as frames, only to time the wait.
              'boarding': {'frames': [body, body], 'frameRate': 2 / BOARDING, 'loop': False,
                           'active': shown('hatch')},
              'crew': {'active': shown('hatch', 'crew')}}
    return {
        'parameters': {'empty': {'type': 'bool'}, 'menu': {'type': 'bool'}},
        'start': 'run',
        'states': states,
        'transitions': [
            {'from': 'parked', 'to': 'boarding', 'when': [['empty', False]]},
            {'from': 'boarding', 'to': 'crew', 'afterEnd': True, 'when': [['empty', False]]},
            {'from': 'run', 'to': 'crew', 'when': [['menu', True], ['empty', False]]},
            {'from': 'any', 'to': 'parked', 'when': [['menu', True], ['empty', True]]},
            {'from': 'any', 'to': 'run', 'when': [['menu', False]]},
        ],
    }


OVERLAY_ORDER = {'hatch': 3, 'crew': 4}  # the crew stands in the hatch


def train_template(kind, overlays):
    """A menu train: the run's body and bogies, with the overlays its controller shows."""
    def renderer(sprite, order):
        return {'type': 'SpriteRenderer', 'sprite': sprite, 'sortingLayer': 'Train', 'sortingOrder': order}
    children = [{'name': 'FrontBogie', 'position': [2, 0, -0.1], 'components': [renderer('train_bogie_1', 2)]},
                {'name': 'BackBogie', 'position': [-2, 0, -0.1], 'components': [renderer('train_bogie_1', 2)]}]
    children += [{'name': look.capitalize(), 'active': False, 'position': [0, 0, -0.2],
                  'components': [renderer(sprite, OVERLAY_ORDER[look])]} for look, sprite in overlays.items()]
    return {'name': kind, 'components': [renderer(RUN_TRAINS[kind], 1), {'type': 'Animator', 'controller': 'Train/' + kind}],
            'children': children}


BLUEPRINT_W, BLUEPRINT_H = 96, 56
PAPER, PAPER_GRID, LINE, LINE_DIM = '#1E4F8F', '#2A5FA3', '#F2F6FF', '#8FB4E6'


def luma(colour):
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    return 0.3 * r + 0.59 * g + 0.11 * b


def blueprint(kind, number):
    """A drawing of the train from above: white lines where its colours change, a dimension line
    from buffer to buffer and a title block with the train's number."""
    c = Pix(BLUEPRINT_W, BLUEPRINT_H, PAPER)
    for y in range(BLUEPRINT_H):
        for x in range(BLUEPRINT_W):
            if x % 8 == 0 or y % 8 == 0:
                c.put(x, y, PAPER_GRID)
    c.rect(0, 0, BLUEPRINT_W, 1, INK); c.rect(0, BLUEPRINT_H - 1, BLUEPRINT_W, BLUEPRINT_H, INK)
    c.rect(0, 0, 1, BLUEPRINT_H, INK); c.rect(BLUEPRINT_W - 1, 0, BLUEPRINT_W, BLUEPRINT_H, INK)
    for x in range(2, BLUEPRINT_W - 2):
        c.put(x, 2, LINE_DIM); c.put(x, BLUEPRINT_H - 3, LINE_DIM)
    for y in range(2, BLUEPRINT_H - 2):
        c.put(2, y, LINE_DIM); c.put(BLUEPRINT_W - 3, y, LINE_DIM)
    s = read_sprite(TRAIN_SPRITES, RUN_TRAINS[kind])
    x0, y0 = (BLUEPRINT_W - s.w) // 2, 10
    # The bogies below the body, in hidden (dashed) lines, as a drawing shows what is under a cover.
    for bx in (x0 + s.w // 2 - BOGIE_X - 7, x0 + s.w // 2 + BOGIE_X - 7):
        by = y0 + (s.h - 12) // 2
        for i in range(14):
            if i % 3 != 2:
                c.put(bx + i, by - 1, LINE_DIM); c.put(bx + i, by + 12, LINE_DIM)
        for i in range(12):
            if i % 3 != 2:
                c.put(bx - 1, by + i, LINE_DIM); c.put(bx + 14, by + i, LINE_DIM)
    # The body's outline, and its inner edges where its colours change strongly.
    for y in range(s.h):
        for x in range(s.w):
            here = s.px[y][x]
            if here is None:
                continue
            around = [s.get(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))]
            if any(a is None for a in around):
                c.put(x0 + x, y0 + y, LINE)
            elif any(abs(luma(a) - luma(here)) > 45 for a in around[:1] + around[2:3]):
                c.put(x0 + x, y0 + y, LINE_DIM)
    # The length, from end to end, with the bogie centres marked.
    filled = [x for x in range(s.w) if any(s.px[y][x] for y in range(s.h))]
    left, right = x0 + filled[0], x0 + filled[-1]
    dy = y0 + s.h + 4
    for x in range(left, right + 1):
        c.put(x, dy, LINE_DIM)
    for x in (left, right):
        c.rect(x, dy - 2, x + 1, dy + 3, LINE)
    c.put(left + 1, dy - 1, LINE); c.put(left + 1, dy + 1, LINE)
    c.put(right - 1, dy - 1, LINE); c.put(right - 1, dy + 1, LINE)
    for x in (x0 + s.w // 2 - BOGIE_X, x0 + s.w // 2 + BOGIE_X):
        for y in range(y0 + s.h, dy, 2):
            c.put(x, y, LINE_DIM)
    # The title block in the bottom-right corner: a few lines of lettering and the number.
    bx0, by0, bx1, by1 = BLUEPRINT_W - 34, BLUEPRINT_H - 17, BLUEPRINT_W - 4, BLUEPRINT_H - 4
    for x in range(bx0, bx1):
        c.put(x, by0, LINE); c.put(x, by1 - 1, LINE)
    for y in range(by0, by1):
        c.put(bx0, y, LINE); c.put(bx1 - 1, y, LINE); c.put(bx0 + 12, y, LINE)
    c.paste(text('I' * number, LINE), bx0 + 2 + (10 - (2 * number - 1)) // 2, by0 + 3)
    for i, y in enumerate((by0 + 3, by0 + 6, by0 + 9)):
        for x in range(bx0 + 15, bx1 - 3 - 4 * (i % 2)):
            if (x * 7 + y) % 5 != 0:
                c.put(x, y, LINE_DIM)
    # A pin at the top-left corner holds the sheet.
    c.rect(4, 4, 7, 7, RED)
    c.put(4, 4, '#F08070')
    return c


def train_mark():
    """Gold brackets at the corners of the selected train's place; the train shows between them."""
    w, h = 88, 26
    c = Pix(w, h)
    arm = 7
    for (cx, cy, sx, sy) in ((1, 1, 1, 1), (w - 2, 1, -1, 1), (1, h - 2, 1, -1), (w - 2, h - 2, -1, -1)):
        for i in range(arm):
            for t in range(2):
                c.put(cx + sx * i, cy + sy * t, GOLD)
                c.put(cx + sx * t, cy + sy * i, GOLD)
        c.put(cx, cy, GOLD_LIGHT)
    c.outline(INK)
    return c


STACK_X = 3.5         # where the menu stands the stack
WORLD_RAIL_Y = -0.16  # the height of the world's rail at rest, where the selected train stands
STACK_GLIDE = 0.3     # seconds the stack takes to slide to the next train


def stack_controller():
    """Slides the stack so that the selected train stands on the world's rail and marks it; a
    leaderboard star under the stack (`StarN`) shows only beside the selected train, the one
    whose star takes presses."""
    states = {}
    for t in range(3):
        shown = {'Mark%d' % m: m == t for m in range(3)}
        shown.update({'Star%d' % m: m == t for m in range(3)})
        states['train%d' % t] = {'active': shown, 'position': [STACK_X, round(WORLD_RAIL_Y - STACK_STEP * t, 3)],
                                 'glide': STACK_GLIDE}
    return {'parameters': {'train': {'type': 'int', 'default': 0}}, 'start': 'train0', 'states': states,
            'transitions': [{'from': 'any', 'to': 'train%d' % t, 'when': [['train', '==', t]]} for t in range(3)]}


STACK_NAMES = ['cart', 'steam', 'high_speed']  # the names the start control looks the trains up by
STACK_STEP = 2                                 # units between the trains of the stack
SIDING_OFFSET = -3.8                           # a siding's left end (its buffer stop) from its train


def stack_template():
    """The train stack as the menu stands it: the three trains first (the train selector takes its
    first three children as trains 0-2), each on a siding that stays when its train rolls off,
    and the selection marks the stack's controller shows."""
    def renderer(sprite, layer, order):
        return {'type': 'SpriteRenderer', 'sprite': sprite, 'sortingLayer': layer, 'sortingOrder': order}
    trains = [{'name': name, 'template': 'Menu/' + kind.capitalize(), 'position': [0, STACK_STEP * t, 0]}
              for t, (name, kind) in enumerate(zip(STACK_NAMES, RUN_TRAINS))]
    sidings = [{'name': 'Siding%d' % t, 'position': [SIDING_OFFSET, STACK_STEP * t, 0],
                'components': [renderer('menu_siding', 'Default', 0)]} for t in range(3)]
    marks = [{'name': 'Mark%d' % t, 'active': t == 0, 'position': [0, STACK_STEP * t, -0.3],
              'components': [renderer('menu_train_mark', 'Train', 5)]} for t in range(3)]
    return {'name': 'Trains', 'components': [{'type': 'Animator', 'controller': 'Menu/train-stack'}],
            'children': trains + sidings + marks}


def siding():
    """A short track for a train to stand on, closed by a buffer stop at its left end."""
    track = read_sprite(os.path.join(ROOT, 'Content', 'Sprites', 'Rails'), 'rail_track')
    stop = read_sprite(os.path.join(ROOT, 'Content', 'Sprites', 'Rails'), 'hazard_buffer')
    reps = 6
    c = Pix(track.w * reps + 3, max(track.h, stop.h))
    for i in range(reps):
        c.paste(track, 3 + i * track.w, (c.h - track.h) // 2)
    c.paste(stop, 0, (c.h - stop.h) // 2)
    return c


def panel():
    """The explanation panel: navy with a white rim and a gold line inside it; the text is the
    scene's."""
    w, h = 128, 72
    c = Pix(w, h)
    c.rect(1, 0, w - 1, h, INK); c.rect(0, 1, w, h - 1, INK)
    c.rect(2, 1, w - 2, h - 1, RIM); c.rect(1, 2, w - 1, h - 2, RIM)
    c.rect(3, 3, w - 3, h - 3, PLATE)
    c.rect(3, h - 5, w - 3, h - 3, PLATE_DARK)
    for x in range(5, w - 5):
        c.put(x, 5, GOLD_DARK); c.put(x, h - 7, GOLD_DARK)
    for y in range(5, h - 6):
        c.put(5, y, GOLD_DARK); c.put(w - 6, y, GOLD_DARK)
    return c


WOOD, WOOD_LIGHT, WOOD_DARK, WOOD_GRAIN = '#9A6B3F', '#B07F4E', '#5A3B20', '#7A5230'  # the handcart's planks


def workbench():
    """The crew's workshop table seen from above: planks, with room on the left for the blueprint
    (laid on it by the scene) and the tools on the right."""
    w, h = 124, 70
    c = Pix(w, h)
    c.rect(2, 3, w, h, '#2B2B30')                  # its shadow on the ground
    c.rect(0, 0, w - 2, h - 3, TRAIN_INK)
    c.rect(1, 1, w - 3, h - 4, WOOD)
    for y in range(1, h - 4):
        if y % 9 == 0:                             # the joints between planks
            c.rect(1, y, w - 3, y + 1, WOOD_DARK)
        elif y % 9 == 1:
            c.rect(1, y, w - 3, y + 1, WOOD_LIGHT)
    for i in range(40):                            # grain, the same every time
        x, y = (i * 37) % (w - 12) + 4, (i * 23) % (h - 8) + 2
        if y % 9 > 1:
            c.rect(x, y, x + 3 + i % 4, y + 1, WOOD_GRAIN)
    tools = 101  # left edge of the tool strip
    # A spanner.
    c.rect(tools + 6, 6, tools + 8, 24, '#8A8E9C'); c.rect(tools + 4, 4, tools + 10, 8, '#8A8E9C')
    c.rect(tools + 6, 4, tools + 8, 6, WOOD); c.rect(tools + 8, 7, tools + 9, 24, '#D8DCE6')
    # A hammer.
    c.rect(tools + 6, 30, tools + 9, 48, '#6B4A2B'); c.rect(tools + 3, 28, tools + 12, 33, '#5A5F6B')
    c.rect(tools + 3, 28, tools + 12, 29, '#8C919C')
    # An oil can.
    c.ellipse(tools + 8, 58, 4.5, 4.5, RED_DARK); c.ellipse(tools + 7.5, 57.5, 3.5, 3.5, RED)
    c.rect(tools + 8, 51, tools + 9, 55, '#8A8E9C'); c.put(tools + 6, 56, '#F08070')
    return c


def trains():
    for kind in RUN_TRAINS:
        looks = crewed(kind)
        overlays = {look: write_sheet('menu_%s_%s' % (kind, look), [pic])[0] for look, pic in sorted(looks.items())}
        write_controller('Train/' + kind, train_controller(kind, overlays))
        write_template(kind.capitalize(), train_template(kind, overlays))
    names = write_sheet('menu_blueprint', [blueprint(kind, n) for n, kind in enumerate(RUN_TRAINS, 1)])
    write_controller('Menu/blueprint', {
        'parameters': {'train': {'type': 'int', 'default': 0}}, 'start': 'train0',
        'states': {'train%d' % t: {'frames': [names[t]]} for t in range(3)},
        'transitions': [{'from': 'any', 'to': 'train%d' % t, 'when': [['train', '==', t]]} for t in range(3)]})
    write_sheet('menu_train_mark', [train_mark()])
    write_controller('Menu/train-stack', stack_controller())
    write_template('TrainStack', stack_template())
    write_sheet('menu_siding', [siding()], pivot=[0, 0.5])
    write_sheet('menu_panel', [panel()])
    write_sheet('menu_workbench', [workbench()])


# ---- files ---------------------------------------------------------------------------------------

def write_sheet(name, frames, pivot=None):
    """Frames of one size side by side, cut by a grid into NAME_0, NAME_1, ..."""
    w, h = frames[0].w, frames[0].h
    rows = [[None] * (w * len(frames)) for _ in range(h)]
    for i, f in enumerate(frames):
        assert (f.w, f.h) == (w, h), name
        for y in range(h):
            rows[y][i * w:(i + 1) * w] = f.px[y]
    os.makedirs(SPRITES, exist_ok=True)
    write_xpm(os.path.join(SPRITES, name + '.xpm'), name, rows)
    sheet = {'grid': [w, h]} if len(frames) > 1 else {}
    if pivot:
        sheet['pivot'] = pivot
    path = os.path.join(SPRITES, name + '.json')
    if sheet:
        with open(path, 'w') as f:
            f.write(json.dumps(sheet) + '\n')
    elif os.path.exists(path):
        os.remove(path)
    return ['%s_%d' % (name, i) for i in range(len(frames))] if len(frames) > 1 else [name]


def write_template(name, template):
    os.makedirs(TEMPLATES, exist_ok=True)
    path = os.path.join(TEMPLATES, name + '.json')
    with open(path, 'w') as f:
        f.write(json.dumps(template) + '\n')
    _background.scene_style(path)


def write_controller(name, controller):
    path = os.path.join(ANIMATIONS, name + '.json')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        f.write(json.dumps(controller, indent=1) + '\n')


def button_controller(frames, enabled):
    """A button's looks: idle, hover, a press that plays once and returns by itself; with
    `enabled`, a disabled look, and a press on it shows a short refusal and is used up."""
    idle, hover, down = frames['idle'], frames['hover'], frames['down']
    states = {
        'idle': {'frames': idle, 'frameRate': 1.5} if isinstance(idle, list) else {'frames': [idle]},
        'hover': {'frames': [hover]},
        'pressed': {'frames': [down] * 3, 'frameRate': 12, 'loop': False},
    }
    params = {'hover': {'type': 'bool'}, 'down': {'type': 'trigger'}}
    t = []
    if enabled:
        params['enabled'] = {'type': 'bool', 'default': True}
        states['disabled'] = {'frames': [frames['disabled']]}
        states['refused'] = {'frames': frames['refused'], 'frameRate': 16, 'loop': False}
        t += [
            # A press shows even when it disables the button (the last world or train reached).
            {'from': 'idle', 'to': 'pressed', 'when': [['down']]},
            {'from': 'hover', 'to': 'pressed', 'when': [['down']]},
            {'from': 'idle', 'to': 'disabled', 'when': [['enabled', False]]},
            {'from': 'hover', 'to': 'disabled', 'when': [['enabled', False]]},
            {'from': 'pressed', 'to': 'disabled', 'afterEnd': True, 'when': [['enabled', False]]},
            {'from': 'disabled', 'to': 'refused', 'when': [['down']]},
            {'from': 'refused', 'to': 'disabled', 'afterEnd': True, 'when': [['enabled', False]]},
            {'from': 'refused', 'to': 'idle', 'afterEnd': True, 'when': [['enabled', True]]},
            {'from': 'disabled', 'to': 'idle', 'when': [['enabled', True]]},
        ]
    else:
        t += [{'from': 'idle', 'to': 'pressed', 'when': [['down']]},
              {'from': 'hover', 'to': 'pressed', 'when': [['down']]}]
    t += [
        {'from': 'pressed', 'to': 'hover', 'afterEnd': True, 'when': [['hover', True]]},
        {'from': 'pressed', 'to': 'idle', 'afterEnd': True, 'when': [['hover', False]]},
        {'from': 'idle', 'to': 'hover', 'when': [['hover', True]]},
        {'from': 'hover', 'to': 'idle', 'when': [['hover', False]]},
    ]
    return {'parameters': params, 'start': 'idle', 'states': states, 'transitions': t}


def switch_controller(frames):
    """A preference switch: on and off, each with hover and press, and a disabled look (the control
    pads are held on until the second train is reached) that still shows which way it stands."""
    states, t = {}, []
    for s in ('on', 'off'):
        states[s] = {'frames': [frames[s]['idle']]}
        states[s + '-hover'] = {'frames': [frames[s]['hover']]}
        states[s + '-pressed'] = {'frames': [frames[s]['down']] * 3, 'frameRate': 12, 'loop': False}
        states[s + '-disabled'] = {'frames': [frames[s]['disabled']]}
    for s in ('on', 'off'):
        want = s == 'on'
        other = 'off' if want else 'on'
        t += [
            {'from': s, 'to': s + '-pressed', 'when': [['down']]},
            {'from': s + '-hover', 'to': s + '-pressed', 'when': [['down']]},
            {'from': s + '-disabled', 'to': s + '-pressed', 'when': [['down']]},
            # The press plays on the look it began on; then the switch shows its new way.
            {'from': s + '-pressed', 'to': other + '-disabled', 'afterEnd': True,
             'when': [['state', not want], ['enabled', False]]},
            {'from': s + '-pressed', 'to': s + '-disabled', 'afterEnd': True,
             'when': [['state', want], ['enabled', False]]},
            {'from': s + '-pressed', 'to': other + '-hover', 'afterEnd': True, 'when': [['state', not want], ['hover', True]]},
            {'from': s + '-pressed', 'to': other, 'afterEnd': True, 'when': [['state', not want]]},
            {'from': s + '-pressed', 'to': s + '-hover', 'afterEnd': True, 'when': [['hover', True]]},
            {'from': s + '-pressed', 'to': s, 'afterEnd': True, 'when': [['hover', False]]},
        ]
        for look in ('', '-hover', '-disabled'):
            src = s + look
            t += [{'from': src, 'to': other + look, 'when': [['state', not want]]}]
        t += [
            {'from': s, 'to': s + '-disabled', 'when': [['enabled', False]]},
            {'from': s + '-hover', 'to': s + '-disabled', 'when': [['enabled', False]]},
            {'from': s + '-disabled', 'to': s, 'when': [['enabled', True]]},
            {'from': s, 'to': s + '-hover', 'when': [['hover', True]]},
            {'from': s + '-hover', 'to': s, 'when': [['hover', False]]},
        ]
    return {'parameters': {'state': {'type': 'bool', 'default': True}, 'enabled': {'type': 'bool', 'default': True},
                           'hover': {'type': 'bool'}, 'down': {'type': 'trigger'}},
            'start': 'on', 'states': states, 'transitions': t}


def buttons():
    looks = ('idle', 'hover', 'down', 'disabled')
    for direction, icon in (('up', ARROW_UP), ('down', ARROW_DOWN)):
        frames = [plate(16, 16, look, icon) for look in looks]
        refused = [frames[3].shifted(1, 0), frames[3].shifted(-1, 0), frames[3].shifted(1, 0), frames[3]]
        names = write_sheet('menu_step_' + direction, frames + refused[:3])
        cut = dict(zip(looks, names))
        cut['refused'] = names[4:7] + [names[3]]
        write_controller('Menu/step-' + direction, button_controller(cut, True))
    for which in ('music', 'sound', 'gui', 'record'):
        frames, names = [], {}
        for s in ('on', 'off'):
            for look in looks:
                c = plate(16, 16, look, ICONS[which])
                sink = 1 if look == 'down' else 0
                if s == 'off':
                    strike(c, sink)
                frames.append(with_lamp(c, s == 'on', look))
        cut = write_sheet('menu_switch_' + which, frames)
        for i, s in enumerate(('on', 'off')):
            names[s] = dict(zip(looks, cut[4 * i:4 * i + 4]))
        write_controller('Menu/switch-' + which, switch_controller(names))
    for which in ('credits', 'achievements', 'store', 'back', 'reset'):
        cut = write_sheet('menu_button_' + which, [plate(16, 16, look, ICONS[which]) for look in looks[:3]])
        write_controller('Menu/button-' + which, button_controller(dict(zip(looks, cut)), False))
    cut = write_sheet('menu_button_close', [plate(13, 13, look, CROSS) for look in looks[:3]])
    write_controller('Menu/button-close', button_controller(dict(zip(looks, cut)), False))
    cut = write_sheet('menu_start', [start_sign('idle'), start_sign('idle', glow=True),
                                     start_sign('hover'), start_sign('down')])
    write_controller('Menu/start', button_controller({'idle': cut[:2], 'hover': cut[2], 'down': cut[3]}, False))
    cut = write_sheet('menu_star', [star(look) for look in looks[:3]])
    write_controller('Menu/star', button_controller(dict(zip(looks, cut)), False))
    lock = Pix(13, 13)
    lock.paste(LOCK, 1, 0)
    write_sheet('menu_lock', [lock])


def crew():
    for who in CREW:
        write_sheet('menu_crew_' + who, crew_sheet(who))
        write_controller('Menu/crew-' + who, crew_controller(who))


PREVIEW_GROUNDS = ['grass0', 'floor', 'lightRiftFloor', 'nightFloor']


def sprite_names():
    """(name, width, height in units) of every menu sprite and frame."""
    names = []
    for f in sorted(os.listdir(SPRITES)):
        if not f.endswith('.xpm'):
            continue
        base = f[:-4]
        with open(os.path.join(SPRITES, f)) as x:
            w, h = (int(v) for v in next(l for l in x if l.startswith('"')).strip('"').split()[:2])
        sheet = os.path.join(SPRITES, base + '.json')
        grid = json.load(open(sheet)).get('grid') if os.path.exists(sheet) else None
        if grid:
            names += [('%s_%d' % (base, i), grid[0] / 16, grid[1] / 16) for i in range(w // grid[0])]
        else:
            names.append((base, w / 16, h / 16))
    return names


def write_preview():
    """A developer scene that lays every menu sprite over the ground of each world, at the game's
    scale, so that a look can be judged against all four: `bogie-drift --scene menu-art-preview`.
    Each band also stands the three trains on their sidings, crewed, as the menu shows them."""
    def sprite(name, x, y, layer='Default', order=0):
        return {'name': name, 'position': [x, y, 0],
                'components': [{'type': 'SpriteRenderer', 'sprite': name, 'sortingLayer': layer, 'sortingOrder': order}]}
    objects = [{'name': 'Main Camera', 'tag': 'MainCamera', 'position': [17.5, -13.5, -10],
                'components': [{'type': 'Camera', 'orthographicSize': 14.5, 'backgroundColor': '#808080'}]}]
    band = 4 * 1.8125
    small = [n for n in sprite_names() if n[2] <= 1.25]
    for w, ground in enumerate(PREVIEW_GROUNDS):
        top = -w * band
        for col in range(16):
            for row in range(4):
                objects.append(sprite('bg-%s-0' % ground, col * 2.25, top - row * 1.8125, 'Background'))
        for t, kind in enumerate(RUN_TRAINS):
            y = top - 0.4 - t * 2.0
            objects.append(sprite('menu_siding', 0.2, y, 'Default'))
            objects.append(sprite(RUN_TRAINS[kind], 4.0, y, 'Train', 1))
            for bx in (2.0, 6.0):
                objects.append(sprite('train_bogie_1', bx, y, 'Train', 2))
            for look in crewed(kind):  # the parked look on odd bands, with the crew aboard on even ones
                if look != 'crew' or w % 2 == 0:
                    objects.append(sprite('menu_%s_%s' % (kind, look), 4.0, y, 'Train', OVERLAY_ORDER[look]))
        objects.append(sprite('menu_train_mark', 4.0, top - 0.4 - (w % 3) * 2.0, 'Train', 4))
        x, y = 8.5, top + 0.1
        for name, width, height in small:
            if x + width > 35:
                x, y = 8.5, y - 1.3
            objects.append(sprite(name, x + width / 2, y))
            x += width + 0.2
    for i, (name, width, height) in enumerate(n for n in sprite_names() if n[2] > 1.25):
        objects.append(sprite(name, 38 + (i // 4) * 8.5, -1.5 - (i % 4) * 5.2))
    path = os.path.join(ROOT, 'Content', 'Scenes', 'menu-art-preview.json')
    with open(path, 'w') as f:
        f.write(json.dumps({'objects': objects}, indent=1) + '\n')
    _background.scene_style(path)


def pattern_picture(out):
    """Writes the menu pattern as the menu lays it (every layer of every tile, deepest first, with
    row 0 once more below it), as a PNG to look at, without starting the game."""
    bg = os.path.join(ROOT, 'Content', 'Sprites', 'Background')
    cuts = {}
    for world in ('forest', 'city', 'cliff', 'night'):
        sheet = read_sprite(bg, world)
        for d in json.load(open(os.path.join(bg, world + '.json')))['sprites']:
            x, y, w, h = d['rect']
            cuts[d['name']] = crop(sheet, x, y, w, h)
    logic = json.load(open(os.path.join(ROOT, 'Content', 'Templates', 'Logic.json')))
    sets = next(c for c in logic['components'] if c['type'] == 'PersistentBackground')
    roles = [sets.get(r, []) for r in _background.ROLES]
    pattern = read_sprite(bg, 'menu-pattern')
    tw, th = _background.W, _background.H
    rows = pattern.h + 1
    c = Pix(pattern.w * tw, rows * th, '#808080')
    for layer in (3, 0, 1, 2):
        for k in range(-1, pattern.h):
            for col in range(pattern.w):
                role = int(pattern.px[pattern.h - 1 - max(k, 0)][col][1:3], 16)
                names = roles[role] if role < len(roles) else []
                if layer < len(names) and names[layer]:
                    tile = cuts[names[layer]]
                    cx, cy = col * tw + tw // 2, (rows - 1 - (k + 1)) * th + th // 2
                    c.paste(tile, cx - tile.w // 2, cy - tile.h // 2)
    for k in range(3, pattern.h, 8):  # where the menu lays each world's rail
        y = (rows - 1 - (k + 1)) * th + th // 2
        for x in range(c.w):
            c.put(x, y - 3, '#D8DCE6'); c.put(x, y + 3, '#D8DCE6')
    _xpm.write_png(out, [[_background.hexrgb(p) for p in row] for row in c.px])


def main():
    if len(sys.argv) == 3 and sys.argv[1] == '--pattern-png':
        pattern_picture(sys.argv[2])
        return
    crew()
    buttons()
    trains()
    write_preview()


if __name__ == '__main__':
    main()
