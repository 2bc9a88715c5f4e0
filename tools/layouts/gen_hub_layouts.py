# Writes the layouts of the hub's bars and popups (res/layouts/top_bar, top_bar_2,
# section_button, get_new_system, stage_friend_dobber): python3 gen_hub_layouts.py res/layouts
import json, sys
out = sys.argv[1]
def n(name, type="Node", children=(), **kw):
    d = {"name": name, "type": type}
    d.update(kw)
    if children: d["children"] = list(children)
    return d
def txt(name, text, size, color="#ffffff", pos=(0, 0), **kw):
    return n(name, "Text", text=text, font_size=size, color=color, position=list(pos), **kw)
def img(name, image, color, size, pos, children=(), **kw):
    return n(name, "Image", children, image=image, color=color, size=list(size), position=list(pos), **kw)
def btn(name, image, color, size, pos, children=(), **kw):
    return n(name, "Button", children, image=image, color=color, size=list(size), position=list(pos), **kw)
def save(file, children, timeline):
    root = n("node", "Node", children, size=[1080, 1920], anchor=[0.5, 0.5], percent_position=[0.5, 0.5], percent_size=[1, 1])
    json.dump({"size": [1080, 1920], "fps": 60, "root": n("root", "Node", [root]), "timeline": timeline},
              open(f"{out}/{file}.json", "w"), ensure_ascii=False, indent=1)
def track(node, prop, *frames):
    return {"node": node, "property": prop, "frames": [{"frame": f, "value": v} for f, v in frames]}

# ---- the top bars: a band at the top of the screen, one pill a currency ----
BAND_Y, BAND_OUT = 1850, 2060
def plus(x):
    return btn("button_buy", "images/common/button_add.png", "#66bb6a", (64, 64), (x, 50), [txt("text_add", "+", 48, "#ffffff", (32, 34))])
def currency(group, picture, color, x):
    return btn(group, "images/main/num_bg.png", "#7b3f5e", (300, 92), (x, 50), [
        img("image_" + group, picture, color, (96, 96), (40, 50), z=1),
        txt("text_" + group, "0", 44, "#ffffff", (150, 48), z=1),
        plus(276),
    ])
energy = btn("energy", "images/main/num_bg.png", "#7b3f5e", (330, 92), (185, 50), [
    img("image_power", "images/main/power.png", "#ff5252", (96, 96), (40, 50), z=1),
    img("image_light", "images/main/power_light.png", "#fff59d", (130, 130), (40, 50), opacity=0),
    txt("text_energy", "0", 44, "#ffffff", (150, 62), z=1),
    img("image_infinity", "images/main/infinity.png", "#ffffff", (70, 40), (150, 62), z=1, visible=False),
    txt(" text_time", "00:00", 28, "#ffe082", (150, 22), z=1),
    plus(306),
])
band = lambda groups: n("image_dia", "Node", groups, size=[1080, 130], anchor=[0.5, 0.5], position=[540, BAND_Y])
save("top_bar", [band([energy, currency("gold", "images/main/gold.png", "#ffca28", 535),
                       currency("jewel", "images/main/jewel.png", "#4fc3f7", 875)])],
     {"animations": [{"name": "top_bar_in", "start": 0, "end": 8}, {"name": "energy_light", "start": 10, "end": 70}],
      "events": [],
      "tracks": [track("image_dia", "position", (0, [540, BAND_OUT]), (8, [540, BAND_Y])),
                 track("image_light", "opacity", (8, 0), (10, 0), (40, 200), (70, 0)),
                 track("image_light", "scale", (8, [1, 1]), (10, [0.8, 0.8]), (40, [1.2, 1.2]), (70, [0.8, 0.8]))]})
save("top_bar_2", [band([currency("gold", "images/main/gold.png", "#ffca28", 535),
                         currency("jewel", "images/main/jewel.png", "#4fc3f7", 875)])],
     {"animations": [{"name": "dia_in", "start": 0, "end": 8}], "events": [],
      "tracks": [track("image_dia", "position", (0, [540, BAND_OUT]), (8, [540, BAND_Y]))]})

# ---- the bottom bar: feature buttons down both sides, the row of four and the fold-out pack ----
def mark(size=140):
    return img("image_mark", "images/common/red_point.png", "#e53935", (52, 52), (size - 14, size - 14), [txt("text_1", "0", 30, "#ffffff", (26, 27))], z=3, visible=False)
def feature(name, label, color, pos, extra=(), size=140):
    return btn(name, "images/section/" + name + ".png", color, (size, size), pos,
               [txt("text_label", label, 30, "#ffffff", (size / 2, 22), z=2), *extra, mark(size)])
def pack_item(name, button, label, image, color):
    return n(name, "Node", [btn(button, image, color, (130, 130), (95, 85), [txt("text_label", label, 28, "#ffffff", (65, 18), z=2)])],
             size=[189, 170], anchor=[0.5, 0.5])
BAR_OUT = -360
left = [
    feature("button_star_box", "星星宝箱", "#ffb300", (100, 1590), [
        n("progress", "LoadingBar", image="images/section/star_progress.png", color="#fdd835", percent=0, size=[130, 22], position=[70, -14]),
        txt("progress_num", "0/10", 26, "#6d3b47", (70, -14), z=1)]),
    feature("button_luckyroller", "幸运转盘", "#ab47bc", (100, 1400)),
    feature("button_mission", "作业本", "#26a69a", (100, 1210)),
]
right = [
    feature("button_weekgame", "每周挑战", "#5c6bc0", (965, 1590)),
    feature("button_springsale", "", "#ef5350", (965, 1400), [
        img("image_springsale", "images/section/springsale_icon.png", "#ffcdd2", (90, 70), (70, 84), z=1),
        txt("text_springsale", "限时特惠", 28, "#ffffff", (70, 22), z=2),
        txt("text_time", "02小时00分钟00秒", 24, "#c62828", (40, -16), z=2)]),
    feature("button_invite", "邀请有礼", "#ff7043", (965, 1210)),
]
row = n("node", "Node", [
    feature("button_role", "角色", "#ec407a", (110, 110), [img("image_role", "images/role/role_101.png", "#f8bbd0", (100, 100), (80, 84), z=1)], size=160),
    feature("button_friend", "好友", "#42a5f5", (290, 110), size=160),
    feature("button_mail", "邮件", "#66bb6a", (470, 110), size=160),
    feature("button_shop", "商店", "#ffa726", (650, 110), size=160),
], size=[1080, 220], anchor=[0, 0], position=[0, 0])
pack = n("panel_pack", "Node", [
    n("image_dia", "Image", [
        n("listview_1", "ListView", [
            pack_item("button_back", "button_back_0", "返回", "images/section/button_back.png", "#8d6e63"),
            n("panel_1", "Node", [btn("button", "images/section/pack_item.png", "#7e57c2", (130, 130), (95, 85), [
                img("image_icon", "images/section/pack_icon.png", "#b39ddb", (110, 110), (65, 65)),
                img("image_mask", "images/section/pack_item_mask.png", "#000000", (130, 40), (65, 18), opacity=60),
                txt("text", "", 28, "#ffffff", (65, 18)),
                mark(130)])], size=[189, 170], anchor=[0.5, 0.5]),
            pack_item("button_setting", "button_setting_0", "设置", "images/section/button_setting.png", "#78909c"),
        ], direction="vertical", size=[189, 850], position=[94.5, 80 - 380], anchor=[0.5, 0], inner_size=[189, 850]),
    ], image="images/section/pack_frame.png", color="#fff3e0", size=[189, 910], anchor=[0.5, 0], position=[90, 100]),
    btn("button_open", "images/section/button_open.png", "#ff80ab", (150, 150), (90, 90), [txt("text_open", "更多", 40, "#ffffff", (75, 75))], z=2),
], size=[180, 180], anchor=[0.5, 0.5], position=[980, 110])
json.dump({"size": [1080, 1920], "fps": 60,
           "root": n("root", "Node", [*left, *right, row, pack]),
           "timeline": {"animations": [{"name": "button_in", "start": 0, "end": 32},
                                       {"name": "pack_open", "start": 40, "end": 52},
                                       {"name": "pack_packup", "start": 60, "end": 72}],
                        "events": [],
                        "tracks": [track(b["name"], "position", (0, [b["position"][0] + (-300 if b["position"][0] < 540 else 300), b["position"][1]]), (32, b["position"]))
                                   for b in left + right] +
                                  [track("node", "position", (0, [0, BAR_OUT]), (32, [0, 0])),
                                   track("panel_pack", "position", (0, [980, 110 + BAR_OUT]), (32, [980, 110])),
                                   track("image_dia", "visible", (0, 0), (32, 0), (40, 1), (60, 1), (72, 0)),
                                   track("image_dia", "scale", (32, [1, 0.1]), (40, [1, 0.1]), (52, [1, 1]), (60, [1, 1]), (72, [1, 0.1]))]}},
          open(f"{out}/section_button.json", "w"), ensure_ascii=False, indent=1)
