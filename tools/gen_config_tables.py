#!/usr/bin/env python3
"""Writes the configuration tables under res/script as JSON.

A table is a JSON array when its keys run 1..n, else an object whose keys are whole numbers.
Fixed content is transcribed below; the campaign rows and the later album cards are made by rule:

- Level L (1..160): section by the 20/20/20/20/20/30/30 split; one-star goal 3000 + 250 (L - 1),
  two stars 1.5x, three stars 2x; gold rates 0.5/1.0/1.5; first-win gold 1000 + 200 (s - 1),
  second win half of it, later wins 100 + 20 (s - 1), s the section. Tutorial levels carry a
  tutorial_config {"lesson": ...} and random_seed 1000 + L.
- Card n (12..48): drops at level 76 + floor((n - 12) * 7 / 3); its rank is its place (1..3) in the
  unlock list of the skin that names it.

Run from anywhere: python3 tools/gen_config_tables.py
"""
import argparse
import json
import os
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "res", "script")


def pairs(*flat):
    """("item_01", 1, "item_02", 5) -> [{"item_id": .., "item_num": ..}, ...]"""
    return [{"item_id": flat[i], "item_num": flat[i + 1]} for i in range(0, len(flat), 2)]


# ---------------------------------------------------------------- items
BAG = [
    # item_id, name, rank, res_key, is_show, can_use, add_item, skill, limited, description
    ("item_01", "体力", 0, "images/shop/energy.png", False, False, [], None, None, "体力单位"),
    ("item_02", "金币", 0, "images/shop/gold.png", False, False, [], None, None, "金币单位"),
    ("item_03", "钻石", 0, "images/shop/jewel.png", False, False, [], None, None, "钻石单位"),
    ("item_101", "小体力药水", 1, "images/shop/energy_1.png", True, True, [["item_01", 1]], None, None,
     "使用后增加1点体力"),
    ("item_102", "大体力药水", 2, "images/shop/energy_2.png", True, True, [["item_01", 3]], None, None,
     "使用后增加3点体力"),
    ("item_103", "超大体力药水", 0, "images/shop/energy_3.png", True, True, [["item_01", 100]], None, None,
     "使用后补满体力"),
    ("item_201", "+2步", 3, "images/item/item_5.png", True, False, [], None, None, "游戏开局时，额外增加二步"),
    ("item_202", "炸弹糖果", 4, "images/item/boom.png", True, False, [], None, None,
     "游戏开始时，随机将棋盘内的\n一个糖果变成炸弹糖果"),
    ("item_203", "闪电糖果", 5, "images/item/flash.png", True, False, [], None, None,
     "游戏开始时，随机将棋盘内的\n一个糖果变成闪电糖果"),
    ("item_301", "大锤子", 6, "images/item/item_0.png", True, False, [], "HammerSkill", None,
     "消除棋盘内的一个糖果或者障碍"),
    ("item_302", "Brusk炸弹", 7, "images/item/item_1.png", True, False, [], "BombSkill", None,
     "在棋盘内任一位置制造出爆炸效果"),
    ("item_303", "百变糖果", 8, "images/item/item_3.png", True, False, [], "CandySkill", None,
     "将棋盘内任意一个糖果变成\n百变糖果"),
    ("item_304", "彩虹桥", 9, "images/item/item_2.png", True, False, [], "LineSkill", None,
     "可无视距离、方向和数量连接\n同色糖果"),
    ("item_305", "+5步", 10, "images/item/item_4.png", True, False, [], "MoveSkill", None, "额外增加5步"),
    ("item_401", "+3体力上限", 0, "images/shop/energy_toplimit.png", False, False, [], None, None,
     "体力上限永久+3"),
    ("item_501", "限时大锤子", 0, "images/item/item_0_1.png", True, False, [], "HammerSkill", True,
     "限时一天，消除棋盘内\n的一个糖果或者障碍"),
    ("item_502", "限时Brusk炸弹", 0, "images/item/item_1_1.png", True, False, [], "BombSkill", True,
     "限时一天，在棋盘内\n任一位置制造出爆炸效果"),
    ("item_503", "限时百变糖果", 0, "images/item/item_3_1.png", True, False, [], "CandySkill", True,
     "限时一天，将棋盘内\n任意一个糖果变成百变糖果"),
    ("item_504", "限时彩虹桥", 0, "images/item/item_2_1.png", True, False, [], "LineSkill", True,
     "限时一天，可无视距离、\n方向和数量连接同色糖果"),
    ("item_104", "无限体力", 0, "images/shop/energy_4.png", True, False, [], None, False, "无限体力"),
    ("item_033", "3钻石", 0, "images/shop/jewel.png", True, False, [], None, False, "3钻石"),
]


def bag_info():
    rows = []
    for item_id, name, rank, res, show, use, add, skill, limited, desc in BAG:
        row = {"item_id": item_id, "item_name": name, "item_rank": rank, "res_key": res,
               "description": desc, "is_show": show, "can_use": use, "add_item": add}
        if skill is not None:
            row["skill_name"] = skill
        if limited is not None:
            row["is_limited_time"] = limited
        rows.append(row)
    return rows


def prop_info():
    rows = {}
    for key, item_id, level, uses, lock, desc in [
        (1, "item_301", 8, 3, None, "消除棋盘内的一个糖果或者障碍"),
        (2, "item_302", 14, 3, None, "在棋盘内任一位置制造出\n爆炸效果"),
        (3, "item_303", 18, 3, None, "将棋盘内任意一个糖果变成\n百变糖果"),
        (4, "item_304", 23, 3, None, "可无视距离、方向和数量连接\n同色糖果"),
        (5, "item_305", 24, 3, None, "额外增加5步"),
        (7, "item_201", 5, None, "5关解锁", "游戏开局时，\n额外增加二步"),
        (8, "item_202", 21, None, "21关解锁", "游戏开始时，随机将棋盘内的\n一个糖果变成炸弹糖果"),
        (9, "item_203", 26, None, "26关解锁", "游戏开始时，随机将棋盘内的\n一个糖果变成闪电糖果"),
        (10, "item_501", 8, 3, None, "限时一天，消除棋盘内的一个糖果或者障碍"),
        (11, "item_502", 14, 3, None, "限时一天，在棋盘内任一位置制造出\n爆炸效果"),
        (12, "item_503", 18, 3, None, "限时一天，将棋盘内任意一个糖果变成\n百变糖果"),
        (13, "item_504", 23, 3, None, "限时一天，可无视距离、方向和数量连接\n同色糖果"),
    ]:
        row = {"item_id": item_id, "description": desc, "Unlock_level": level}
        if uses is not None:
            row["use_times"] = uses
        if lock is not None:
            row["lock_text"] = lock
        rows[key] = row
    return rows


GIFTS = [  # gift level, item, amount, what the toast calls it
    (10, "item_02", 3500, "金币奖励"), (15, "item_02", 3500, "金币奖励"), (20, "item_03", 15, "钻石奖励"),
    (30, "item_303", 1, "百变糖果"), (40, "item_304", 1, "彩虹桥"), (55, "item_305", 1, "+5步"),
    (65, "item_03", 20, "钻石奖励"), (75, "item_302", 1, "大炸弹"), (90, "item_303", 1, "百变糖果"),
    (100, "item_304", 1, "彩虹桥"), (125, "item_305", 1, "+5步"), (135, "item_03", 1, "钻石奖励"),
    (145, "item_302", 1, "大炸弹"), (160, "item_303", 1, "百变糖果"),
]


def gift_info():
    return [{"gift_id": "gift_%d" % n, "click_text": "到达第%d关可以\n获得%s哦" % (level, what),
             "item_id": item, "item_num": num}
            for n, (level, item, num, what) in enumerate(GIFTS, 1)]


def commodity_item():
    return [{"id": "item_033", "name": "3钻石", "resource": "images/shop/jewel.png",
             "cost": [{"type": "rmb", "price": 1, "discount": 10}],
             "content": [{"type": "ENTITY", "itemid": "item_03", "amount": 3}]}]


# ---------------------------------------------------------------- levels and sections
SECTION_SIZES = [20, 20, 20, 20, 20, 30, 30]
FEATURES = {7: "sign", 12: "task", 16: "invite_reward", 18: "weekgame"}
TUTORIALS = {1: "link", 2: "special", 3: "skill", 5: "item_201", 8: "item_301", 14: "item_302",
             18: "item_303", 21: "item_202", 23: "item_304", 24: "item_305", 26: "item_203"}
LAST_LEVEL = sum(SECTION_SIZES)


def section_of(level):
    first = 1
    for section, size in enumerate(SECTION_SIZES, 1):
        if level < first + size:
            return section
        first += size
    raise ValueError(level)


def mission_info():
    rows = {0: {"mission_section": 1, "mission_level": 0, "mission_id": "mission_0",
                "star_goal": [26780, 40171, 53561], "reward_rate": [0.5, 1.0, 1.5],
                "reward_gold": 1000, "second_gold": 500, "third_gold": 100}}
    gifts = {level: "gift_%d" % n for n, (level, _, _, _) in enumerate(GIFTS, 1)}
    for level in range(1, LAST_LEVEL + 1):
        s = section_of(level)
        one = 3000 + 250 * (level - 1)
        row = {"mission_section": s, "mission_level": level, "mission_id": "mission_%03d" % level,
               "star_goal": [one, one * 3 // 2, one * 2], "reward_rate": [0.5, 1.0, 1.5],
               "reward_gold": 1000 + 200 * (s - 1), "second_gold": (1000 + 200 * (s - 1)) // 2,
               "third_gold": 100 + 20 * (s - 1)}
        opens = FEATURES.get(level) or gifts.get(level)
        if opens:
            row["new_system"] = opens
        if level in TUTORIALS:
            row["random_seed"] = 1000 + level
            row["tutorial_config"] = {"lesson": TUTORIALS[level]}
        rows[level] = row
    return rows


def section_info():
    maps = ["stage_japan.csb", "stage_ice.csb", "stage_forest.csb", "stage_china.csb",
            "stage_desert.csb", "stage_sunny.csb", "stage_sava.csb", "stage_sava.csb"]
    heights = [0.5, 0.42, 0.55, 0.55, 0.50, 0.50, 0.50, 0.50]
    counts = [20, 20, 20, 20, 20, 30, 30, 20]
    rows = []
    for i in range(8):
        pic = min(i + 1, 7)  # section 8 has section 7's pictures
        rows.append({"section_id": i + 1, "game_bg_res": "images/background/game_bkg_%d.jpg" % pic,
                     "map_csb": maps[i], "button_stage_res": "images/stage_map/%d_button_stage.png" % (100 + pic),
                     "mission_count": counts[i], "height_rate": heights[i]})
    return rows


def map_effect_config():
    def spine(*entries):
        return {key: {"x": 0, "y": 0, "name": name} for key, name in entries}
    return [
        {"section_id": 1, "particle": {}, "spine": spine(("SPINE_MAP_JAPAN", "japen"))},
        {"section_id": 2, "particle": {}, "spine": spine(("SPINE_MAP_ICEIAND", "iceiand_1"))},
        {"section_id": 3, "particle": {"PARTICLE_AMAZON": {"x": 602, "y": 1280}},
         "spine": spine(("SPINE_MAP_AMAZON", "amazon_1"))},
        {"section_id": 4, "particle": {"PARTICLE_CHINA_2": {"x": 1107, "y": 2108}},
         "spine": spine(("SPINE_MAP_CHINA", "china_1"), ("SPINE_MAP_CHINA_1", "china_2"))},
        {"section_id": 5, "particle": {"PARTICLE_EGYPT": {"x": 1080, "y": 3630}},
         "spine": spine(("SPINE_MAP_EGYPT", "egypt"))},
        {"section_id": 6, "particle": {}, "spine": spine(("SPINE_MAP_SUNNY", "sunny"))},
        {"section_id": 7, "particle": {}, "spine": spine(("SPINE_MAP_SAVA", "sava"))},
    ]


# ---------------------------------------------------------------- roles, skins, skills, avatars, cards
ROLES = [  # digit, name, skins in display order
    (1, "Tamo", ["skin_101", "skin_102", "skin_103", "skin_104", "skin_105"]),
    (2, "Lunet", ["skin_201", "skin_202", "skin_203"]),
    (3, "Tovik", ["skin_301", "skin_302", "skin_303"]),
    (4, "Quib", ["skin_401", "skin_402", "skin_403"]),
    (5, "Rivel", ["skin_501", "skin_502"]),
]


def role_info():
    return [{"role_id": "role_%d01" % d, "role_name": name, "skill_id": "skill_%02d" % d,
             "res_key": "images/role_info/%s.png" % name.lower(), "max_level": 20,
             "ui_spine_name": "SPINE_UI_" + name.upper(), "game_spine_name": "SPINE_GAME_" + name.upper(),
             "skin_id_list": skins} for d, name, skins in ROLES]


def role_levels():
    return [{"level": L, "gold_cost": 500 * L, "jewel_cost": 15 * (L - 9) if 10 <= L <= 19 else 0,
             "atk_add": 10 * L, "score_add": (L // 2) / 100, "gold_add": ((L + 1) // 2) / 100}
            for L in range(1, 21)]


SKINS = [  # skin, atk, score, gold, cards
    ("skin_101", 100, 0.1, 0.1, [""]),
    ("skin_102", 110, 0.11, 0.11, [1, 2, 6]),
    ("skin_103", 120, 0.12, 0.12, [3, 7, 8]),
    ("skin_104", 140, 0.13, 0.13, [4, 10, 14]),
    ("skin_105", 160, 0.14, 0.14, [5, 11, 13]),
    ("skin_201", 205, 0.16, 0.14, [16, 17, 19]),
    ("skin_202", 210, 0.17, 0.15, [18, 20, 22]),
    ("skin_203", 215, 0.18, 0.16, [9, 21, 23]),
    ("skin_204", 225, 0.19, 0.17, [12, 15, 24]),
    ("skin_301", 200, 0.15, 0.16, [25, 26, 28]),
    ("skin_302", 210, 0.16, 0.17, [27, 29, 31]),
    ("skin_303", 220, 0.17, 0.18, [30, 32, 33]),
    ("skin_304", 240, 0.18, 0.19, [49, 50, 51]),
    ("skin_401", 210, 0.16, 0.15, [34, 35, 37]),
    ("skin_402", 220, 0.17, 0.16, [36, 38, 39]),
    ("skin_403", 230, 0.18, 0.17, [40, 47, 48]),
    ("skin_404", 220, 0.19, 0.18, [52, 53, 54]),
    ("skin_501", 210, 0.17, 0.16, [41, 43, 45]),
    ("skin_502", 220, 0.18, 0.17, [44, 46, 42]),
    ("skin_503", 230, 0.19, 0.18, [56, 57, 58]),
]


def card_id(n):
    return "book_%03d" % n


def skin_info():
    names = {d: name.lower() for d, name, _ in ROLES}
    rows = []
    for skin_id, atk, score, gold, cards in SKINS:
        digit, number = int(skin_id[5]), int(skin_id[6:])
        word = names[digit]
        rows.append({"skin_id": skin_id, "res_key": "images/skin/%s/%s_%d.png" % (word, word, 99 + number),
                     "spine_json": "", "spine_atlas": "", "init_atk": atk, "init_score_add": score,
                     "init_gold_add": gold, "skill_id": "skill_%02d" % digit,
                     "unlock_condition": [c if c == "" else card_id(c) for c in cards]})
    return rows


def skill_info():
    rows = [
        ("TamoSkill", "\n随机把棋盘内的一个糖\n果变成线形特效糖果", "线形魔法",
         [58, 55, 55, 52, 52], [1, 1, 1, 1, 2],
         ["减少5%技能的冷却", "特效将变为十字特效", "减少10%技能的冷却", "生成2个特效，效果为十字或\n线形特效"]),
        ("LunetSkill", "\n随机消除棋盘内的2个\n障碍", "暴力人格",
         [55, 52, 52, 47, 47], [2, 2, 3, 3, 4],
         ["减少5%技能的冷却", "每次消除障碍数量变为3个", "减少15%技能的冷却", "每次消除障碍数量变为4个"]),
        ("TovikSkill", "\n随机把棋盘内的一个糖\n果变成炸弹特效", "爆破专家",
         [58, 55, 52, 50, 47], [1, 1, 1, 2, 2],
         ["减少5%技能的冷却", "概率出现两个炸弹", "减少15%技能的冷却", "必定出现两个炸弹"]),
        ("QuibSkill", "\n步数额外增加两步", " 坚持不懈",
         [65, 62, 59, 59, 53], [2, 2, 2, 3, 3],
         ["减少5%技能的冷却", "减少10%技能的冷却", "步数增加变为3步", "减少20%技能的冷却"]),
        ("RivelSkill", "\n随机把棋盘内的3个\n糖果变成百变糖果", "糖果变变变",
         [60, 57, 57, 54, 54], [3, 3, 4, 4, 5],
         ["减少5%技能的冷却", "百变糖果数量增加为4个", "减少10%技能的冷却", "百变糖果数量增加为5个"]),
    ]
    heads = [1, 6, 9, 12, 15]
    return [{"skill_id": "skill_%02d" % i, "class_name": cls, "description": desc, "skill_name": name,
             "res_key": "images/id/id_%02d.png" % heads[i - 1], "trigger_condition": trig,
             "change_num": change, "up_level": [0, 5, 10, 15, 20], "skill_lv_des": lv}
            for i, (cls, desc, name, trig, change, lv) in enumerate(rows, 1)]


def head_info():
    return [{"head_id": "head_%02d" % n, "res_key": "images/id/id_%02d.png" % n} for n in range(1, 17)]


def random_name_info():
    adjectives = ["早熟的", "腹黑的", "容易吃醋的", "热情的", "好色的", "迟钝的", "乐观的", "沉默寡言的", "凶暴的",
                  "任性的", "心地善良的", "爱哭的", "胆小的", "呆呆的", "深藏不露的", "温柔的", "成熟稳重的",
                  "多愁善感的", "活泼开朗的", "害羞的"]
    return [adjectives, [name for _, name, _ in ROLES]]


def buckets(bound, label, rows):
    """Analytics bucket rows in ascending order: (bound, label) pairs."""
    return [{bound: b, label: text} for b, text in rows]


def stats_tables():
    score = [(10000, "0~10000"), (15000, "10001~15000"), (20000, "15001~20000"), (23333, "20001~23333"),
             (26666, "23334~26666"), (30000, "26667~30000"), (32500, "30001~32500"), (35000, "32501~35000"),
             (37500, "35001~37500"), (40000, "37501~40000")]
    score += [(41000 + 1000 * k, "%d~%d" % (40001 + 1000 * k, 41000 + 1000 * k)) for k in range(8)]
    score += [(50000, "49001~50000"), (52500, "50001~52500"), (55000, "52501~55000"), (57500, "55001~57500"),
              (60000, "57501~60000"), (10000000, "60000以上")]
    time = [(30 * k, "%d~%d" % (0 if k == 1 else 30 * k - 29, 30 * k)) for k in range(1, 11)] + [(10000, "300以上")]
    use = [(5, "0~5")] + [(5 + 3 * k, "%d~%d" % (3 + 3 * k, 5 + 3 * k)) for k in range(1, 16)]
    surplus = [(2 * k, "%d~%d" % (2 * k - 1, 2 * k)) for k in range(1, 6)] + [(100, "10以上")]
    blood = [(100, "0~100"), (200, "100~200")] + [(100 * k, "%d~%d" % (100 * k - 99, 100 * k)) for k in range(3, 11)]
    blood += [(100000, "1000以上")]
    conch = [(500 * k, "%d~%d" % (500 * (k - 1), 500 * k - 1)) for k in range(1, 13)] + [(10000000, "6000以上")]
    return {
        "stats_score_section_info": buckets("max_score", "score_scetion", score),
        "stats_finish_time_section_info": buckets("max_time", "time_scetion", time),
        "stats_use_step_section_info": buckets("max_step", "step_scetion", use),
        "stats_surplus_step_section_info": buckets("max_step", "step_scetion", surplus),
        "stats_boss_blood_remain_section_info": buckets("max_blood", "blood_scetion", blood),
        "stats_weekly_challenge_conch_once_num_section_info": buckets("max_once_num", "once_num_scetion", conch),
    }


GIVEN_CARDS = {1: (1, 2), 2: (1, 6), 3: (1, 10), 4: (1, 38), 5: (1, 56), 6: (2, 8), 7: (2, 21),
               8: (2, 33), 9: (3, 40), 10: (2, 57), 11: (2, 75)}
ALBUM_SIZE = 48


def card_place(n):
    """Place (1..3) of card n in the unlock list of the skin that names it."""
    for _, _, _, _, cards in SKINS:
        if n in cards:
            return cards.index(n) + 1
    raise ValueError(n)


def book_info():
    rows = []
    for n in range(1, ALBUM_SIZE + 1):
        rank, level = GIVEN_CARDS.get(n) or (card_place(n), 76 + (n - 12) * 7 // 3)
        rows.append({"book_id": card_id(n), "book_name": "", "res_key": "images/book/book_%02d.png" % n,
                     "books_rank": rank, "generate_mission_id": "mission_%03d" % level,
                     "description": "这是一个图鉴" if n == 1 else ""})
    return rows


# ---------------------------------------------------------------- shop
def shop_gift():
    return [
        {"gift_name": "新手礼包", "currency": "rmb", "cost": 1, "original_cost": 15,
         "gift_item": pairs("item_301", 1, "item_03", 20, "item_305", 1, "item_101", 3)},
        {"gift_name": "道具礼包", "currency": "rmb", "cost": 18, "original_cost": 30,
         "gift_item": pairs("item_301", 2, "item_303", 2, "item_305", 2, "item_304", 2, "item_302", 2)},
        {"gift_name": "体力礼包", "currency": "rmb", "cost": 18, "original_cost": 30,
         "gift_item": pairs("item_101", 3, "item_102", 3, "item_103", 3)},
        {"gift_name": "新手礼包", "currency": "rmb", "cost": 6, "original_cost": 18,
         "gift_item": pairs("item_302", 1, "item_305", 1, "item_303", 1, "item_304", 1)},
    ]


def shop_currency(kind, rows):
    return [{"%s_num" % kind: num, "give_%s_num" % kind: 0, "res_key": res, "currency": "rmb", "cost": cost,
             "is_sell_well": best} for num, res, cost, best in rows]


def shop_item():
    rows = [("item_101", 1, "jewel", 5, False, 5, 10), ("item_102", 1, "jewel", 17, True, 15, 9),
            ("item_103", 1, "jewel", 85, True, 76, 9), ("item_301", 3, "jewel", 108, True, 97, 9),
            ("item_302", 3, "jewel", 126, True, 113, 9), ("item_303", 3, "jewel", 108, True, 97, 9),
            ("item_304", 3, "jewel", 168, True, 151, 9), ("item_305", 3, "jewel", 81, True, 73, 9),
            ("item_201", 1, "gold", 10000, False, 4000, 5), ("item_202", 1, "gold", 9000, False, 4500, 5),
            ("item_203", 1, "gold", 22000, False, 5000, 5), ("item_401", 1, "jewel", 60, True, 60, 10)]
    return [{"item_id": i, "item_num": n, "currency": c, "cost": cost, "is_show": show, "sale_cost": sale,
             "discount": disc} for i, n, c, cost, show, sale, disc in rows]


def springsale_info():
    rows = [("限时特惠礼包", 18, None, pairs("item_303", 1, "item_304", 1, "item_03", 180, "item_02", 60000)),
            ("限购礼包", 1, None, pairs("item_03", 45, "item_303", 1, "item_304", 1)),
            ("体力特惠礼包", 6, 12, pairs("item_103", 1, "item_102", 1, "item_104", 1)),
            ("钻石特惠礼包", 30, 60, pairs("item_03", 340)),
            ("金币特惠礼包", 30, 60, pairs("item_02", 100000)),
            ("宝藏礼包", 30, 60, pairs("item_02", 100000, "item_03", 300, "item_305", 2, "item_304", 2))]
    out = []
    for name, cost, origin, items in rows:
        row = {"sale_name": name, "currency": "rmb", "cost": cost}
        if origin is not None:
            row["origin_cost"] = origin
        row["item_vector"] = items
        out.append(row)
    return out


# ---------------------------------------------------------------- rewards
def sign_info():
    days = [pairs("item_02", 1000), pairs("item_03", 15), pairs("item_101", 1), pairs("item_02", 1000),
            pairs("item_03", 15), pairs("item_101", 1), pairs("item_303", 1, "item_305", 1),
            pairs("item_02", 1000), pairs("item_102", 1), pairs("item_03", 15), pairs("item_02", 2000),
            pairs("item_102", 1), pairs("item_02", 2000), pairs("item_302", 1, "item_304", 1),
            pairs("item_03", 15), pairs("item_101", 2), pairs("item_02", 2000), pairs("item_102", 2),
            pairs("item_02", 3000), pairs("item_03", 15), pairs("item_303", 2, "item_305", 2),
            pairs("item_02", 3000), pairs("item_102", 2), pairs("item_02", 3000), pairs("item_03", 15),
            pairs("item_02", 4000), pairs("item_103", 1), pairs("item_302", 2, "item_304", 2)]
    return [{"day_name": "第%d天" % n, "add_item": items} for n, items in enumerate(days, 1)]


def star_reward_info():
    rows = [(10, "item_03", 10), (20, "item_102", 2), (40, "item_103", 1), (60, "item_304", 1),
            (80, "item_305", 1), (100, "item_301", 1), (125, "item_302", 1), (150, "item_303", 1),
            (175, "item_304", 1), (200, "item_305", 1), (225, "item_301", 1), (250, "item_302", 1),
            (275, "item_303", 1), (300, "item_304", 1), (325, "item_305", 1), (350, "item_301", 1),
            (375, "item_302", 1), (400, "item_303", 1), (425, "item_304", 1), (450, "item_305", 1),
            (475, "item_301", 1), (500, "item_302", 1)]
    return [{"reward_id": "reward_%02d" % n, "star_count": stars, "reward_item": {item: num}}
            for n, (stars, item, num) in enumerate(rows, 1)]


def redeem_code_reward_info():
    return [{"reward_name": "新手礼包", "item_vector": pairs("item_03", 45, "item_303", 1, "item_304", 1)},
            {"reward_name": "专家礼包",
             "item_vector": pairs("item_03", 120, "item_103", 1, "item_302", 1, "item_304", 1)},
            {"reward_name": "补偿礼包", "item_vector": pairs("item_03", 294, "item_303", 2, "item_304", 2)},
            {"reward_name": "礼包", "item_vector": pairs("item_03", 90, "item_303", 2, "item_304", 2)},
            {"reward_name": "特权卡礼包",
             "item_vector": pairs("item_03", 50, "item_02", 5000, "item_102", 2, "item_301", 1)}]


def invite_reward_info():
    rows = [(1, pairs("item_03", 10)), (3, pairs("item_305", 2, "item_102", 5)),
            (5, pairs("item_301", 1, "item_302", 1, "item_303", 1, "item_304", 1)),
            (10, pairs("item_103", 5, "item_02", 30000)), (20, pairs("item_03", 50, "item_02", 50000))]
    return [{"invite_id": "invite_%02d" % n, "invite_num": num, "reward_item": items}
            for n, (num, items) in enumerate(rows, 1)]


def share_reward_info():
    return [{"item_id": "item_03", "item_num": num, "res_key": "images/item/item_9.png"} for num in (30, 20, 10)]


def today_reward_info():
    rows = [("images/shop/energy_1.png", 100, "item_101", 2), ("images/shop/energy_2.png", 150, "item_102", 1),
            ("images/item/item_3.png", 180, "item_303", 1)]
    return [{"today_reward_id": "today_reward_%02d" % n, "res_key": res, "target_num": target,
             "reward_item": {"item_id": item, "item_num": num}}
            for n, (res, target, item, num) in enumerate(rows, 1)]


def week_reward_info():
    rows = [(500, pairs("item_102", 1, "item_02", 1500)),
            (1500, pairs("item_301", 1, "item_102", 1, "item_02", 3000)),
            (2500, pairs("item_302", 1, "item_102", 2, "item_02", 5000, "item_03", 25)),
            (4000, pairs("item_304", 1, "item_102", 3, "item_02", 7000, "item_03", 40)),
            (6000, pairs("item_304", 1, "item_103", 1, "item_02", 10000, "item_03", 60))]
    return [{"week_reward_id": "week_reward_%02d" % n, "chest_name": "宝箱%d" % n, "target_num": target,
             "res_key": "images/weekgame/box_%d.png" % n, "chest_item": items}
            for n, (target, items) in enumerate(rows, 1)]


# ---------------------------------------------------------------- odds
def wheel_reward_info():
    rows = [("item_03", 100, 0.01, "钻石", "images/item/item_9.png"),
            ("item_02", 6000, 0.31, "金币", "images/item/item_8.png"),
            ("item_503", 1, 0.1, "限时百变糖果", "images/item/item_3_1.png"),
            ("item_504", 1, 0.1, "限时彩虹桥", "images/item/item_2_1.png"),
            ("item_203", 1, 0.1, "闪电糖果", "images/item/flash.png"),
            ("item_103", 1, 0.05, "超大体力药水", "images/shop/energy_3.png"),
            ("item_202", 1, 0.16, "炸弹糖果", "images/item/boom.png"),
            ("item_301", 1, 0.17, "锤子", "images/item/item_0.png")]
    return [{"item_id": i, "num": n, "odds": o, "reward_text": t, "img": img} for i, n, o, t, img in rows]


def luckygift_info():
    rows = [("item_02", 8000, 0.06), ("item_03", 30, 0.06), ("item_302", 1, 0.07), ("item_02", 20000, 0.1),
            ("item_03", 64, 0.1), ("item_305", 3, 0.1), ("item_02", 30000, 0.17), ("item_03", 98, 0.17),
            ("item_304", 2, 0.17)]
    return [{"item_id": i, "item_num": n, "odds": o} for i, n, o in rows]


def lucky_gift_odds_info():
    rows = {6: [0, 0, 0], 10: [0.5, 0.5, 0.5]}
    for level in (15, 20, 25):
        rows[level] = [0.5, 0.5, 1]
    for level in range(30, LAST_LEVEL + 1, 5):
        rows[level] = [0.7, 0.7, 1]
    return rows


def relive():
    return [{"currency": "rmb", "cost": 6} for _ in range(15)]


# ---------------------------------------------------------------- tasks and achievements
def targets(*flat):
    return [{"target_type": flat[i], "odds": flat[i + 1], "name": flat[i + 2]} for i in range(0, len(flat), 3)]


def daily_task_info():
    drawn = [{"odds": o, "item_id": i, "item_num": n} for o, i, n in [
        (0.15, "item_02", 2333), (0.4, "item_02", 3666), (0.15, "item_02", 5888), (0.06, "item_03", 20),
        (0.06, "item_102", 2), (0.06, "item_301", 1), (0.06, "item_201", 2), (0.06, "item_202", 2)]]
    kinds = {
        3: targets("red", 0.2, "红色", "green", 0.2, "绿色", "blue", 0.2, "蓝色", "yellow", 0.2, "黄色",
                   "pink", 0.2, "粉色"),
        4: targets("bomb", 0.4, "炸弹", "ten", 0.4, "十字", "lightning", 0.2, "闪电"),
        12: targets("role_101", 0.1, "Tamo", "role_201", 0.225, "Lunet", "role_301", 0.225, "Tovik",
                    "role_401", 0.225, "Quib", "role_501", 0.225, "Rivel"),
    }
    rows = [("完成5个每日任务", 5, drawn), ("普通关卡通关%d次", 3, ("item_102", 1)),
            ("收集%d个%s糖果", 300, ("item_02", 1500)), ("连线生成%d个%s特效", 15, ("item_501", 1)),
            ("转%d次幸运大转盘", 3, ("item_03", 25)), ("使用%d个游戏内道具", 2, ("item_502", 1)),
            ("挑战%d次周赛", 1, ("item_201", 1)), ("分享%d次到Tidewall", 1, ("item_102", 1)),
            ("赠送%d次体力", 5, ("item_101", 5)), ("添加%d个好友", 10, ("item_02", 1500)),
            ("给任意角色升级%d次", 1, ("item_02", 1500)), ("使用%s完成一次普通关卡", 1, ("item_101", 1))]
    out = []
    for n, (content, target, reward) in enumerate(rows, 1):
        row = {"task_id": "task_%02d" % n, "task_content": content, "target_num": target}
        if n in kinds:
            row["target_type_info"] = kinds[n]
        row["reward_info"] = reward if isinstance(reward, list) else {"item_id": reward[0], "item_num": reward[1]}
        out.append(row)
    return out


def achv_info():
    rows = [
        ("achv_01", "最强王者", "通关第%d关", 1,
         [(15, "item_02", 1111), (45, "item_02", 2500), (95, "item_02", 5000), (160, "item_03", 20),
          (225, "item_03", 40)]),
        ("achv_07", "完美主义", "累计%d个关卡三星通过", 8,
         [(10, "item_102", 1), (35, "item_102", 2), (65, "item_103", 1), (95, "item_03", 30),
          (130, "item_03", 40)]),
        ("achv_06", "大富翁", "累计获得%d个金币", 3,
         [(8888, "item_201", 1), (38888, "item_202", 1), (88888, "item_203", 1), (288888, "item_03", 30),
          (588888, "item_03", 40)]),
        ("achv_04", "糖果达人", "累计消除%d个糖果", 7,
         [(10000, "item_02", 3000), (30000, "item_02", 8888), (80000, "item_03", 20), (150000, "item_03", 30),
          (400000, "item_03", 40)]),
        ("achv_10", "熟能生巧", "通过连线生成%d次特效糖果", 6,
         [(300, "item_101", 3), (800, "item_102", 2), (2000, "item_304", 1), (4500, "item_03", 20),
          (10000, "item_03", 30)]),
        ("achv_03", "布丁杀手", "消除%d个布丁障碍", 2,
         [(100, "item_102", 1), (600, "item_102", 2), (1500, "item_304", 1), (4000, "item_03", 20),
          (10000, "item_03", 40)]),
        ("achv_05", "我爱巧克力", "累计消除%d个巧克力障碍", 9,
         [(100, "item_102", 1), (600, "item_102", 2), (1500, "item_302", 1), (4000, "item_03", 20),
          (10000, "item_03", 30)]),
        ("achv_08", "卡片收藏家", "累计收集%d张纪念册卡片", 5,
         [(10, "item_02", 2000), (18, "item_02", 5000), (30, "item_302", 1), (48, "item_03", 20),
          (80, "item_03", 30)]),
        ("achv_02", "等级压制", "累计%d个角色满级", 4,
         [(1, "item_02", 2333), (2, "item_02", 6666), (3, "item_03", 25), (4, "item_03", 40),
          (5, "item_03", 50)]),
        ("achv_09", "幸运达人", "普通模式中刚好0步通过关卡%d次", 10,
         [(1, "item_201", 1), (20, "item_305", 1), (50, "item_03", 20), (100, "item_03", 30),
          (200, "item_03", 40)]),
    ]
    return [{"achv_id": aid, "achv_title": title, "achv_content": content,
             "res_key": "images/section/mission_%d.png" % icon,
             "stage_info_vector": [{"target_num": t, "item_id": i, "item_num": n} for t, i, n in stages]}
            for aid, title, content, icon, stages in rows]


# ---------------------------------------------------------------- output
def dump(table):
    line = lambda v: json.dumps(v, ensure_ascii=False)
    if isinstance(table, list):
        return "[\n" + ",\n".join(line(r) for r in table) + "\n]\n"
    return "{\n" + ",\n".join("%s: %s" % (line(str(k)), line(v)) for k, v in table.items()) + "\n}\n"


def write(name, table):
    path = os.path.join(OUT, name + ".json")
    fd, tmp = tempfile.mkstemp(dir=OUT, prefix="." + name, suffix=".tmp")
    with os.fdopen(fd, "w", encoding="utf-8") as f:
        f.write(dump(table))
        f.flush()
        os.fsync(f.fileno())
    os.chmod(tmp, 0o644)
    os.replace(tmp, path)


def main():
    # It takes no arguments: --help or a mistyped one says so and writes nothing.
    argparse.ArgumentParser(description=__doc__.splitlines()[0]).parse_args()
    os.makedirs(OUT, exist_ok=True)
    tables = {
        "bag_info": bag_info(), "prop_info": prop_info(), "gift_info": gift_info(),
        "commodity_item": commodity_item(), "mission_info": mission_info(), "section_info": section_info(),
        "map_effect_config": map_effect_config(), "role_info": role_info(), "skin_info": skin_info(),
        "skill_info": skill_info(), "head_info": head_info(), "book_info": book_info(),
        "shop_gift": shop_gift(),
        "shop_gold": shop_currency("gold", [(15000, "images/shop/gold.png", 6, False),
                                            (45000, "images/shop/gold_2.png", 18, False),
                                            (75000, "images/shop/gold_3.png", 30, True)]),
        "shop_jewel": shop_currency("jewel", [(60, "images/shop/jewel.png", 6, False),
                                              (180, "images/shop/jewel_2.png", 18, False),
                                              (300, "images/shop/jewel_3.png", 30, True)]),
        "shop_item": shop_item(),
        "energy_toplimit_info": {15: 90, 18: 180, 21: 360, 24: 720, 27: 1440, 30: 2880},
        "springsale_info": springsale_info(), "sign_info": sign_info(), "star_reward_info": star_reward_info(),
        "redeem_code_reward_info": redeem_code_reward_info(), "invite_reward_info": invite_reward_info(),
        "share_reward_info": share_reward_info(), "today_reward_info": today_reward_info(),
        "week_reward_info": week_reward_info(), "wheel_reward_info": wheel_reward_info(),
        "wheel_need_jewel_info": {0: 0, 1: 25, 2: 25}, "luckygift_info": luckygift_info(),
        "lucky_gift_odds_info": lucky_gift_odds_info(), "relive_info": relive(), "relive_bomb_info": relive(),
        "daily_task_info": daily_task_info(), "achv_info": achv_info(), "random_name_info": random_name_info(),
    }
    tables.update(stats_tables())
    for d, _, _ in ROLES:
        tables["role_%d01" % d] = role_levels()
    for name, table in tables.items():
        write(name, table)


if __name__ == "__main__":
    main()
