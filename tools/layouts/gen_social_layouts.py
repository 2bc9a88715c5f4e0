# Writes the layouts of the friends, mail, sharing and invitation screens (res/layouts/mail,
# mail_free_energy, friend, friend_add, share, share_picture, share_stage, invite_reward):
# python3 gen_social_layouts.py res/layouts
import json, sys
from layout_kit import n, full
out = sys.argv[1]
def txt(name, text, size, color="#6d3b47", pos=(0,0), **kw):
    return n(name, "Text", text=text, font_size=size, color=color, position=list(pos), **kw)
def img(name, image, color, size, pos, children=(), **kw):
    return n(name, "Image", children, image=image, color=color, size=list(size), position=list(pos), **kw)
def btn(name, label_name, label, color, size, pos, font=40, image="images/common/green_long.png", **kw):
    kids = [txt(label_name, label, font, "#ffffff", (size[0]/2, size[1]/2), z=2)] if label_name else []
    return n(name, "Button", kids, image=image, color=color, size=list(size), position=list(pos), **kw)
def close(pos):
    return n("button_close", "Button", [txt("text_x", "×", 72, "#ffffff", (48, 50), z=1)],
             image="images/common/close_round.png", color="#ec407a", size=[96, 96], position=list(pos), z=6)
def black():
    return n("image_black", "Panel", background="#000000", opacity=150, size=[1080,1920], anchor=[0.5,0.5],
             percent_position=[0.5,0.5], percent_size=[1,1])
def dia(children, size, y=960, name="image_dia"):
    return img(name, "images/common/frame_bg.png", "#fff0f4", size, (540, y), children, percent_position=[0.5, y/1920], z=1)
def head(pos, size=120, name="image_id"):
    return img(name, "images/id/id_01.png", "#f8bbd0", (size, size), pos)
def timeline(stem_in, stem_out, end_in=None, end_out=None, node="image_dia"):
    end_in = end_in or stem_in + "_end"
    end_out = end_out or stem_out + "_end"
    return {"animations":[{"name":stem_in,"start":0,"end":15},{"name":stem_out,"start":20,"end":32}],
            "events":[{"frame":15,"name":end_in},{"frame":32,"name":end_out}],
            "tracks":[{"node":node,"property":"scale","frames":[{"frame":0,"value":[0.3,0.3]},{"frame":12,"value":[1.05,1.05]},{"frame":15,"value":[1,1]},{"frame":20,"value":[1,1]},{"frame":32,"value":[0.3,0.3]}]},
                      {"node":node,"property":"opacity","frames":[{"frame":0,"value":0},{"frame":8,"value":255},{"frame":20,"value":255},{"frame":32,"value":0}]}]}
def save(file, root, tl, size=(1080,1920)):
    json.dump({"size":list(size), "fps":60, "root": n("root","Node",[root]), "timeline": tl},
              open(f"{out}/{file}.json","w"), ensure_ascii=False, indent=1)
def badge(pos):
    return img("image_mark", "images/common/red_point.png", "#e53935", (64, 64), pos, [txt("text_1", "0", 34, "#ffffff", (32, 32), z=1)], z=3)
def tab(name, label, x):
    return n(name, "Button", [txt("text_tab", label, 44, "#c2185b", (140, 55), z=2), badge((250, 90))],
             image="images/common/green_long.png", color="#ffffff", size=[280, 110], position=[x, 1350])
def lst(name, rows, size, pos, margin=12):
    return n(name, "ListView", rows, direction="vertical", size=list(size), position=list(pos), anchor=[0.5,0.5],
             inner_size=list(size), margin=margin)

# ---- the inbox: three tabs of rows, the bulk buttons ----
friend_row = img("panel_1", "images/mail/row.png", "#ffffff", (880, 170), (440, 85), [
    head((80, 85)), txt("text_name", "", 32, "#6d3b47", (345, 115), area=[350, 44], align="left"),
    txt("text_des", "", 32, "#8d6e63", (345, 55), area=[350, 44], align="left"),
    btn("button_agree", "text_agree", "同意", "#66bb6a", (170, 90), (610, 85)),
    btn("close", "text_close", "忽略", "#bdbdbd", (150, 90), (790, 85), image="images/common/gray_long.png"),
    img("image_get", "images/mail/agreed.png", "#a5d6a7", (170, 80), (700, 85), [txt("text_done", "已同意", 36, "#ffffff", (85, 40), z=1)], visible=False),
    txt("text_ignored", "已忽略", 38, "#9e9e9e", (700, 85), visible=False),
])
energy_row = img("panel_1", "images/mail/row.png", "#ffffff", (880, 170), (440, 85), [
    head((80, 85)), txt("text_name", "", 32, "#6d3b47", (345, 130), area=[350, 44], align="left"),
    txt("text_des", "", 32, "#8d6e63", (340, 82), area=[360, 44], align="left"),
    txt("text_des_0", "", 28, "#ef6c00", (340, 34), area=[360, 36], align="left", visible=False),
    btn("button_agree", "text_agree", "赠送", "#66bb6a", (170, 90), (610, 85)),
    btn("button_get", "text_get", "领取", "#ffa726", (170, 90), (610, 85)),
    btn("close", "text_close", "忽略", "#bdbdbd", (150, 90), (790, 85), image="images/common/gray_long.png"),
    img("image_get", "images/mail/agreed.png", "#a5d6a7", (170, 80), (700, 85), [txt("text_done", "已完成", 36, "#ffffff", (85, 40), z=1)], visible=False),
])
def awards(count):
    if count == 1:
        kids = [img("image_reward", "images/item/item_8.png", "#ffe082", (90, 90), (300, 60)), txt("text_num", "x1", 34, "#6d3b47", (300, 0))]
    else:
        kids = []
        for i in range(1, count + 1):
            x = 60 + (i - 1) * 140
            kids += [img(f"image_reward_{i}", "images/item/item_8.png", "#ffe082", (90, 90), (x, 60)), txt(f"text_num_{i}", "x1", 34, "#6d3b47", (x, 0))]
    return n(str(count), "Node", kids, size=[600, 120], position=[20, 40], anchor=[0, 0], visible=False)
mail_row = n("panel_1", "Node", [
    img("panel_notice", "images/mail/row.png", "#ffffff", (880, 150), (440, 75), [
        txt("text_des", "", 40, "#6d3b47", (340, 75), area=[600, 50], align="left"),
        btn("button_get", "text_open", "查看", "#42a5f5", (170, 90), (770, 75)),
        img("image_get", "images/mail/agreed.png", "#a5d6a7", (120, 60), (640, 75), visible=False),
        img("info", "images/mail/info.png", "#fff8e1", (860, 205), (440, -107), [
            txt("text_des", "", 34, "#6d3b47", (430, 102), area=[800, 180], align="left")], visible=False),
    ]),
    img("panel_reward", "images/mail/row.png", "#ffffff", (880, 150), (440, 75), [
        txt("text_des", "", 40, "#6d3b47", (340, 75), area=[600, 50], align="left"),
        btn("button_check", "text_check", "查看", "#42a5f5", (170, 90), (770, 75)),
        img("info", "images/mail/info.png", "#fff8e1", (860, 205), (440, -107), [
            txt("text_des", "", 32, "#6d3b47", (430, 175), area=[800, 44], align="left"),
            btn("button_get_0", "text_get_0", "领取", "#ffa726", (170, 80), (760, 70)),
            img("image_get", "images/mail/claimed.png", "#a5d6a7", (170, 80), (760, 70), [txt("text_done", "已领取", 34, "#ffffff", (85, 40), z=1)], visible=False),
            awards(1), awards(2), awards(3), awards(4)], visible=False),
    ]),
], size=[880, 150], anchor=[0.5, 0.5])
def empty(name, label, button=None):
    kids = [txt("text_empty", label, 40, "#8d6e63", (300, 250), area=[560, 120])]
    if button: kids.append(btn(button[0], button[1], button[2], "#66bb6a", (300, 100), (300, 90)))
    return img(name, "images/mail/empty.png", "#fce4ec", (600, 400), (450, 640), kids)
save("mail", full(children=[black(), dia([
    txt("text_title", "邮箱", 60, "#c2185b", (490, 1450), z=1),
    tab("button_friend", "好友", 190), tab("button_energy", "体力", 490), tab("button_mail", "邮件", 790),
    n("friend", "Node", [empty("image_no_add_friend", "还没有好友请求", ("button_add", "text_add", "添加好友")),
                         lst("panel_friend", [friend_row], (900, 1020), (450, 580))], size=[900, 1160], position=[40, 120], anchor=[0, 0]),
    n("energy", "Node", [empty("image_no_demand", "还没有体力消息", ("button_demand", "text_demand", "索要体力")),
                         lst("panel_energy", [energy_row], (900, 1020), (450, 580))], size=[900, 1160], position=[40, 120], anchor=[0, 0]),
    n("mail", "Node", [img("image_no_mail", "images/mail/empty.png", "#fce4ec", (700, 420), (450, 640), [
                           txt("text_title_tip", "暂时没有邮件", 44, "#c2185b", (350, 330)),
                           txt("text_tips", "", 34, "#8d6e63", (350, 160), area=[640, 220])]),
                       lst("panel_mail", [mail_row], (900, 1020), (450, 580))], size=[900, 1160], position=[40, 120], anchor=[0, 0]),
    btn("button_all_agree", "text_all_agree", "全部同意", "#66bb6a", (340, 100), (490, 70)),
    btn("button_all_ignore", "text_all_ignore", "全部忽略", "#bdbdbd", (340, 100), (490, 70), image="images/common/gray_long.png"),
    close((930, 1470)),
], (980, 1520))]), timeline("mail_in", "mail_out"))

# ---- asking friends for energy: four friends a row ----
cell = lambda c: img(str(c), "images/id/id_01.png", "#f8bbd0", (160, 160), (110 + (c - 1) * 205, 130), [
    img("image_get", "images/mail/check.png", "#43a047", (56, 56), (140, 140), z=2),
    txt("text_name", "", 26, "#6d3b47", (80, -24), area=[200, 36])])
save("mail_free_energy", full(children=[black(), dia([
    txt("text_title", "向好友索要体力", 56, "#c2185b", (450, 1180), z=1),
    lst("panel_1", [n("1", "Node", [cell(1), cell(2), cell(3), cell(4)], size=[840, 250], anchor=[0.5, 0.5])], (840, 900), (450, 640)),
    btn("button_send", "text_send", "发送请求", "#66bb6a", (360, 110), (450, 110)),
    close((850, 1200)),
], (900, 1260))]), {"animations":[{"name":"mail_free_in","start":0,"end":15},{"name":"mail_free__out","start":20,"end":32}],
     "events":[{"frame":15,"name":"mail_free_in_end"},{"frame":32,"name":"mail_free_out_end"}],
     "tracks":timeline("a", "b")["tracks"]})

# ---- the friend list: a ranking, an action panel a row, the removal mode ----
friend_list_row = n("panel_1", "Node", [
    img("image_info", "images/section/friend/info.png", "#fff8e1", (880, 100), (440, -40), [
        btn("button_demand", "text_demand", "索要体力", "#42a5f5", (260, 80), (300, 50), font=36),
        btn("button_give", "text_give", "赠送体力", "#66bb6a", (260, 80), (580, 50), font=36)], visible=False),
    n("info", "Button", [
        img("image_rank_num", "images/section/friend/rank_first.png", "#ffca28", (80, 80), (60, 80)),
        txt("text_rank_num", "4", 44, "#c2185b", (60, 80)),
        head((175, 80), 110), txt("text_name", "", 34, "#6d3b47", (440, 110), area=[380, 46], align="left"),
        txt("text_stage_label", "关卡", 30, "#8d6e63", (300, 45), align="left"),
        txt("text_stage_num", "", 34, "#6d3b47", (400, 45), area=[120, 40], align="left"),
        img("image_star", "images/common/star.png", "#ffd54f", (60, 60), (650, 80), [txt("text_star_num", "", 36, "#6d3b47", (120, 30), area=[120, 40], align="left")]),
        n("panel_delete", "Node", [n("image_select", "Button", [
            txt("text_time", "", 28, "#8d6e63", (-160, 30), area=[220, 36]),
            img("image_kong", "images/section/friend/box.png", "#ffffff", (70, 70), (40, 40), touch=False),
            img("image_get", "images/mail/check.png", "#43a047", (60, 60), (40, 40), touch=False, visible=False)],
            image="images/section/friend/box_bg.png", color="#fce4ec", size=[80, 80], position=[820, 80])], size=[880, 160], position=[0, 0], anchor=[0, 0], visible=False),
    ], image="images/section/friend/friend_rank_1.png", color="#ffffff", size=[880, 160], position=[440, 80]),
], size=[880, 160], anchor=[0.5, 0.5])
save("friend", full(children=[black(), dia([
    txt("text_title", "好友", 60, "#c2185b", (490, 1490), z=1),
    txt("text_friend_num", "", 38, "#6d3b47", (490, 1400)),
    lst("listview", [friend_list_row], (900, 1130), (490, 780), margin=10),
    btn("button_delete", "text_delete", "删除好友", "#bdbdbd", (300, 100), (200, 90), image="images/common/gray_long.png"),
    btn("button_add", "text_add", "添加好友", "#66bb6a", (300, 100), (780, 90)),
    btn("button_free", "text_free", "免费体力", "#ffa726", (240, 100), (490, 90), font=36),
    close((930, 1510)),
], (980, 1580))]), timeline("friend_in", "friend_out"))

# ---- adding friends: recommendations, search by id ----
rec_row = n("panel_1", "Node", [img("image_dia_4", "images/section/friend/friend_rank_1.png", "#ffffff", (860, 150), (430, 75), [
    head((80, 75), 110), txt("text_name", "", 34, "#6d3b47", (390, 100), area=[420, 46], align="left"),
    txt("text_stage_label", "关卡", 30, "#8d6e63", (200, 40), align="left"), txt("text_stage_num", "", 34, "#6d3b47", (300, 40), area=[100, 40], align="left"),
    img("image_star", "images/common/star.png", "#ffd54f", (44, 44), (430, 40)), txt("text_star_num", "", 34, "#6d3b47", (520, 40), area=[100, 40], align="left"),
    btn("button_add", "text_add", "加好友", "#66bb6a", (180, 86), (740, 75), font=36),
    img("image_get", "images/mail/agreed.png", "#a5d6a7", (180, 80), (740, 75), [txt("text_done", "已发送", 34, "#ffffff", (90, 40), z=1)], visible=False)])],
    size=[860, 150], anchor=[0.5, 0.5])
def header(name, label):
    return n(name, "Button", [txt("text_header", label, 44, "#ffffff", (300, 50), z=2),
                              img("image_right", "images/common/arrow.png", "#ffffff", (50, 50), (820, 50), z=2)],
             image="images/section/friend/header.png", color="#f06292", size=[900, 100], position=[450, 0])
save("friend_add", full(children=[black(), dia([
    txt("text_title", "添加好友", 60, "#c2185b", (490, 1330), z=1),
    n("system", "Node", [header("button_system", "推荐好友"), n("system_info", "Node", [
        btn("button_refresh", "text_refresh", "换一批", "#42a5f5", (220, 80), (760, -90), font=36),
        lst("listview", [rec_row], (880, 700), (450, -500))], size=[900, 800], position=[0, 0], anchor=[0, 0])],
      size=[900, 100], position=[40, 1200], anchor=[0, 0]),
    n("id", "Node", [header("button_id", "学号查找"), n("id_info", "Node", [
        img("image_mynum", "images/section/friend/mynum.png", "#fff8e1", (600, 70), (450, -90), [txt("text_mine", "我的学号：", 34, "#8d6e63", (150, 35)),
            txt("text_friend_num", "", 36, "#c2185b", (400, 35), area=[300, 44], align="left")]),
        img("image_inputbox", "images/section/friend/inputbox.png", "#ffffff", (560, 90), (330, -200), [
            txt("text", "", 30, "#915d20", (280, 45))]),
        btn("button_search", "text_search", "查找", "#66bb6a", (220, 90), (760, -200)),
        img("image_dia_5", "images/section/friend/friend_rank_1.png", "#ffffff", (860, 170), (450, -360), [
            head((80, 85), 110), txt("text_name", "", 34, "#6d3b47", (390, 115), area=[420, 46], align="left"),
            txt("text_stage_label", "关卡", 30, "#8d6e63", (200, 50), align="left"), txt("text_stage_num", "", 34, "#6d3b47", (300, 50), area=[100, 40], align="left"),
            n("button_invite", "Button", [txt("text_invite", "邀请", 40, "#1f5e8b", (90, 43), z=2)],
              image="images/common/green_long.png", color="#c8e6c9", size=[180, 86], position=[740, 85]),
        ], visible=False)], size=[900, 560], position=[0, 0], anchor=[0, 0], visible=False)],
      size=[900, 100], position=[40, 320], anchor=[0, 0]),
    close((930, 1350)),
], (980, 1420))]), timeline("friend_add_in", "friend_add_out"))

# ---- the share chooser: two targets ----
save("share", full(children=[black(), dia([
    txt("text_title", "分享到", 52, "#c2185b", (400, 450), z=1),
    img("image_bar", "images/common/YokiF.png", "#66bb6a", (200, 200), (220, 250), touch=True),
    img("image_bar_0", "images/common/YokiZ.png", "#42a5f5", (200, 200), (580, 250), touch=True),
    txt("text_price_0", "好友", 38, "#6d3b47", (220, 100)),
    txt("text_price_0_0", "空间", 38, "#6d3b47", (580, 100)),
], (800, 520), y=500)]), timeline("share_in", "share_out"))

# ---- the level-won share picture: 960 x 960, drawn off screen ----
save("share_picture", n("node", "Node", [
    n("image_bg", "Panel", background="#ffe4ec", size=[960, 960], anchor=[0, 0], z=-2),
    # Centred so that the board, halved and turned 19 degrees (755 x 885), stays on the picture.
    img("image_game_pic", "images/common/share_picture/board.png", "#f8bbd0", (540, 750), (575, 480)),
    img("image_dia", "images/common/share_picture/card.png", "#fff0f4", (420, 900), (230, 480), [
        head((210, 760), 180), txt("text_name", "", 40, "#6d3b47", (210, 630), area=[380, 50]),
        txt("text_stage_label", "我通过了", 36, "#8d6e63", (210, 530)),
        txt("text_stage_num", "", 96, "#c2185b", (210, 430)),
        txt("text_stage_tail", "关", 36, "#8d6e63", (210, 340)),
        img("image_qrcode", "images/common/share_picture/test.png", "#424242", (220, 220), (210, 150)),
    ], z=1),
], size=[960, 960], anchor=[0, 0]), {"animations":[], "events":[], "tracks":[]}, size=(960, 960))

# ---- the brag screen: ten levels in a row, or first to clear ----
def brag(name, title, line, light):
    return n(name, "Node", [
        img(light, "images/common/light.png", "#fff59d", (900, 900), (540, 1200), opacity=160),
        img("image_panel", "images/common/frame_bg.png", "#fff0f4", (860, 700), (540, 1050), [
            txt("text_title", title, 64, "#c2185b", (430, 560)), txt("text_line", line, 40, "#6d3b47", (430, 400), area=[760, 160])]),
        btn("button_share", "text_share", "炫耀一下", "#66bb6a", (400, 130), (540, 560), font=48, z=2),
    ], size=[1080, 1920], anchor=[0, 0], position=[0, 0])
stage_node = full(children=[black(), brag("panel_stage_ten", "十连胜！", "连续通过十关，快去告诉好友吧！", "image_light"),
                            brag("panel_stage_first", "第一个通关！", "你是好友中第一个通过这一关的！", "image_light_0"), close((960, 1460))])
for panel in stage_node["children"][1:3]:
    panel["children"][2]["children"].append(img("image_share_reward", "images/common/reward_badge.png", "#ffecb3", (150, 80), (380, 120), [
        img("image_reward", "images/shop/gold.png", "#ffd54f", (60, 60), (40, 40)), txt("text_reward", "x1k", 34, "#6d3b47", (105, 40))], z=3))
save("share_stage", stage_node, {"animations":[{"name":"light","start":0,"end":120}], "events":[], "tracks":[
    {"node":"image_light","property":"rotation","frames":[{"frame":0,"value":0},{"frame":120,"value":360}]},
    {"node":"image_light_0","property":"rotation","frames":[{"frame":0,"value":0},{"frame":120,"value":360}]}]})

# ---- invitations: the count, five tiers, the inviter's id, the invite link ----
tier_row = n("panel_1", "Node", [
    n("info", "Button", [txt("text_num", "1", 40, "#ffffff", (80, 40), z=2), txt("text_people", "人", 30, "#ffffff", (140, 40), z=2)],
      image="images/invite/fnum1.png", color="#f06292", size=[200, 80], position=[150, 65]),
    img("image_box", "images/weekgame/box_1.png", "#ffb74d", (110, 100), (560, 65), touch=True),
    img("image_get", "images/invite/got.png", "#a5d6a7", (180, 80), (560, 65), [txt("text_done", "已领取", 34, "#ffffff", (90, 40), z=1)], visible=False),
], size=[860, 130], anchor=[0.5, 0.5])
save("invite_reward", full(children=[black(), dia([
    txt("text_title", "邀请好友", 60, "#c2185b", (490, 1450), z=1),
    img("image_num_dia", "images/invite/num_bg.png", "#fff8e1", (600, 100), (490, 1340), [
        txt("text_label", "已邀请好友：", 38, "#8d6e63", (200, 50)), txt("text_num", "0", 48, "#c2185b", (420, 50))]),
    txt("image_string", "输入邀请你的好友的学号，领取超大体力药水", 32, "#ef6c00", (490, 1250), area=[900, 44]),
    lst("listview", [tier_row], (860, 740), (490, 830)),
    img("image_dia_down", "images/invite/down.png", "#fce4ec", (920, 150), (490, 350), [
        img("image_inputbox", "images/section/friend/inputbox.png", "#ffffff", (560, 90), (320, 75), [
            n("text", "TextField", placeholder="请输入邀请人的学号", font_size=32, color="#915d20", position=[280, 45], max_length=10)]),
        btn("button_get", "text_get", "确定", "#66bb6a", (220, 90), (780, 75))], z=2),
    n("button_add_vireo", "Button", [txt("text_add_vireo", "邀请好友", 44, "#ffffff", (210, 60), z=2),
        img("image_vireo_reward", "images/common/reward_badge.png", "#ffecb3", (150, 70), (400, 110), [
            img("image_vireo_item", "images/shop/energy_1.png", "#81d4fa", (50, 50), (35, 35)), txt("text_vireo_num", "x1", 32, "#6d3b47", (100, 35))], z=3)],
      image="images/common/green_long.png", color="#66bb6a", size=[420, 120], position=[490, 150]),
    close((930, 1470)),
], (980, 1520))]), timeline("friend_in", "friend_out"))
