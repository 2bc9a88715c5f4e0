# Writes the layouts of the start scene, the loading scenes and the settings and about panels
# (res/layouts/startlogo, home, loading, loading_0, setting, about): python3 gen_shell_layouts.py res/layouts
import json, sys
out = sys.argv[1]
def n(name, type="Node", children=(), **kw):
    d = {"name": name, "type": type}
    d.update(kw)
    if children: d["children"] = list(children)
    return d
def full(name="node", children=(), **kw):
    return n(name, "Node", children, size=[1080,1920], anchor=[0.5,0.5], percent_position=[0.5,0.5], percent_size=[1,1], **kw)
def txt(name, text, size, color="#ffffff", pos=(0,0), **kw):
    return n(name, "Text", text=text, font_size=size, color=color, position=list(pos), **kw)
def save(file, root, timeline):
    json.dump({"size":[1080,1920], "fps":60, "root": n("root","Node",[root]), "timeline": timeline},
              open(f"{out}/{file}.json","w"), ensure_ascii=False, indent=1)
def bar(y):
    return n("image_loading", "Image", [n("loadingbar", "LoadingBar", image="images/common/loading_bar.png",
             color="#ff80ab", percent=0, size=[700, 36], position=[370, 30])],
             image="images/common/loading_bg.png", color="#5d4037", size=[740, 60], position=[540, y], percent_position=[0.5, y/1920])

# The logo before the title: fades in, holds, fades out.
save("startlogo", full(children=[
    n("panel_bg", "Panel", background="#fff8e1", size=[1080,1920], anchor=[0.5,0.5], percent_position=[0.5,0.5], percent_size=[1,1]),
    n("image_logo", "Image", [txt("text_logo", "甜心工作室", 72, "#ffffff", (260, 130))],
      image="images/logo/studio_logo.png", color="#ff8a65", size=[520, 260], position=[540, 960], percent_position=[0.5, 0.5]),
]), {"animations":[{"name":"start","start":0,"end":100}], "events":[{"frame":100,"name":"start_end"}],
     "tracks":[{"node":"image_logo","property":"opacity","frames":[{"frame":0,"value":0},{"frame":25,"value":255},{"frame":80,"value":255},{"frame":100,"value":0}]}]})

# The start scene's layout: the login buttons under "node".
# Transparent: the title animation shows through it, over the scene's background.
save("home", full(children=[
    bar(300),
    n("button_guest", "Button", [txt("text_guest", "开始游戏", 64, "#ffffff", (230, 75), z=1)],
      image="images/common/green_long.png", color="#66bb6a", size=[460, 150], position=[540, 560], percent_position=[0.5, 560/1920]),
    n("button_vireo", "Button", [txt("text_vireo", "微信登录", 56, "#ffffff", (210, 65), z=1)],
      image="images/common/green_long.png", color="#43a047", size=[420, 130], position=[540, 400], visible=False),
    n("button_yoki", "Button", [txt("text_yoki", "QQ登录", 56, "#ffffff", (210, 65), z=1)],
      image="images/common/blue_long.png", color="#42a5f5", size=[420, 130], position=[540, 250], visible=False),
]), {"animations":[{"name":"home","start":0,"end":0}], "events":[], "tracks":[]})

# Hub to level: the level's tip picture and the bar.
save("loading_0", full(children=[
    n("panel_bg", "Panel", background="#4a2c6b", size=[1080,1920], anchor=[0.5,0.5], percent_position=[0.5,0.5], percent_size=[1,1], z=-1),
    n("image_tips", "Image", image="images/guide/guide_1.png", color="#7e57c2", size=[860, 860], position=[540, 1100], percent_position=[0.5, 1100/1920]),
    txt("text_loading", "关卡加载中...", 48, "#ffffff", (540, 480), percent_position=[0.5, 480/1920]),
    bar(380),
]), {"animations":[], "events":[], "tracks":[]})

# Level to hub: a walking figure, a tip and the bar.
save("loading", full(children=[
    n("panel_bg", "Panel", background="#ffcc80", size=[1080,1920], anchor=[0.5,0.5], percent_position=[0.5,0.5], percent_size=[1,1], z=-1),
    n("image_tamo", "Image", image="images/loading/tamo.png", color="#ff7043", size=[220, 220], position=[340, 760]),
    n("image_tips_dia", "Image", [txt("text_tips", "", 44, "#5d4037", (430, 90), area=[800, 160])],
      image="images/common/text_bg.png", color="#fff3e0", size=[860, 180], position=[540, 1180], percent_position=[0.5, 1180/1920]),
    bar(520),
]), {"animations":[{"name":"tamo_move","start":0,"end":120}], "events":[],
     "tracks":[{"node":"image_tamo","property":"position","frames":[{"frame":0,"value":[340,760]},{"frame":60,"value":[740,760]},{"frame":120,"value":[340,760]}]}]})

# Settings panel.
def sw(name, label, x):
    return n(name, "Button", [txt("text_"+name.split("_")[1], label, 44, "#1975 9e".replace(" ",""), (130, 50), z=2)],
             image="images/setting/switch.png", color="#b3e5fc", size=[260, 100], position=[x, 60])
head_row = n("panel_1", "Node", [n(f"button_{c}", "Button", [n(f"button_{c}_dia", "Image", image="images/setting/head_frame.png", color="#ffffff", size=[150,150], position=[75,75], touch=False, opacity=90)],
              image=f"images/head/head_0{c}.png", color="#ffab91", size=[140, 140], position=[90 + (c-1)*180, 90]) for c in range(1,5)], size=[720, 180])
save("setting", full(children=[
    n("image_black", "Panel", background="#000000", opacity=150, size=[1080,1920], anchor=[0.5,0.5], percent_position=[0.5,0.5], percent_size=[1,1]),
    n("image_dia", "Image", [
        txt("text_title", "设置", 60, "#c2185b", (430, 1080), z=1),
        n("panel_info", "Node", [
            n("image_head", "Button", [n("image_head_dia", "Image", image="images/setting/head_frame.png", color="#ffffff", size=[190,190], position=[90,90], touch=False, opacity=80)],
              image="images/head/head_01.png", color="#ffab91", size=[180, 180], position=[120, 120]),
            n("image_name_dia", "Image", [n("name_input", "TextField", placeholder="", font_size=40, color="#5d4037", position=[220, 45])],
              image="images/setting/name_bg.png", color="#ffffff", size=[440, 90], position=[470, 170], touch=False),
            txt("text_id_title", "ID:", 40, "#6d3b47", (290, 70)),
            txt("text_id", "", 40, "#6d3b47", (520, 70)),
        ], size=[760, 240], position=[50, 780], anchor=[0, 0]),
        n("image_button_dia", "Image", [sw("button_audio", "音效", 200), sw("button_music", "音乐", 560)],
          image="images/setting/switch_bar.png", color="#fce4ec", size=[760, 120], position=[430, 620]),
        n("button_cdkey", "Button", [txt("text_cdkey", "礼包码", 48, "#ffffff", (150, 55), z=1)],
          image="images/common/blue_long.png", color="#42a5f5", size=[300, 110], position=[240, 460]),
        n("button_about", "Button", [txt("text_about", "关于", 48, "#ffffff", (150, 55), z=1)],
          image="images/common/blue_long.png", color="#42a5f5", size=[300, 110], position=[620, 460]),
        n("button_logout", "Button", [txt("text_logout", "退出登录", 48, "#ffffff", (150, 55), z=1)],
          image="images/common/red_long.png", color="#ef5350", size=[300, 110], position=[430, 320]),
        txt("text_text_yoki", "", 38, "#6d3b47", (430, 200), area=[760, 60]),
        n("image_id_dia", "Image", [n("list", "ListView", [head_row], direction="vertical", size=[740, 560], position=[20, 20], inner_size=[740, 560])],
          image="images/setting/head_list_bg.png", color="#fff3e0", size=[780, 600], position=[430, 500], visible=False, z=5),
        n("button_close", "Button", [txt("text_x", "×", 72, "#ffffff", (48, 50), z=1)],
          image="images/common/close_round.png", color="#ec407a", size=[96, 96], position=[830, 1100], z=6),
    ], image="images/common/frame_bg.png", color="#fff0f4", size=[860, 1160], position=[540, 960], percent_position=[0.5, 0.5], z=1),
]), {"animations":[{"name":"setting_in","start":0,"end":15},{"name":"setting_out","start":20,"end":32}],
     "events":[{"frame":15,"name":"setting_in_end"},{"frame":32,"name":"setting_out_end"}],
     "tracks":[{"node":"image_dia","property":"scale","frames":[{"frame":0,"value":[0.3,0.3]},{"frame":12,"value":[1.05,1.05]},{"frame":15,"value":[1,1]},{"frame":20,"value":[1,1]},{"frame":32,"value":[0.3,0.3]}]},
               {"node":"image_dia","property":"opacity","frames":[{"frame":0,"value":0},{"frame":8,"value":255},{"frame":20,"value":255},{"frame":32,"value":0}]}]})

save("about", full(children=[
    n("image_black", "Panel", background="#000000", opacity=150, size=[1080,1920], anchor=[0.5,0.5], percent_position=[0.5,0.5], percent_size=[1,1]),
    n("image_dia", "Image", [
        txt("text_title", "关于", 60, "#c2185b", (410, 760), z=1),
        txt("text_about", "糖果连连看\n把三个或更多相连的同色糖果连起来消除。\n客服邮箱：help@sugar.example", 40, "#6d3b47", (410, 420), area=[720, 400]),
        n("button_close", "Button", [txt("text_x", "×", 72, "#ffffff", (48, 50), z=1)],
          image="images/common/close_round.png", color="#ec407a", size=[96, 96], position=[790, 790], z=2),
    ], image="images/common/frame_bg.png", color="#fff0f4", size=[820, 840], position=[540, 960], percent_position=[0.5, 0.5], z=1),
]), {"animations":[{"name":"about","start":0,"end":0}], "events":[], "tracks":[]})

# The share picture: drawn off screen, never shown. The game's picture and the level number are
# hidden by the code that draws it; the background is the share type's picture.
def share_root(children):
    return n("node", "Node", children, size=[720, 1280], anchor=[0, 0])
json.dump({"size":[720,1280], "fps":60, "root": n("root","Node",[share_root([
    n("image_game_pic", "Image", image="", color="#ffffff", size=[600, 600], position=[360, 760]),
    n("image_dia", "Image", [
        txt("text_stage_num", "", 64, "#c2185b", (360, 1000)),
        n("image_id", "Image", image="images/head/head_01.png", color="#ffab91", size=[160, 160], position=[150, 200]),
        txt("text_name", "", 40, "#5d4037", (260, 200), anchor=[0, 0.5], area=[230, 110]),
        n("image_qrcode", "Image", image="images/common/share_picture/test.png", color="#424242", size=[180, 180], position=[590, 170]),
    ], image="images/common/share_picture/share_picture_2.jpg", color="#f48fb1", size=[720, 1280], position=[360, 640]),
])], size=[720, 1280]), "timeline": {"animations":[], "events":[], "tracks":[]}},
          open(f"{out}/share_picture.json","w"), ensure_ascii=False, indent=1)
