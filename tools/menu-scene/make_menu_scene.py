#!/usr/bin/env python3
"""Writes Content/Scenes/menu.json, the menu scene, from the layout below.

Run it after changing the layout and commit what it writes. World units: the view's left edge is
x 0, the rail of the selected world runs at y -0.16, the camera pans right up to x 15.17 where
the crew's workshop stands. Controls that belong to the screen rather than to the scene are
pinned to the safe area (SafeAreaPin), so they stay put while the menu pans and on every screen.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
RAIL_Y = -0.16            # world 0's rail; the selected train stands on it
STACK_X = 3.5             # centre of the trains
TRAIN_SPACING = 2         # the trains one above another, as the stack template stands them
TRAINS = ["cart", "steam", "high_speed"]
EDGE = "#1B2238"          # the edge around the keys' captions: the menu's darkest blue
TRAIN_STEP_X = 0.75       # the train's step buttons, far enough from the view's left edge for their focus frame
PIN_SHARE = 0.1           # a pinned button's size, as a share of the safe area's shorter side
STORE_PAGE = "https://bogie-drift.example.org/"


def sprite(name, layer="Foreground", order=0, **extra):
    c = {"type": "SpriteRenderer", "sprite": name, "sortingLayer": layer, "sortingOrder": order}
    c.update(extra)
    return c


def box(w, h):
    return {"type": "BoxCollider2D", "size": [w, h]}


def anim(controller):
    return {"type": "Animator", "controller": controller}


def pin(ax, ay, ox, oy, share=PIN_SHARE):
    return {"type": "SafeAreaPin", "anchor": [ax, ay], "offset": [ox, oy], "shortSideShare": share}


def label(text, x, y, size=0.32, color="#FFFFFF", anchor=4, order=20, key=False):
    def mesh(colour, order):
        c = [{"type": "TextMesh", "text": text, "characterSize": size, "color": colour, "anchor": anchor,
              "sortingLayer": "Foreground", "sortingOrder": order}]
        # A caption naming a key shows only to a player at the keyboard: never on a phone or to a pad.
        return c + [{"type": "DeviceText", "keys": text}] if key else c
    o = {"name": "Label", "position": [x, y, -0.1], "components": mesh(color, order)}
    # A key's caption stands on the ground of every world, the pale pavements and sand too: a dark
    # edge around it keeps it readable there.
    if key:
        d = size * 0.07
        o["children"] = [{"name": "Edge", "position": [dx * d, dy * d, 0.05], "components": mesh(EDGE, order - 1)}
                         for dx, dy in ((1, -1), (-1, -1), (1, 1), (-1, 1))]
    return o


def pinned_label(text, ax, ay, ox, oy, size=0.3, anchor=4):
    # A caption of its own beside a pinned control (offsets in world units); the view keeps text
    # a margin away from its sides, so captions stand inwards of the controls at the edges.
    o = label(text, 0, 0, size, anchor=anchor, key=True)
    o["name"] = "Caption " + text
    o["position"] = [0, 0, -1.1]
    o["components"].append(pin(ax, ay, ox, oy, 0))
    return o


# Every control is a stop of the keyboard and pad focus; Return (or a pad's A) presses it as a click does.
FOCUS = {"type": "Focusable"}


def click(blocker=None):
    # The game's button sound, on the buttons that have no sound of their own; silent while the
    # button's blocker (the open store panel) leaves its presses ignored.
    return {"type": "ButtonSound", "blocker": blocker} if blocker else {"type": "ButtonSound"}


def button(name, controller, sprite_name, comps, at, z=-1, children=(), animated=True):
    o = {"name": name, "position": [at[0], at[1], z],
         "components": [sprite(sprite_name, order=10), box(1, 1), anim(controller)] + ([{"type": "ButtonAnimator"}] if animated else []) + comps + [FOCUS]}
    if children:
        o["children"] = list(children)
    return o


def scene():
    objs = [{"name": "Utility", "components": [{"type": "OneTimeInstantiate", "toInstantiate": ["Logic"]}]},
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#1B2238"},
                            {"type": "AudioSource", "output": "sounds"},
                            {"type": "CameraMenu", "others": ["/Yellow", "/Purple"], "minWidth": 9.4}]}]

    # The worlds, one above another, with the rail of each.
    rail = {"name": "Rail", "position": [0, RAIL_Y, 0],
            "children": [{"name": "Track%d" % i, "position": [-1.125 + 1.125 * i, 0, 0],
                          "components": [sprite("rail_track", layer="Background", order=5)]} for i in range(26)]}
    objs.append({"name": "Worlds", "tag": "Respawn",
                 "components": [{"type": "MenuBackground", "patternTexture": "menu-pattern", "rail": "Rail",
                                 "upWorld": "/WorldUp", "downWorld": "/WorldDown", "upLock": "/WorldUp/Lock",
                                 "menuRails": "/Trains", "changeSound": "world-change",
                                 "rowsBelow": 3, "rowsAbove": 3}],
                 "children": [rail]})
    objs.append({"name": "WorldDrag", "position": [17.5, 0, 5],
                 "components": [box(20, 30), {"type": "DragToChangeWorld", "menu": "/Worlds"}]})
    lock = {"name": "Lock", "position": [0, 0, -0.2], "scale": [0.8, 0.8, 1], "components": [sprite("menu_lock", order=12)]}
    objs.append(button("WorldUp", "Menu/step-up", "menu_step_up_0",
                       [{"type": "ClickChangeWorld", "menu": "/Worlds", "down": True, "blocker": "/StorePanel"}, pin(1, 0.5, -0.75, 1.5)],
                       (0, 0), children=[lock]))
    objs.append(pinned_label("Up", 1, 0.5, -1.5, 1.7, anchor=5))
    objs.append(button("WorldDown", "Menu/step-down", "menu_step_down_0",
                       [{"type": "ClickChangeWorld", "menu": "/Worlds", "down": False, "blocker": "/StorePanel"}, pin(1, 0.5, -0.75, -1.5)],
                       (0, 0)))
    objs.append(pinned_label("Down", 1, 0.5, -1.5, -1.7, anchor=5))

    # The trains on their sidings, the selected one slid onto the rail.
    stars = [{"name": "Star%d" % i, "position": [2.95, TRAIN_SPACING * i + 0.05, -1],
              "components": [sprite("menu_star_0", order=10), box(1, 1), anim("Menu/star"), {"type": "ButtonAnimator"},
                             {"type": "LeaderBoardStar", "rails": "/Trains", "which": i}, click(), FOCUS]} for i in range(3)]
    objs.append({"name": "Trains", "template": "Menu/TrainStack", "position": [STACK_X, RAIL_Y, 0],
                 "components": [{"type": "MenuRails", "blueprints": "/Workshop/Blueprint", "changeSound": "train-change",
                                 "upRails": "/TrainUp", "downRails": "/TrainDown", "upLock": "/TrainLock", "menuBackground": "/Worlds",
                                 "leaderboardsColliders": ["/Trains/Star%d" % i for i in range(3)]}],
                 "children": stars})
    objs.append({"name": "TrainDrag", "position": [STACK_X - 0.3, 0, 5], "components": [box(6.6, 30), {"type": "DragToChangeTrain", "menu": "/Trains"}]})
    objs.append(button("TrainUp", "Menu/step-up", "menu_step_up_0",
                       [{"type": "ClickChangeTrain", "menu": "/Trains", "down": True, "blocker": "/StorePanel"}], (TRAIN_STEP_X, RAIL_Y + 1.05),
                       children=[label("W", 0.75, 0, 0.3, anchor=3, key=True)]))
    objs.append(button("TrainDown", "Menu/step-down", "menu_step_down_0",
                       [{"type": "ClickChangeTrain", "menu": "/Trains", "down": False, "blocker": "/StorePanel"}], (TRAIN_STEP_X, RAIL_Y - 1.05),
                       children=[label("S", 0.75, 0, 0.3, anchor=3, key=True)]))
    objs.append({"name": "TrainLock", "position": [STACK_X, RAIL_Y + TRAIN_SPACING, -1.5], "components": [sprite("menu_lock", order=12)]})

    # The crew, the start sign on the track ahead of the train, and the workshop.
    points = {"YellowIdle": (6.45, -1.25), "PurpleIdle": (6.95, -1.95),
              "YellowTrain": (STACK_X + 0.9, RAIL_Y), "PurpleTrain": (STACK_X - 0.9, RAIL_Y),
              "YellowWork": (19.9, -0.75), "PurpleWork": (21.3, -0.75)}
    objs.append({"name": "Points", "children": [{"name": n, "position": [x, y, -0.5]} for n, (x, y) in points.items()]})
    for who in ("Yellow", "Purple"):
        x, y = points[who + "Idle"]
        objs.append({"name": who, "tag": "Player", "position": [x, y, -0.5],
                     "components": [sprite("menu_crew_%s_0" % who.lower(), layer="Train", order=6), anim("Menu/crew-%s" % who.lower()),
                                    {"type": "MoveToPoint", "idlePoint": "/Points/%sIdle" % who, "workingPoint": "/Points/%sWork" % who,
                                     "trainPoint": "/Points/%sTrain" % who, "trains": "/Trains",
                                     "trainAnims": ["/Trains/%s" % t for t in TRAINS]}]})
    objs.append({"name": "Start", "position": [7.95, RAIL_Y + 0.05, -1],
                 "components": [sprite("menu_start_0", order=10), box(2.4, 1.2), anim("Menu/start"), {"type": "ButtonAnimator"},
                                {"type": "ClickToStart", "worlds": "/Worlds", "trains": "/Trains", "blocker": "/StorePanel"}, click("/StorePanel"),
                                # The focus starts here, and Up and Down still pick the world while it stays.
                                {"type": "Focusable", "first": True, "passUpDown": True}],
                 # The caption keeps clear of the focus frame, which stands out around the sign.
                 "children": [label("Return", 0, -1.0, 0.3, key=True)]})
    objs.append({"name": "Workshop", "position": [20.9, -2.75, 0.4], "scale": [0.75, 0.75, 1],
                 "components": [sprite("menu_workbench", layer="Default", order=1)],
                 "children": [{"name": "Blueprint", "position": [-0.45, 0, -0.1],
                               "components": [sprite("menu_blueprint_0", layer="Default", order=2), anim("Menu/blueprint")]}]})

    # Screen controls: back and the developer's reset at the top-left, the page, credits and
    # achievements at the top-right, the switches at the bottom-right.
    objs.append(button("Back", "Menu/button-back", "menu_button_back_0", [{"type": "BackButton"}, click(), pin(0, 1, 0.67, -0.67)], (0, 0)))
    objs.append(pinned_label("Esc", 0, 1, 1.65, -0.67))
    reset = button("Reset", "Menu/button-reset", "menu_button_reset_0",
                   [{"type": "DebugRestartAchievements"}, {"type": "DevelopmentOnly"}, click(), pin(0, 1, 0.67, -2.05)], (0, 0))
    objs.append(reset)
    top = [("Achievements", "achievements", {"type": "ClickToSocial", "blocker": "/StorePanel"}),
           ("Credits", "credits", {"type": "ClickToCredits", "blocker": "/StorePanel"}),
           ("Store", "store", {"type": "ClickToSteam", "steamExplanation": "/StorePanel", "storePage": STORE_PAGE})]
    for i, (name, look, comp) in enumerate(top):
        objs.append(button(name, "Menu/button-" + look, "menu_button_%s_0" % look, [comp, click(comp.get("blocker")), pin(1, 1, -0.67 - 1.2 * i, -0.67)], (0, 0)))
    switches = [("music", 0), ("sound", 1), ("gui_on", 2), ("record", 3)]
    for i, (name, which) in enumerate(switches):
        look = {"gui_on": "gui"}.get(name, name)
        # The controller finds the pads switch's look on the first child of "gui_on".
        objs.append({"name": name, "position": [0, 0, -1], "components": [pin(1, 0, -0.67 - 1.2 * (3 - i), 0.67)],
                     "children": [{"name": "Switch", "components": [
                         sprite("menu_switch_%s_0" % look, order=10), box(1, 1), anim("Menu/switch-" + look), {"type": "ButtonAnimator"},
                         {"type": "PreferenceSwitch", "preference": which, "changeSound": "toggle", "blocker": "/StorePanel"}, FOCUS]}]})

    # The explanation of the store page, over everything while open. It keeps the focus to its
    # close button and the page button that opens the page; Escape closes it.
    objs.append({"name": "StorePanel", "position": [0, 0, -5],
                 "components": [sprite("menu_panel", order=30), box(8, 4.5), pin(0.5, 0.5, 0, 0, 0),
                                {"type": "FocusGroup", "back": "Close", "also": ["/Store"]}],
                 "children": [
                     label("The game's page", 0, 1.45, 0.5, "#F2C14E", order=40),
                     label("Bogie Drift's own web page, with news of the game\nand its latest version. Press the page button\nagain to open it in your browser.", 0, 0.0, 0.26, order=40),
                     {"name": "Close", "position": [3.55, 1.8, -0.5],
                      "components": [sprite("menu_button_close_0", order=32), box(1, 1), anim("Menu/button-close"), {"type": "ButtonAnimator"},
                                     {"type": "ClickToSteam", "steamExplanation": "/StorePanel", "justClose": True}, click(),
                                     {"type": "Focusable", "first": True}]}
                 ]})

    # The best times, on a dark band at the bottom left of the switches. The names get the taller part so that
    # on a narrow phone each can take two lines at one size instead of shrinking to one line.
    def record(name, title, x0, x1):
        return {"name": name, "components": [{"type": "RectTransform", "anchorMin": [x0, 0], "anchorMax": [x1, 1], "sizeDelta": [0, 0]}],
                "children": [{"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0, 0.4], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                                              {"type": "Text", "text": title, "fontSize": 26, "alignment": 4, "color": "#FFFFFF"}]},
                             {"name": "Time", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.4], "sizeDelta": [0, 0]},
                                                             {"type": "Text", "fontSize": 38, "alignment": 4, "color": "#F2C14E"}]}]}
    objs.append({"name": "Menu", "components": [{"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}],
                 "children": [{"name": "Safe Area",
                               "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                              {"type": "PanelResizeSafeArea", "canvas": "..", "safeAreaTransform": "."}],
                               "children": [{"name": "Records",
                                             "components": [{"type": "RectTransform", "anchorMin": [0.01, 0], "anchorMax": [0.5, 0],
                                                             "pivot": [0.5, 0], "anchoredPosition": [0, 10], "sizeDelta": [0, 100]},
                                                            {"type": "Image", "color": [0.04, 0.05, 0.09, 0.55]},
                                                            {"type": "RecordDisplay", "records": ["Cart/Time", "Steam/Time", "HighSpeed/Time"]}],
                                             "children": [record("Cart", "Double Handcart", 0, 0.333), record("Steam", "Steam Locomotive", 0.333, 0.667),
                                                          record("HighSpeed", "High-Speed Drifter", 0.667, 1)]},
                                            # The controls panel's button, at the top between the back button and the row of the others,
                                            # narrow enough that on a tall phone the store button's focus frame stays off it.
                                            {"name": "Controls",
                                             "components": [{"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                                                             "pivot": [0.5, 1], "anchoredPosition": [0, -28], "sizeDelta": [210, 72]},
                                                            {"type": "Image", "color": [0.04, 0.05, 0.09, 0.7]},
                                                            {"type": "HitArea"}, FOCUS, click(), {"type": "ControlsPanel"}],
                                             "children": [{"name": "Label",
                                                           "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                                                          {"type": "Text", "text": "CONTROLS", "fontSize": 30, "alignment": 4,
                                                                           "color": "#FFFFFF"}]}]}]}]})
    return {"objects": objs}


if __name__ == "__main__":
    with open(os.path.join(ROOT, "Content", "Scenes", "menu.json"), "w") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")
