# Writes the layouts of the weekly challenge: its hub, the attempts screen, the rules panel and
# the end of a run (res/layouts/weekgame, weekgame_time, weekgame_activity, weekgame_win):
# python3 gen_weekly_layouts.py res/layouts
import sys
from layout_kit import n, full, txt, save_layout
out = sys.argv[1]
def btn(name, label_name, label, w, h, pos, color="#66bb6a", size=48, image="images/common/green_long.png", **kw):
    kids = [txt(label_name, label, size, "#ffffff", (w/2, h/2), z=2)] if label_name else []
    return n(name, "Button", kids, image=image, color=color, size=[w, h], position=list(pos), **kw)
def close(pos, z=6):
    return n("button_close", "Button", [txt("text_x", "×", 72, "#ffffff", (48, 50), z=1)],
             image="images/common/close_round.png", color="#ec407a", size=[96, 96], position=list(pos), z=z)
def black():
    return n("image_black", "Panel", background="#000000", opacity=150, size=[1080,1920], anchor=[0.5,0.5], percent_position=[0.5,0.5], percent_size=[1,1])
def save(file, root, timeline):
    save_layout(out, file, root, timeline)
def pop(stem, node):
    return {"animations":[{"name":f"{stem}_in","start":0,"end":15},{"name":f"{stem}_out","start":20,"end":32}],
            "events":[{"frame":15,"name":f"{stem}_in_end"},{"frame":32,"name":f"{stem}_out_end"}],
            "tracks":[{"node":node,"property":"scale","frames":[{"frame":0,"value":[0.3,0.3]},{"frame":12,"value":[1.05,1.05]},{"frame":15,"value":[1,1]},{"frame":20,"value":[1,1]},{"frame":32,"value":[0.3,0.3]}]},
                      {"node":node,"property":"opacity","frames":[{"frame":0,"value":0},{"frame":8,"value":255},{"frame":20,"value":255},{"frame":32,"value":0}]}]}

# ---- the hub: the countdowns, the start button, the daily and weekly pages, the ranking sheet ----
def arrow(name, x, y, mark):
    return n(name, "Button", [txt("text_arrow", mark, 64, "#ffffff", (40, 50), z=1)],
             image="images/weekgame/arrow.png", color="#26a69a", size=[80, 100], position=[x, y])
def reward_page(amount):
    stamp = n("image_get", "Image", [txt("text_got", "已领取", 36, "#ffffff", (80, 30), z=1)],
              image="images/weekgame/got.png", color="#8d6e63", size=[160, 60], position=[110, 40], visible=False, z=3)
    claim = btn("button_get", "text_get", "领取", 180, 76, (110, -40), "#ff7043", 40, "images/common/red_long.png", visible=False, z=3)
    kids = ([txt("text_num", "x1", 40, "#5d4037", (110, 30), z=2)] if amount else []) + [stamp, claim]
    # The reward's own picture goes behind the page's content, so the page has no opaque back.
    return n("panel_reward", "Node", [n("image_reward", "Node", kids, size=[220, 220], position=[130, 150], anchor=[0.5, 0.5])],
             size=[260, 260])
def reward_panel(name, y, title, amount, extra):
    return n(name, "Image", extra + [
        txt("text_num", "100", 44, "#ffffff", (460, 330), z=1),
        n("reward", "PageView", [reward_page(amount)], size=[260, 260], position=[460, 160], anchor=[0.5, 0.5]),
        arrow("button_left", 220, 160, "‹"), arrow("button_right", 700, 160, "›"),
    ] + ([txt("text_title", title, 44, "#ffffff", (200, 330), z=1)] if title else []), image="images/weekgame/reward_panel.png", color="#4db6ac", size=[920, 380], position=[520, y])

def rank_row(rank=True):
    kids = [n("image_id", "Image", image="images/head/head_01.png", color="#ffab91", size=[90, 90], position=[190, 55]),
            txt("text_name", "", 38, "#ffffff", (420, 55), area=[260, 50]),
            txt("text_num", "0", 38, "#fff59d", (800, 55))]
    if rank: kids.insert(0, txt("text_rank_num", "1", 44, "#ff7043", (70, 55)))
    return n("panel_1", "Node", kids, size=[940, 110])
def podium(i, x, h):
    return n(f"panel_{i}", "Image", [
        n("image_id", "Image", image="images/head/head_01.png", color="#ffab91", size=[100, 100], position=[130, h + 70]),
        txt("text_name", "", 34, "#37474f", (130, h - 30), area=[250, 44]),
        txt("text_num", "0", 34, "#00796b", (130, h - 75)),
        txt("text_place", str(i), 56, "#ffffff", (130, 40), z=1)],
        image="images/weekgame/podium.png", color=["#ffd54f", "#cfd8dc", "#ffab91"][i-1], size=[260, h], position=[x, h/2 + 10])
sheet = n("image_rank", "Image", [
    btn("button_friends", "text_friends", "好友排行", 260, 90, (170, 640), "#ffffff", 40, "images/weekgame/btn_checked.png"),
    btn("button_world", "text_world", "世界排行", 260, 90, (450, 640), "#ffffff", 40, "images/weekgame/btn_unchecked.png"),
    txt("text_collect", "我的收集：0个", 38, "#ffffff", (800, 640)),
    n("node", "Node", [
        n("rank_friends", "ListView", [rank_row()], direction="vertical", size=[940, 560], position=[20, 20], anchor=[0, 0], margin=6),
        n("rank_world", "ListView", [
            n("rank_bar", "Node", [n("bar", "Node", [podium(2, 170, 250), podium(1, 470, 300), podium(3, 770, 210)], size=[940, 420], anchor=[0, 0])], size=[940, 420]),
            rank_row()], direction="vertical", size=[940, 560], position=[20, 20], anchor=[0, 0], margin=6),
    ], size=[980, 600], anchor=[0, 0]),
], image="images/weekgame/rank_bg.png", color="#00897b", size=[980, 700], anchor=[0.5, 1], position=[540, 204], z=3)

save("weekgame", full(children=[
    n("image_bg", "Panel", background="#0277bd", size=[1080,1920], anchor=[0.5,0.5], percent_position=[0.5,0.5], percent_size=[1,1]),
    n("image_dia", "Image", [
        txt("text_name", "海底探险", 72, "#ffffff", (520, 1600), z=1),
        txt("text_time", "", 40, "#fff59d", (520, 1500), z=1),
        n("button_activity", "Button", [txt("text_activity", "规则", 44, "#ffffff", (70, 70), z=1)],
          image="images/weekgame/btn_rule.png", color="#7e57c2", size=[140, 140], position=[120, 1290]),
        n("button_role", "Button", [txt("text_role", "角色", 44, "#ffffff", (70, 70), z=1)],
          image="images/weekgame/btn_role.png", color="#ff8a65", size=[140, 140], position=[920, 1290]),
        n("button_start", "Button", [
            txt("text_start", "马上挑战", 60, "#ffffff", (210, 80), z=2),
            n("image_mask", "Image", [txt("text_times", "2", 40, "#ffffff", (35, 35), z=1)],
              image="images/weekgame/times.png", color="#e53935", size=[70, 70], position=[400, 150], z=3)],
          image="images/common/green_long.png", color="#43a047", size=[420, 160], position=[520, 1290]),
        reward_panel("panel_day_reward", 920, None, True,
                     [txt("text_text", "单次收集", 40, "#ffffff", (200, 330), z=1), txt("text_time", "", 36, "#fff59d", (760, 330), z=1)]),
        reward_panel("panel_week_reward", 480, "每周宝箱", False,
                     [txt("box_des", "", 32, "#ffffff", (460, 60), visible=False)]),
    ], image="images/weekgame/frame.png", color="#4fc3f7", size=[1040, 1700], position=[540, 1050], percent_position=[0.5, 1050/1920]),
    close((1000, 1840)),
    sheet,
]), {"animations":[{"name":"weekgame","start":0,"end":0}], "events":[], "tracks":[]})

# ---- the attempts screen: three won levels (or three friend requests), or 60 jewels ----
def offer(name, color, y, kids):
    return n(name, "Image", kids, image="images/weekgame/offer.png", color=color, size=[820, 300], position=[430, y])
save("weekgame_time", full(children=[
    black(),
    n("panel_info", "Image", [
        txt("text_1", "", 42, "#5d4037", (430, 860), area=[760, 120]),
        offer("image_green", "#66bb6a", 560, [
            txt("text_title", "", 40, "#ffffff", (170, 200), area=[300, 110]),
            txt("font_time_green", "0/3", 48, "#ffffff", (170, 80)),
            txt("font_time_yellow", "+2", 56, "#fff176", (420, 150)),
            btn("button_start", "text_start", "去闯关", 240, 100, (660, 150), "#2e7d32", 44),
            n("image_share", "Image", image="images/weekgame/share.png", color="#ffffff", size=[60, 60], position=[760, 240]),
        ]),
        offer("image_blue", "#42a5f5", 220, [
            txt("text_title", "钻石购买", 44, "#ffffff", (170, 200)),
            n("image_jewel", "Image", image="images/item/item_9.png", color="#e1f5fe", size=[60, 60], position=[110, 90]),
            txt("font_time_blue", "60", 48, "#ffffff", (200, 90)),
            txt("font_time_yellow", "+1", 56, "#fff176", (420, 150)),
            btn("button_buy", "text_price", "60", 240, 100, (660, 150), "#1565c0", 44, "images/common/blue_long.png"),
        ]),
        close((820, 960)),
    ], image="images/common/frame_bg.png", color="#fff0f4", size=[860, 1020], position=[540, 960], percent_position=[0.5, 0.5], z=1),
]), {"animations":[{"name":"weekgame_time","start":0,"end":0}], "events":[], "tracks":[]})

# ---- the rules panel: the story, three pictures with their rules, the rules in full ----
def block(i, y, color):
    return n(f"image_{i}", "Image", [
        n(f"image_des_{i}", "Image", image=f"images/weekgame/des_{i}.png", color=color, size=[180, 180], position=[110, 110]),
        txt(f"text_{i}", "", 32, "#4e342e", (520, 110), area=[580, 210], align="left"),
    ], image="images/weekgame/des_bg.png", color="#e1f5fe", size=[840, 220], position=[430, y])
save("weekgame_activity", full(children=[
    black(),
    n("image_dia", "Image", [
        txt("text_all", "", 36, "#01579b", (450, 1330), area=[820, 170]),
        n("info", "ScrollView", [
            block(1, 1180, "#ffcc80"), block(2, 940, "#a5d6a7"), block(3, 700, "#ce93d8"),
            txt("text_des", "", 30, "#4e342e", (430, 360), area=[840, 400], align="left"),
        ], direction="vertical", size=[860, 1140], position=[20, 100], anchor=[0, 0], inner_size=[860, 1300]),
        close((860, 1400)),
    ], image="images/common/frame_bg.png", color="#fff0f4", size=[900, 1460], position=[540, 960], percent_position=[0.5, 0.5], z=1),
]), pop("activity", "image_dia"))

# ---- the end of a run: the run's shells, the share with its reward ----
save("weekgame_win", full(children=[
    black(),
    n("image_light", "Image", image="images/weekgame/light.png", color="#fff9c4", size=[760, 760], position=[540, 1100], opacity=50),
    txt("text_title", "本次收集贝壳", 64, "#ffffff", (540, 1400)),
    n("image_conch", "Image", image="images/weekgame/conch.png", color="#ffb74d", size=[260, 260], position=[540, 1130]),
    txt("text_num", "0", 110, "#fff176", (540, 880)),
    n("button_share", "Button", [
        txt("text_share", "分享", 52, "#ffffff", (180, 65), z=1),
        n("image_share_reward", "Image", [
            n("image_reward", "Image", image="images/item/item_9.png", color="#4fc3f7", size=[56, 56], position=[40, 40]),
            txt("text_reward", "x30", 36, "#ffffff", (110, 40)),
        ], image="images/weekgame/badge.png", color="#e53935", size=[160, 80], position=[330, 140], z=2),
    ], image="images/common/green_long.png", color="#43a047", size=[360, 130], position=[540, 620]),
    close((900, 1560)),
]), {"animations":[{"name":"light","start":0,"end":60}], "events":[],
     "tracks":[{"node":"image_light","property":"rotation","frames":[{"frame":0,"value":0},{"frame":60,"value":360}]}]})
