#!/usr/bin/env python3
"""Draws the menu's sprites (crew, buttons, switches, signs, blueprints, the trains' crewed looks)
as XPM sheets under Content/Sprites/Menu and writes the animation controllers that show them.

    python3 tools/menu-art/make_menu_art.py

Like the background, everything is drawn from code, so a change to a look is a change here and the
output is the same on every machine. 16 pixels are one world unit; light falls from the top-left as
on the background tiles; the interface colours are the control pads' (navy plate, white rim, gold)."""
import importlib.util
import json
import os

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
                   badge=GOLD, hair=None),
    # The mechanic: purple overalls, a shock of dark red hair.
    'purple': dict(coat='#8E5CC4', coatLight='#B487E0', coatDark='#5E3A8A', hat='#8A3B2E', hatLight='#B8563F',
                   badge=None, hair=True),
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

    def recoloured(self, table):
        out = Pix(self.w, self.h)
        out.px = [[table.get(c, c) for c in row] for row in self.px]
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
            'walk': {'frames': f[3:7], 'frameRate': 10},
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
    'R': ["aaaa.", "a...a", "a...a", "aaaa.", "a.a..", "a..a.", "a...a"],
}


def text(word, colour):
    g = Pix(6 * len(word) - 1, 7)
    for i, ch in enumerate(word):
        g.paste(glyph(FONT[ch], {'a': colour}), 6 * i, 0)
    return g


def start_sign(look):
    """A signal-green sign with the word on it, a step larger than the small plates."""
    L = dict(LOOKS[look])
    w, h = 38, 19
    face = {'idle': (GREEN, GREEN_DARK), 'hover': ('#7BE07A', GREEN), 'down': (GREEN_DARK, '#1F5A24'),
            'disabled': (GREY, GREY_DARK)}[look]
    c = plate(w, h, look)
    sink = 1 if look == 'down' else 0
    c.rect(3, 3 + sink, w - 3, h - 4 + sink, face[0])
    c.rect(3, h - 6 + sink, w - 3, h - 4 + sink, face[1])
    word = text('START', '#FFFFFF' if look != 'down' else '#DDE6DD')
    shadow = text('START', face[1] if look != 'down' else '#16401A')
    x0, y0 = (w - word.w) // 2, 5 + sink
    c.paste(shadow, x0 + 1, y0 + 1)
    c.paste(word, x0, y0)
    for x in (4, w - 5):  # two lamps that light up under the pointer
        c.put(x, 4 + sink, L['rim'] if look == 'idle' else GOLD_LIGHT)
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
        'idle': {'frames': [idle]},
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
    cut = write_sheet('menu_start', [start_sign(look) for look in looks[:3]])
    write_controller('Menu/start', button_controller(dict(zip(looks, cut)), False))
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


def write_preview():
    """A developer scene that lays every menu sprite over the ground of each world, at the game's
    scale, so that a look can be judged against all four: `bogie-drift --scene menu-art-preview`."""
    names = []  # (sprite, width in units) of every sprite and frame
    for f in sorted(os.listdir(SPRITES)):
        if not f.endswith('.xpm'):
            continue
        base = f[:-4]
        with open(os.path.join(SPRITES, f)) as x:
            w = int(next(l for l in x if l.startswith('"')).strip('"').split()[0])
        sheet = os.path.join(SPRITES, base + '.json')
        grid = json.load(open(sheet)).get('grid') if os.path.exists(sheet) else None
        if grid:
            names += [('%s_%d' % (base, i), grid[0] / 16) for i in range(w // grid[0])]
        else:
            names.append((base, w / 16))
    objects = [{'name': 'Main Camera', 'tag': 'MainCamera', 'position': [14.5, -9.5, -10],
                'components': [{'type': 'Camera', 'orthographicSize': 11, 'backgroundColor': '#808080'}]}]
    band = 3 * 1.8125
    for w, ground in enumerate(PREVIEW_GROUNDS):
        top = -w * band
        for col in range(14):
            for row in range(3):
                objects.append({'name': 'Ground', 'position': [col * 2.25, top - row * 1.8125, 0],
                                'components': [{'type': 'SpriteRenderer', 'sprite': 'bg-%s-0' % ground,
                                                'sortingLayer': 'Background'}]})
        x, y = 0.0, top + 0.2
        for sprite, width in names:
            if x + width > 28.5:
                x, y = 0.0, y - 1.25
            objects.append({'name': sprite, 'position': [x + width / 2, y, 0],
                            'components': [{'type': 'SpriteRenderer', 'sprite': sprite}]})
            x += width + 0.2
    path = os.path.join(ROOT, 'Content', 'Scenes', 'menu-art-preview.json')
    with open(path, 'w') as f:
        f.write(json.dumps({'objects': objects}, indent=1) + '\n')


def main():
    crew()
    buttons()
    write_preview()


if __name__ == '__main__':
    main()
