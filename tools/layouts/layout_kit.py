# The node record of the layout files, shared by the layout generators.
def n(name, type="Node", children=(), **kw):
    d = {"name": name, "type": type}
    d.update(kw)
    if children: d["children"] = list(children)
    return d
