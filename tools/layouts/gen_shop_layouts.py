# Writes the layouts of the shop and the offers (res/layouts/shop, buy_item, shop_energy,
# limit_gift, springsale, luckygift): python3 gen_shop_layouts.py res/layouts
import json, sys
out = sys.argv[1]
def n(name, type="Node", children=(), **kw):
    d = {"name": name, "type": type}
    d.update(kw)
    if children: d["children"] = list(children)
    return d
def full(children=()):
    return n("node", "Node", children, size=[1080,1920], anchor=[0.5,0.5], percent_position=[0.5,0.5], percent_size=[1,1])
def black():
    return n("image_black", "Panel", background="#000000", opacity=150, size=[1080,1920], anchor=[0.5,0.5],
             percent_position=[0.5,0.5], percent_size=[1,1])
def txt(name, text, size, color="#ffffff", pos=(0,0), **kw):
    return n(name, "Text", text=text, font_size=size, color=color, position=list(pos), **kw)
def img(name, image, color, size, pos, children=(), **kw):
    return n(name, "Image", children, image=image, color=color, size=list(size), position=list(pos), **kw)
def btn(name, image, color, size, pos, children=(), **kw):
    return n(name, "Button", children, image=image, color=color, size=list(size), position=list(pos), **kw)
def close(pos):
    return btn("button_close", "images/common/close_round.png", "#ec407a", (96, 96), pos,
               [txt("text_x", "×", 72, "#ffffff", (48, 50), z=1)], z=5)
def dialog_timeline(stem, target="image_dia", extra_animations=(), extra_tracks=()):
    # An animation played while the dialog is open poses every track at its frames, so the
    # dialog's own tracks show it whole from there on, not as its closing left it.
    opened = min((a["start"] for a in extra_animations), default=None)
    def whole(value): return [] if opened is None else [{"frame": opened, "value": value}]
    return {"animations": [{"name": stem + "_in", "start": 0, "end": 15}, {"name": stem + "_out", "start": 20, "end": 30}]
                          + list(extra_animations),
            "events": [{"frame": 15, "name": stem + "_in_end"}, {"frame": 30, "name": stem + "_out_end"}],
            "tracks": [{"node": target, "property": "scale", "frames": [{"frame": 0, "value": [0.3, 0.3]},
                        {"frame": 10, "value": [1.05, 1.05]}, {"frame": 15, "value": [1, 1]}, {"frame": 20, "value": [1, 1]},
                        {"frame": 30, "value": [0.2, 0.2]}] + whole([1, 1])},
                       {"node": target, "property": "opacity", "frames": [{"frame": 0, "value": 0}, {"frame": 8, "value": 255},
                        {"frame": 20, "value": 255}, {"frame": 30, "value": 0}] + whole(255)}] + list(extra_tracks)}
def save(file, root, timeline):
    json.dump({"size": [1080,1920], "fps": 60, "root": n("root", "Node", [root]), "timeline": timeline},
              open(f"{out}/{file}.json", "w"), ensure_ascii=False, indent=1)
def slot(name, x, y, size=110):
    return n(name, "Node", [img("image_item", "images/item/item_301.png", "#ffb74d", (size, size), (0, 0)),
                            txt("text_num", "x1", 34, "#6d3b47", (0, -size / 2 - 22))], position=[x, y])
def price_tag(name, pos, children):
    return img(name, "images/shop/price_bg.png", "#fff8e1", (220, 70), pos, children)

# ---- the shop: four tabs of lists, the role at the top ----
W, H = 980, 1420
def gift_card(title, once=False):
    slots = [slot(str(k), 110 + (k - 1) * 170, 220) for k in range(1, 6)]
    return n("panel_x", "Node", [btn("gift_1", "images/shop/gift_bg.png", "#fff3e0", (900, 380), (450, 200), [
        txt("text_name", title, 48, "#d84315", (200, 335)),
        *([txt("text_times", "限购一次", 34, "#e53935", (760, 335))] if once else []),
        *slots,
        n("price", "Node", [
            img("image_price_0", "images/shop/rmb.png", "#bdbdbd", (44, 44), (90, 0)),
            txt("text_price_0", "15", 40, "#9e9e9e", (150, 0)),
            img("image_price", "images/shop/rmb.png", "#ffca28", (56, 56), (440, 0)),
            txt("text_price", "1", 56, "#e65100", (520, 0)),
        ], position=[180, 60]),
    ])], size=[900, 400])
def with_name(node, name):
    node["name"] = name
    return node
item_cell = lambda k: btn(f"item_{k}", "images/shop/item_bg.png", "#fffde7", (280, 360), (150 + (k - 1) * 300, 185), [
    img("image_item", "images/item/item_301.png", "#ffb74d", (130, 130), (140, 220)),
    txt("text_name", "锤子", 38, "#6d3b47", (140, 330)),
    txt("text_num", "x3", 34, "#8d6e63", (210, 150)),
    img("image_jewel", "images/shop/jewel.png", "#4fc3f7", (44, 44), (60, 90), [txt("text_price", "108", 38, "#9e9e9e", (90, 22))]),
    img("image_sale", "images/shop/sale.png", "#e53935", (84, 70), (226, 250), [txt("text_sale_num", "9", 34, "#ffffff", (32, 35)),
                                                                                 txt("text_zhe", "折", 26, "#ffffff", (60, 33))]),
    n("sale_price", "Node", [img("image_jewel_0", "images/shop/jewel.png", "#4fc3f7", (44, 44), (0, 0)),
                             txt("text_price", "97", 44, "#e65100", (80, 0))], position=[60, 40]),
])
def pack_card(card, word):
    return n("panel_1", "Node", [btn(card, "images/shop/pack_bg.png", "#fffde7", (900, 260), (450, 140), [
        img("image_sale", "images/shop/sell_well.png", "#e53935", (150, 70), (820, 220), [txt("text_sale", "热卖", 34, "#ffffff", (75, 35))]),
        img("image_extra", "images/shop/extra.png", "#ffca28", (160, 60), (420, 210), [txt("text_price", "0", 34, "#6d3b47", (80, 30))]),
        txt("text_num", "15000" + word, 52, "#6d3b47", (440, 120)),
        btn(" button_buy", "images/common/green_long.png", "#66bb6a", (240, 110), (760, 100), [
            img("image_jewel", "images/shop/rmb.png", "#ffca28", (50, 50), (60, 55), z=1),
            txt("text_price", "6", 50, "#ffffff", (150, 55), z=1)]),
    ])], size=[900, 280])
tab = lambda name, label, x: btn(name, "images/shop/shop_label.png", "#f8bbd0", (220, 110), (x, H - 60), [txt("text", label, 46, "#880e4f", (110, 55), z=1)])
list_panel = lambda name, children: n(name, "Node", [n("list", "ListView", children, direction="vertical", size=[920, 1180],
                                                        position=[0, 0], anchor=[0, 0], margin=20)], position=[30, 90])
save("shop", full([
    black(),
    img("image_dia", "images/common/frame_bg.png", "#fce4ec", (W, H), (540, 810), [
        tab("button_gift", "礼包", 130), tab("button_item", "道具", 370), tab("button_gold", "金币", 610), tab("button_jewel", "钻石", 850),
        list_panel("panel_gift", [with_name(gift_card("新手礼包", True), "panel_1"), with_name(gift_card("道具礼包"), "panel_2"),
                                  with_name(gift_card("体力礼包"), "panel_3")]),
        list_panel("panel_item", [n("panel_1", "Node", [item_cell(k) for k in range(1, 4)], size=[900, 380])]),
        list_panel("panel_gold", [pack_card("gold_1", "金币")]),
        list_panel("panel_jewel", [pack_card("jewel_1", "钻石")]),
        close((W - 40, H + 10)),
    ], z=1),
    n("node_role", "Node", position=[150, 1660], z=2),
]), dialog_timeline("shop"))

# ---- the buy-item dialog ----
save("buy_item", full([
    black(),
    img("image_dia", "images/common/frame_bg.png", "#fff0f4", (820, 900), (540, 960), [
        img("image_canopy", "images/common/title_bar.png", "#f06292", (520, 110), (410, 880)),
        txt("text_canopy", "锤子", 60, "#ffffff", (410, 880), z=1),
        img("image_item_dia", "images/buy/item_box.png", "#ffffff", (720, 740), (410, 420), [
            img("image_item", "images/item/item_301.png", "#ffb74d", (200, 200), (200, 580)),
            img("image_sign_dia", "images/buy/sign_bg.png", "#fce4ec", (300, 110), (540, 580), [
                btn("button_minus", "images/buy/minus.png", "#ec407a", (90, 90), (50, 55), [txt("text_m", "-", 64, "#ffffff", (45, 48), z=1)]),
                txt("text_num", "1", 56, "#6d3b47", (150, 55)),
                btn("button_plus", "images/buy/plus.png", "#66bb6a", (90, 90), (250, 55), [txt("text_p", "+", 64, "#ffffff", (45, 48), z=1)]),
            ]),
            txt("text_des", "", 40, "#6d3b47", (360, 380), area=[640, 180]),
            img("image_price_dia", "images/buy/price_bg.png", "#fff8e1", (320, 90), (360, 230), [
                img("image_gold", "images/shop/jewel.png", "#4fc3f7", (60, 60), (60, 45)),
                txt("text_gold", "0", 52, "#e65100", (190, 45)),
            ]),
            btn("button_buy", "images/common/green_long.png", "#66bb6a", (340, 120), (360, 90), [txt("text_buy", "购买", 56, "#ffffff", (170, 60), z=1)]),
        ]),
        close((790, 880)),
    ], z=1),
]), dialog_timeline("buy_item"))

# ---- the energy shop ----
potion = lambda k, x: [
    btn(f"button_use_item_{k}", f"images/shop/energy_{k}.png", "#aed581", (230, 230), (x, 200), [
        n("panel_use", "Node", [txt("text_use", "使用", 44, "#ffffff", (0, 0), z=1)], position=[115, 40]),
        n("panel_buy", "Node", [img("image_jewel", "images/shop/jewel.png", "#4fc3f7", (50, 50), (-50, 0)),
                                txt("text_buy", "购买", 44, "#ffffff", (30, 0), z=1)], position=[115, 40]),
        txt("text_add", ["+1", "+3", "补满"][k - 1], 48, "#33691e", (115, 140)),
    ]),
    btn(f"button_use_item+{k}", "images/game/item_mark.png", "#e91e63", (80, 80), (x + 100, 300), [
        img("image_mark", "images/game/item_mark.png", "#e91e63", (80, 80), (40, 40), [txt("text_num", "0", 40, "#ffffff", (40, 40), z=1)])], z=2),
]
save("shop_energy", full([
    black(),
    n("node_role", "Node", position=[540, 1700], z=2),
    img("image_dia", "images/common/frame_bg.png", "#e8f5e9", (940, 1240), (540, 860), [
        txt("text_title", "体力", 60, "#2e7d32", (200, 1180)),
        n("panel_1", "Node", [
            img("image_num_dia", "images/shop/energy_bar.png", "#c8e6c9", (360, 110), (200, 110), [
                txt("text_energy", "15/15", 56, "#1b5e20", (180, 55)),
                img("image_infinity", "images/shop/infinity.png", "#43a047", (120, 70), (180, 55)),
            ]),
            txt("text_time", "体力已满", 44, "#33691e", (200, 20)),
            btn("button_blag", "images/shop/blag.png", "#c8e6c9", (200, 70), (200, 20)),
            btn("button_buy", "images/common/green_long.png", "#66bb6a", (360, 150), (640, 90), [
                n("panel_energy_full", "Node", [txt("text_full", "体力已满", 46, "#ffffff", (0, 0), z=1)], position=[180, 75]),
                n(" panel_energy_buy", "Node", [txt("text_buy", "立即补满", 44, "#ffffff", (0, 25), z=1),
                                                 img("image_jewel", "images/shop/jewel.png", "#4fc3f7", (44, 44), (-40, -30), z=1),
                                                 txt("text_price", "0", 40, "#ffffff", (30, -30), z=1)], position=[180, 75]),
            ]),
        ], position=[30, 900]),
        n("panel_2", "Node", [img("image_potions", "images/shop/potion_bg.png", "#f1f8e9", (880, 400), (440, 200))]
          + potion(1, 150) + potion(2, 440) + potion(3, 730), position=[30, 430]),
        n("panel_3", "Node", [
            txt("text_energy_max", "体力上限已满", 48, "#2e7d32", (440, 150)),
            img("image_dia_2", "images/shop/up_bg.png", "#f1f8e9", (880, 300), (440, 150), [
                txt("text_up", "体力上限", 44, "#33691e", (440, 260)),
                img("image_num_dia_15", "images/shop/num_bg.png", "#c8e6c9", (150, 100), (150, 140), [txt("text_15", "15", 56, "#1b5e20", (75, 50))]),
                txt("text_arrow", "→", 64, "#33691e", (290, 140)),
                img("image_num_dia_18", "images/shop/num_bg.png", "#c8e6c9", (150, 100), (430, 140), [txt("text_18", "18", 56, "#1b5e20", (75, 50))]),
                btn("button_buy_rmb", "images/common/green_long.png", "#66bb6a", (260, 120), (700, 140), [
                    img("image_price", "images/shop/jewel.png", "#4fc3f7", (50, 50), (60, 60), z=1),
                    txt("text_price", "90", 50, "#ffffff", (160, 60), z=1)]),
            ]),
        ], position=[30, 60]),
        close((910, 1210)),
    ], z=1),
]), dialog_timeline("shop_energy", extra_animations=[{"name": f"use_{k}", "start": 40 + (k - 1) * 20, "end": 55 + (k - 1) * 20} for k in (1, 2, 3)],
                   extra_tracks=[{"node": f"button_use_item_{k}", "property": "scale", "frames": [
                       {"frame": 40 + (k - 1) * 20, "value": [1, 1]}, {"frame": 47 + (k - 1) * 20, "value": [1.2, 1.2]},
                       {"frame": 55 + (k - 1) * 20, "value": [1, 1]}]} for k in (1, 2, 3)]))

# ---- the special and purchase-limited offers (one file) ----
art = lambda word, label, color: img(word, f"images/limit_gift/{word}.png", color, (700, 380), (380, 260),
                                     [txt("text_art", label, 52, "#ffffff", (350, 190), z=1)])
save("limit_gift", full([
    black(),
    img("image_dia", "images/common/frame_bg.png", "#fff3e0", (820, 1000), (540, 960), [
        img("image_canopy", "images/common/title_bar.png", "#ff7043", (560, 110), (410, 980)),
        txt("text_canopy", "特惠礼包", 60, "#ffffff", (410, 980), z=1),
        n("gift_1", "Node", [
            art("gold", "10万金币", "#ffb300"), art("jewel", "340钻石", "#29b6f6"),
            art("energy", "体力药水+无限体力", "#66bb6a"), art("treasure", "宝藏大礼", "#ab47bc"),
            slot("1", 130, 260, 140), slot("2", 380, 260, 140), slot("3", 630, 260, 140),
        ], position=[30, 360]),
        img("image_qcount", "images/limit_gift/origin.png", "#eeeeee", (300, 70), (410, 300), [
            txt("text_origin", "原价", 36, "#9e9e9e", (80, 35)),
            txt("text_price", "60", 40, "#9e9e9e", (200, 35))]),
        btn("button_buy", "images/common/green_long.png", "#66bb6a", (360, 130), (410, 150), [
            img("image_price", "images/shop/rmb.png", "#ffca28", (56, 56), (80, 65), z=1),
            txt("text_price", "30", 56, "#ffffff", (200, 65), z=1)]),
        close((790, 980)),
    ], z=1),
]), dialog_timeline("springsale"))

# ---- the time-limited offer ----
save("springsale", full([
    black(),
    img("image_dia", "images/common/frame_bg.png", "#fff8e1", (860, 1000), (540, 960), [
        img("image_canopy", "images/common/title_bar.png", "#ef6c00", (560, 110), (430, 980)),
        txt("text_canopy", "限时特惠", 60, "#ffffff", (430, 980), z=1),
        n("time", "Node", [txt("text_left", "剩余时间", 40, "#6d3b47", (-260, 0)),
                           txt("time_1", "02", 52, "#d84315", (-90, 0)), txt("c1", ":", 52, "#d84315", (-30, 0)),
                           txt("time_2", "00", 52, "#d84315", (30, 0)), txt("c2", ":", 52, "#d84315", (90, 0)),
                           txt("time_3", "00", 52, "#d84315", (150, 0))], position=[470, 840]),
        n("gift_1", "Node", [slot("1", 110, 200, 130), slot("2", 310, 200, 130), slot("3", 510, 200, 130), slot("4", 710, 200, 130)],
          position=[20, 380]),
        btn("button_buy", "images/common/green_long.png", "#66bb6a", (360, 130), (430, 170), [
            img("image_price", "images/shop/rmb.png", "#ffca28", (56, 56), (80, 65), z=1),
            txt("text_price", "18", 56, "#ffffff", (200, 65), z=1)]),
        close((830, 980)),
    ], z=1),
]), dialog_timeline("springsale"))

# ---- the lucky gift: nine packs in three rows ----
pack = lambda c: n(str(c), "Button", [
    img("pack_select", "images/luckygift/select.png", "#fff176", (240, 240), (110, 110), [
        img("image_light", "images/luckygift/light.png", "#fff59d", (260, 260), (120, 120))]),
    img("image_item", "images/item/item_8.png", "#ffb74d", (130, 130), (110, 120), z=1),
    txt("text_num", "x8k", 40, "#6d3b47", (110, 30), z=1),
    img("pack_dia", "images/luckygift/pack.png", "#ef5350", (210, 210), (110, 110), [txt("text_q", "?", 90, "#ffffff", (105, 105), z=1)], z=2),
    img("original_price", "images/luckygift/original_price.png", "#e53935", (150, 56), (110, 200), [txt("text_o", "超值", 34, "#ffffff", (75, 28), z=1)], z=3),
], image="images/luckygift/pack_bg.png", color="#fff3e0", size=[220, 220], position=[130 + (c - 1) * 260, 120])
save("luckygift", full([
    black(),
    img("image_dia", "images/common/frame_bg.png", "#fce4ec", (860, 1340), (540, 940), [
        img("image_canopy", "images/common/title_bar.png", "#d81b60", (560, 110), (430, 1320)),
        txt("text_canopy", "幸运大礼包", 60, "#ffffff", (430, 1320), z=1),
        n("gift_listview", "ListView", [n("panel_1", "Node", [pack(c) for c in (1, 2, 3)], size=[780, 250])],
          direction="vertical", size=[780, 780], position=[40, 400], anchor=[0, 0], margin=10),
        img("image_dia_1", "images/luckygift/dia_1.png", "#f8bbd0", (780, 200), (430, 260), [
            txt("text_1", "翻开一个礼包，看看你的运气！", 44, "#880e4f", (390, 100))]),
        img("image_dia_2", "images/luckygift/dia_2.png", "#f8bbd0", (780, 340), (430, 210), [
            img("image_helper", "images/luckygift/text_helper_1.png", "#f48fb1", (600, 70), (390, 300)),
            btn("button_get", "images/common/green_long.png", "#66bb6a", (320, 120), (200, 140), [
                txt("text_get", "¥6 购买", 50, "#ffffff", (160, 60), z=1)]),
            txt("get_num", "(3/3)", 38, "#6d3b47", (200, 50)),
            btn("button_again", "images/common/blue_long.png", "#42a5f5", (320, 120), (580, 140), [
                txt("text_again", "再抽一次", 48, "#ffffff", (160, 60), z=3)]),
            txt("again_num", "(5/5)", 38, "#6d3b47", (580, 50)),
        ]),
        img("image_dia_3", "images/luckygift/dia_3.png", "#ffd54f", (600, 120), (430, 1220), [
            txt("text_super", "超值大奖！", 56, "#d84315", (300, 60), z=1)], z=4),
        close((830, 1320)),
    ], z=1),
]), dialog_timeline("luckygift", extra_animations=[{"name": "show_tamo", "start": 40, "end": 100}],
                   extra_tracks=[{"node": "image_dia_3", "property": "scale", "frames": [
                       {"frame": 40, "value": [0.5, 0.5]}, {"frame": 60, "value": [1.2, 1.2]}, {"frame": 100, "value": [1, 1]}]}])
 | {"events": [{"frame": 15, "name": "luckygift_in_end"}, {"frame": 30, "name": "luckygift_out_end"},
               {"frame": 100, "name": "show_tamo_end"}]})
