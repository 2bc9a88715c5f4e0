# The node builders the layout generators share: a layout is a tree of these records.
import json
def n(name, type="Node", children=(), **kw):
    d = {"name": name, "type": type}
    d.update(kw)
    if children: d["children"] = list(children)
    return d
def full(name="node", children=(), **kw):
    return n(name, "Node", children, size=[1080,1920], anchor=[0.5,0.5], percent_position=[0.5,0.5], percent_size=[1,1], **kw)
def txt(name, text, size, color="#ffffff", pos=(0,0), **kw):
    return n(name, "Text", text=text, font_size=size, color=color, position=list(pos), **kw)
def save_layout(out, file, root, timeline):
    json.dump({"size":[1080,1920], "fps":60, "root": n("root","Node",[root]), "timeline": timeline},
              open(f"{out}/{file}.json","w"), ensure_ascii=False, indent=1)
