# Writes the layouts of the level's entry and result screens (res/layouts/game_set_out, relive,
# game_item_step, game_item_boom, game_item_flash, balance_win, balance_lose, luckymove):
# python3 gen_entry_layouts.py res/layouts
import json, sys
from layout_kit import n, full, txt
out = sys.argv[1]
def img(name, image, color, pos, size, children=(), **kw):
    return n(name, "Image", children, image=image, color=color, position=list(pos), size=list(size), anchor=[0.5,0.5], **kw)
def btn(name, image, color, pos, size, children=(), **kw):
    return n(name, "Button", children, image=image, color=color, position=list(pos), size=list(size), anchor=[0.5,0.5], **kw)
def black():
    return n("image_black", "Panel", background="#000000", opacity=150, size=[1080,1920], anchor=[0.5,0.5], percent_position=[0.5,0.5], percent_size=[1,1])
def pop(node, i, o):
    # Opens by growing from small, closes by shrinking.
    return {"node": node, "property": "scale", "frames": [{"frame": i, "value": [0.2,0.2]}, {"frame": i+10, "value": [1.05,1.05]},
            {"frame": i+15, "value": [1,1]}, {"frame": o, "value": [1,1]}, {"frame": o+10, "value": [0.1,0.1]}]}
def back_for_beat(track):
    # The beat plays past the closing frames: the dialog stands at full size there.
    track["frames"].append({"frame": 110, "value": [1,1]})
    return track
def save(file, root, timeline):
    json.dump({"size":[1080,1920], "fps":60, "root": n("root","Node",[root]), "timeline": timeline},
              open(f"{out}/{file}.json","w"), ensure_ascii=False, indent=1)

def item_slot(i, x):
    return btn(f"item_{i}", "images/item/item_bg.png", "#fff3e0", (x, 150), (210, 210), [
        img("image_item", "images/item/item_5.png", "#ffb74d", (105, 120), (130, 130)),
        img("image_gold", "images/shop/gold.png", "#ffd54f", (50, 28), (44, 44)),
        txt("text_price", "10000", 34, "#6d4c41", (120, 28), z=1),
        img("image_get", "images/common/done.png", "#66bb6a", (180, 180), (64, 64), visible=False, z=2),
        txt("text_unlock_num", "5关解锁", 36, "#8d6e63", (105, 105), z=1),
        img("image_mark", "images/common/num_mark.png", "#e53935", (185, 190), (56, 56), [
            txt("text_num", "0", 30, "#ffffff", (28, 28), z=1)], z=2),
    ])

def rank_list(name):
    return n(name, "ListView", [
        n("panle_1", "Panel", [
            img("image_id", "images/head/head_01.png", "#90caf9", (70, 45), (76, 76)),
            txt("text_name", "", 34, "#5d4037", (320, 45)),
            txt("text_score", "0", 34, "#e65100", (640, 45)),
            img("image_rank_num", "images/section/friend/rank_first.png", "#ffd54f", (870, 45), (64, 64)),
            txt("text_rank_num", "4", 36, "#5d4037", (870, 45)),
        ], background="#fff8e1", size=[940, 90]),
    ], direction="vertical", anchor=[0, 0], position=[20, 20], size=[940, 300], margin=6)

def rank_panel(y):
    tab = lambda name, cap, text, x: btn(name, "images/common/tab.png", "#ffcc80", (x, 375), (200, 70),
                                         [txt(cap, text, 32, "#5d4037", (100, 35), z=1)])
    return img("image_rank_dia", "images/common/frame_bg.png", "#fffde7", (540, y), (980, 430), [
        n("panel_friends", "Node", [txt("text_friends", "好友排行", 40, "#5d4037", (200, 375)),
                                     tab("button_world", "text_world", "世界排行", 800), rank_list("rank_friends")]),
        n("panel_world", "Node", [txt("text_world", "世界排行", 40, "#5d4037", (200, 375)),
                                   tab("button_friends", "text_friends", "好友排行", 800), rank_list("rank_world")], visible=False),
        txt("text_my_score", "0", 32, "#e65100", (490, 375), visible=False),
        btn("button_invite", "images/common/add_friend.png", "#81c784", (570, 375), (70, 70), [txt("text_add", "+", 48, "#ffffff", (35, 35), z=1)]),
    ])

# The level information screen: title, role, goals, the three pre-game items, start, rankings.
save("game_set_out", full(children=[
    black(),
    img("image_dia", "images/common/frame_bg.png", "#eceff1", (540, 1130), (920, 1080), [
        img("image_stage_dia", "images/common/title_bar.png", "#78909c", (460, 1080), (520, 110), [
            txt("text_stage", "第1关", 60, "#ffffff", (260, 55), z=1)]),
        btn("button_close", "images/common/close.png", "#ef5350", (870, 1040), (100, 100), [txt("text_x", "X", 56, "#ffffff", (50, 50), z=1)]),
        img("image_role", "images/role/skin_101.png", "#b0bec5", (210, 790), (220, 260)),
        btn("button_left", "images/common/arrow_left.png", "#90a4ae", (55, 790), (70, 120), [txt("text_l", "<", 56, "#ffffff", (35, 60), z=1)]),
        btn("button_right", "images/common/arrow_right.png", "#90a4ae", (365, 790), (70, 120), [txt("text_r", ">", 56, "#ffffff", (35, 60), z=1)]),
        txt("text_role_name", "", 40, "#37474f", (210, 620)),
        txt("text_role_level", "lv.1", 34, "#546e7a", (210, 570)),
        btn("button_skin", "images/common/green_short.png", "#4db6ac", (210, 500), (200, 70), [txt("text_skin", "角色", 34, "#ffffff", (100, 35), z=1)]),
        img("image_goal_dia", "images/common/goal_bg.png", "#fff8e1", (660, 760), (420, 420), [
            txt("text_goal", "过关目标", 40, "#5d4037", (210, 370)),
            n("panel_candy", "Node", [
                img("image_candy", "images/candy/red.png", "#e57373", (210, 200), (100, 100), visible=False),
                txt("text_candy_num", "0", 36, "#5d4037", (210, 110), visible=False),
            ], size=[420, 340], position=[210, 170]),
            n("panel_boss", "Node", [
                img("image_boss", "images/boss/boss_1.png", "#8d6e63", (210, 200), (200, 200)),
                txt("text_boss", "打败BOSS", 40, "#c62828", (210, 60)),
            ], size=[420, 340], position=[210, 170], visible=False),
        ]),
        img("image_item", "images/common/item_bar.png", "#ffe0b2", (460, 300), (860, 300), [
            item_slot(1, 160), item_slot(2, 430), item_slot(3, 700),
            btn("button_info", "images/common/info.png", "#64b5f6", (820, 275), (60, 60), [txt("text_i", "?", 40, "#ffffff", (30, 30), z=1)]),
        ]),
        btn("button_start", "images/common/green_long.png", "#66bb6a", (460, 80), (420, 130), [txt("text_start", "开始游戏", 60, "#ffffff", (210, 65), z=1)]),
    ]),
    rank_panel(320),
]), {"animations":[{"name":"item_info_in","start":0,"end":15},{"name":"light","start":20,"end":60},{"name":"item_info_out","start":65,"end":75}],
     "events":[{"frame":15,"name":"item_info_in_end"},{"frame":75,"name":"item_info_out_end"}],
     "tracks":[pop("image_dia", 0, 65), pop("image_rank_dia", 0, 65)]})

# The continue offer: the goals still to reach, the price, continue and close; a countdown
# (one "time" step a second) or a ticking bomb.
save("relive", full(children=[
    black(),
    img("image_dia", "images/common/frame_bg.png", "#eceff1", (540, 1000), (860, 1000), [
        txt("text_title", "继续挑战", 60, "#37474f", (430, 930)),
        btn("button_close", "images/common/close.png", "#ef5350", (810, 950), (100, 100), [txt("text_x", "X", 56, "#ffffff", (50, 50), z=1)]),
        n("panel_goal", "Node", [
            img("image_candy", "images/candy/red.png", "#e57373", (0, 40), (90, 90)),
            img("image_fill", "images/common/undone.png", "#ef9a9a", (35, 10), (44, 44)),
            txt("text_candy_num", "0/0", 36, "#5d4037", (0, -40)),
        ], position=[430, 760]),
        n("panel_relive", "Node", [
            txt("text_word", "再加5步继续挑战吧！", 44, "#5d4037", (430, 560)),
            img("image_clock", "images/common/clock.png", "#ffcc80", (430, 420), (170, 170), [
                txt("text_countdown", "9", 90, "#e65100", (85, 85), z=1)]),
        ]),
        n("panel_boom_relive", "Node", [
            txt("text_boom", "炸弹再加5步！", 44, "#c62828", (430, 560)),
            img("image_barrier_108", "images/barrier/barrier_108.png", "#424242", (430, 420), (170, 170)),
        ], visible=False),
        btn("button_continue", "images/common/green_long.png", "#66bb6a", (430, 150), (460, 150), [
            txt("text_continue", "+5步", 56, "#ffffff", (150, 75), z=1),
            img("image_price", "images/common/price_bg.png", "#43a047", (330, 75), (180, 80), [
                img("image_jewel", "images/shop/rmb.png", "#ffd54f", (35, 40), (50, 50)),
                txt("text_price", "6", 44, "#ffffff", (115, 40), z=1)]),
        ]),
    ]),
]), {"animations":[{"name":"continue_in","start":0,"end":15},{"name":"time","start":20,"end":80},
                   {"name":"go_on","start":85,"end":95},{"name":"give_up","start":100,"end":110}],
     "events":[{"frame":15,"name":"continue_in_end"},{"frame":80,"name":"time_end"},{"frame":95,"name":"go_on_end"},{"frame":110,"name":"give_up_end"}],
     "tracks":[{"node":"image_dia","property":"scale","frames":[{"frame":0,"value":[0.2,0.2]},{"frame":10,"value":[1.05,1.05]},{"frame":15,"value":[1,1]},
               {"frame":85,"value":[1,1]},{"frame":95,"value":[0.1,0.1]},{"frame":100,"value":[1,1]},{"frame":110,"value":[0.1,0.1]}]},
               {"node":"text_countdown","property":"scale","frames":[{"frame":20,"value":[1.3,1.3]},{"frame":35,"value":[1,1]},{"frame":80,"value":[1,1]}]}]})

# The pre-start item offer, one layout per item: the item, its price in gold, buy and close.
for name, title, picture, price in (("step", "+2步", "images/item/item_5.png", "10000"),
                                    ("boom", "炸弹糖果", "images/item/boom.png", "9000"),
                                    ("flash", "闪电糖果", "images/item/flash.png", "22000")):
    save("game_item_" + name, full(children=[
        black(),
        img("image_dia", "images/common/frame_bg.png", "#eceff1", (540, 960), (760, 760), [
            txt("text_title", title, 56, "#37474f", (380, 690)),
            btn("button_close", "images/common/close.png", "#ef5350", (710, 710), (100, 100), [txt("text_x", "X", 56, "#ffffff", (50, 50), z=1)]),
            img("image_item", picture, "#ffb74d", (380, 470), (220, 220)),
            txt("text_tip", "多次挑战失败，带上道具再试试吧！", 36, "#5d4037", (380, 310)),
            img("image_price", "images/shop/gold.png", "#ffd54f", (330, 230), (56, 56)),
            txt("text_price", price, 44, "#e65100", (420, 230)),
            btn("button_buy", "images/common/green_long.png", "#66bb6a", (380, 100), (380, 130), [
                txt("text_price", "购买", 52, "#ffffff", (190, 65), z=1)]),
        ]),
    ]), {"animations":[{"name":"flash_in","start":0,"end":15},{"name":"display","start":20,"end":60},{"name":"flash_out","start":65,"end":75}],
         "events":[{"frame":15,"name":"item_info_in_end"},{"frame":75,"name":"item_info_out_end"}],
         "tracks":[pop("image_dia", 0, 65), {"node":"image_item","property":"scale","frames":[{"frame":20,"value":[1,1]},{"frame":40,"value":[1.1,1.1]},{"frame":60,"value":[1,1]}]}]})

def close_x(pos):
    return btn("button_close", "images/common/close.png", "#ef5350", pos, (100, 100), [txt("text_x", "X", 56, "#ffffff", (50, 50), z=1)])
def long_btn(name, color, pos, size, label_name, label):
    return btn(name, "images/common/long_bar.png", color, pos, size, [txt(label_name, label, 48, "#ffffff", (size[0]/2, size[1]/2), z=1)])
def share_btn(pos, badge_picture, children=()):
    # The reward badge sits on the button's top right corner.
    return btn("button_share", "images/common/share.png", "#29b6f6", pos, (230, 110), [
        txt("text_share", "分享", 44, "#ffffff", (115, 55), z=1),
        img("image_share_reward", "images/common/reward_bg.png", "#fff59d", (200, 140), (150, 70), [
            img("image_reward", badge_picture, "#4fc3f7", (40, 35), (70, 70)), *children], z=2),
    ])
def star(i, x, y):
    return [img(f"star_shine_{i}", "images/balance/star_shine.png", "#fff59d", (x, y), (200, 200)),
            img(f"star_shine_{i}_0", "images/balance/star_shine.png", "#ffe082", (x, y), (170, 170)),
            img(f"star_full_{i}", "images/balance/star_full.png", "#ffca28", (x, y), (150, 150), z=1)]

# The win screen: the level, the stars, the score, the gold and energy won, next, again, close and
# share, the album-card chest above, the rankings below.
save("balance_win", full(children=[
    black(),
    img("image_dia", "images/common/frame_bg.png", "#fff0f4", (540, 1160), (1000, 1100), [
        img("image_stage_dia", "images/common/title_bar.png", "#f06292", (500, 1100), (520, 110), [
            txt("text_stage", "第1关", 60, "#ffffff", (260, 55), z=1)]),
        n("panel_star", "Node", star(1, 320, 870) + star(2, 500, 900) + star(3, 680, 870)),
        n("particle_ribbon", "Node", position=[500, 1000]),
        img("role", "images/balance/win_tamo.png", "#ce93d8", (200, 560), (160, 200)),
        txt("text_score", "0", 72, "#e91e63", (560, 700), z=1),
        n("reward", "Node", [
            img("image_gold", "images/shop/gold.png", "#ffd54f", (-170, 0), (70, 70)),
            txt("text_gold", "0", 52, "#8d6e63", (-55, 0), z=1),
            img("image_energy", "images/main/energy.png", "#81d4fa", (90, 0), (70, 70)),
            txt("text_energy", "0", 52, "#8d6e63", (180, 0), z=1),
        ], position=[560, 520]),
        long_btn("button_next", "#66bb6a", (500, 170), (340, 130), "text_next", "下一关"),
        long_btn("button_again", "#ffa726", (500, 170), (340, 130), "text_again", "再玩一次"),
        share_btn((820, 360), "images/item/item_9.png"),
        close_x((960, 1080)),
    ]),
    # Above the level's banner, so that neither the chest nor its hint covers the level number.
    n("Chest_node", "Node", position=[540, 1852]),
    rank_panel(320),
]), {"animations":[{"name":"balance_win_in","start":0,"end":15},{"name":"balance_win_star_1","start":20,"end":35},
                   {"name":"balance_win_star_2","start":40,"end":60},{"name":"balance_win_star_3","start":65,"end":90},
                   {"name":"balance_win_out","start":95,"end":105},{"name":"button_move_cycle","start":110,"end":150}],
     "events":[{"frame":15,"name":"balance_win_in_end"},{"frame":35,"name":"balance_win_star_1_end"},{"frame":60,"name":"balance_win_star_2_end"},
               {"frame":90,"name":"balance_win_star_3_end"},{"frame":105,"name":"balance_win_out_end"}],
     # Three stars: the next button beats until the player goes on.
     "tracks":[back_for_beat(pop("image_dia", 0, 95)), back_for_beat(pop("image_rank_dia", 0, 95)),
               {"node": "button_next", "property": "scale", "frames": [{"frame": 110, "value": [1,1]}, {"frame": 118, "value": [1.08,0.94]},
                {"frame": 124, "value": [0.96,1.05]}, {"frame": 130, "value": [1,1]}, {"frame": 150, "value": [1,1]}]}]})

# The lose screen: the level, a consoling line, the role, the chest hint, retry, upgrade and close,
# the rankings below.
save("balance_lose", full(children=[
    black(),
    img("image_dia", "images/common/frame_bg.png", "#eceff1", (540, 1150), (820, 1000), [
        img("image_stage_dia", "images/common/title_bar.png", "#78909c", (410, 1000), (520, 110), [
            txt("text_stage", "第1关", 60, "#ffffff", (260, 55), z=1)]),
        img("role", "images/balance/lose_tamo.png", "#b0bec5", (410, 770), (200, 240)),
        txt("text_1", "下次一定能通过的哦！", 50, "#546e7a", (410, 590), z=1),
        img("image_box", "images/balance/box.png", "#ffb74d", (180, 460), (110, 110)),
        txt("text_2", "拿到三星可以开宝箱哦", 40, "#8d6e63", (470, 460), z=1),
        long_btn("button_next", "#66bb6a", (410, 290), (360, 130), "text_next", "再试一次"),
        long_btn("button_upgrade", "#42a5f5", (410, 140), (360, 130), "text_upgrade", "升级角色"),
        close_x((780, 980)),
    ]),
    rank_panel(320),
]), {"animations":[{"name":"balance_lose_in","start":0,"end":15},{"name":"button_next_cycle","start":20,"end":50}],
     "events":[{"frame":15,"name":"balance_lose_in_end"}],
     "tracks":[{"node":"image_dia","property":"scale","frames":[{"frame":0,"value":[0.2,0.2]},{"frame":10,"value":[1.05,1.05]},{"frame":15,"value":[1,1]}]},
               {"node":"image_rank_dia","property":"scale","frames":[{"frame":0,"value":[0.2,0.2]},{"frame":10,"value":[1.05,1.05]},{"frame":15,"value":[1,1]}]},
               {"node":"button_next","property":"scale","frames":[{"frame":20,"value":[1,1]},{"frame":35,"value":[1.08,1.08]},{"frame":50,"value":[1,1]}]}]})

# The last-move share offer: a line, share with its potion badge, close.
save("luckymove", full(children=[
    black(),
    img("image_dia", "images/common/frame_bg.png", "#e1f5fe", (540, 960), (760, 640), [
        txt("text_title", "最后一步，惊险过关！", 56, "#0277bd", (380, 540)),
        txt("text_tip", "分享给好友，送你一瓶体力药水", 38, "#5d4037", (380, 400)),
        img("image_lucky", "images/balance/star_full.png", "#ffca28", (380, 310), (100, 100)),
        share_btn((380, 110), "images/shop/energy_1.png", [txt("text_reward", "x1", 40, "#e65100", (110, 35), z=1)]),
        close_x((710, 590)),
    ]),
]), {"animations":[{"name":"item_info_in","start":0,"end":15},{"name":"item_info_out","start":20,"end":30}],
     "events":[{"frame":15,"name":"luckymove_in_end"},{"frame":30,"name":"luckymove_out_end"}],
     "tracks":[pop("image_dia", 0, 20)]})
