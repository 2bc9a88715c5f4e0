#!/usr/bin/env python3
"""Finds message names that the game sends and nothing handles, and property names that the game
reads or writes and no object holds.

Reads every source under the given folders. A name is handled where a listener row or
set_event_listener files it. It is sent wherever a message-name constant (`msg::kX`, read from its
one declaration `const Name kX{"x"}`) is used outside such a row, and wherever a string literal is
the name argument of a send (MessagePool::get_free_ex, SceneMail::to_scene/send, the scene's
broadcasts and its own sends, a piece's sends, or a message's s_name). Exits 1, naming the file and
line of each send, when a sent name has no handler anywhere.

Property names are the constants `prop::kX` (declared once as `const Name kX{"x"}` inside
`namespace prop`). A property is held where a holder row (`{prop::kX, default}`) or add_property
files it; every other use reads or writes it, and one whose name no object holds fails the same way.

Event names are the constants `evt::kX` (inside `namespace evt`). An event whose name a constant
declares is fired by that constant, never by its text; and a listener waiting for a declared event
that nothing fires fails too.

    tools/check_names.py src
"""
import pathlib
import re
import sys

NAME = r'(?:"(?P<lit>[A-Za-z0-9_]+)"|(?P<const>(?:\w+::)*k\w+))'
SENDS = [
    r'get_free_ex\(\s*' + NAME,
    r'SceneMail::to_scene\(\s*' + NAME,
    r'SceneMail::send\([^,()]+(?:\([^()]*\))?,\s*' + NAME,
    r'\bs_name\s*=\s*' + NAME,
    r'\b(?:send_self|send_scene|broadcast|held_broadcast|tunnel_self|to_scene)\(\s*' + NAME,
    r'\bgive_verdict\([^,]+,\s*' + NAME,
    r'\bsend_to_component\([^,]+,\s*' + NAME,
]
HANDLERS = [
    r'\{\s*' + NAME + r'\s*,\s*\{\s*(?:handler_of|nullptr|&|\[)',
    r'set_event_listener\(\s*' + NAME,
]
# Listener rows filed from a table: `for (const auto& [message, key] : kTable) rows.push_back({message,
# {handler_of...` files the first name of each row of kTable.
TABLE_LOOP = re.compile(r'for \(const auto& \[(?P<var>\w+)[^\]]*\] : (?P<table>\w+)\)\s*\w+\.push_back\(\{\s*(?P=var)\s*,\s*\{')
DECLARATION = re.compile(r'const\s+Name\s+(?P<id>k\w+)\s*(?:\{|=)\s*"(?P<text>[A-Za-z0-9_]+)"')
PROPERTY_BLOCK = re.compile(r'namespace prop \{(?P<body>.*?)\n\}', re.S)
PROPERTY_HOLDER = re.compile(r'(?:\{\s*|add_property\(\s*)prop::(?P<const>k\w+)')
PROPERTY_USE = re.compile(r'\bprop::(?P<const>k\w+)')
EVENT_BLOCK = re.compile(r'namespace evt \{(?P<body>.*?)\n\}', re.S)
EVENT_NAME = r'(?:"(?P<lit>[A-Za-z0-9_]+)"|evt::(?P<const>k\w+))'
EVENT_FIRE = re.compile(r'\b(?:TRIGGER_EVENT|SceneMail::event|dispatch_custom)\(\s*' + EVENT_NAME)
EVENT_LISTEN = re.compile(r'\b(?:add_custom_listener|listen)\(\s*' + EVENT_NAME)


def sources(folders):
    for folder in folders:
        for path in sorted(pathlib.Path(folder).rglob('*')):
            if path.suffix in ('.h', '.cpp'):
                yield path, path.read_text(errors='replace')


def without_comments(text):
    return re.sub(r'//[^\n]*', lambda c: ' ' * len(c.group(0)), text)


def unheld_properties(files):
    """(name, path, line) of each use of a property constant that no holder row files."""
    constants = {}
    for _, text in files:
        for block in PROPERTY_BLOCK.finditer(text):
            for m in DECLARATION.finditer(block.group('body')):
                constants[m.group('id')] = m.group('text')
    held, uses = set(), []
    for path, text in files:
        code = without_comments(text)
        holders = set()
        for m in PROPERTY_HOLDER.finditer(code):
            holders.add(m.start('const'))
            if m.group('const') in constants:
                held.add(constants[m.group('const')])
        for m in PROPERTY_USE.finditer(code):
            if m.start('const') in holders:
                continue
            name = constants.get(m.group('const'))
            if name is None:
                uses.append((m.group('const'), str(path), text.count('\n', 0, m.start()) + 1, False))
            else:
                uses.append((name, str(path), text.count('\n', 0, m.start()) + 1, True))
    return sorted({(n, p, l, d) for n, p, l, d in uses if not d or n not in held}, key=lambda u: (u[1], u[2])), held


def event_faults(files):
    """(path, line, text) of each event fired by its text where a constant names it, and of each
    listener waiting for a declared event that nothing fires."""
    constants = {}
    for _, text in files:
        for block in EVENT_BLOCK.finditer(text):
            for m in DECLARATION.finditer(block.group('body')):
                constants[m.group('id')] = m.group('text')
    declared = {text: ident for ident, text in constants.items()}
    fired, listeners, faults = set(), [], []
    for path, text in files:
        code = without_comments(text)
        for m in EVENT_FIRE.finditer(code):
            line = text.count('\n', 0, m.start()) + 1
            name = m.group('lit') or constants.get(m.group('const'))
            if name is None:
                faults.append((str(path), line, f'event constant {m.group("const")} is declared nowhere'))
                continue
            fired.add(name)
            if m.group('lit') and name in declared:
                faults.append((str(path), line, f'event "{name}" is fired by its text; fire evt::{declared[name]}'))
        for m in EVENT_LISTEN.finditer(code):
            if m.group('const'):
                listeners.append((str(path), text.count('\n', 0, m.start()) + 1, m.group('const')))
    for path, line, ident in listeners:
        name = constants.get(ident)
        if name is None:
            faults.append((path, line, f'event constant {ident} is declared nowhere'))
        elif name not in fired:
            faults.append((path, line, f'event "{name}" is listened for and nothing fires it'))
    return sorted(faults), len(constants)


def main(argv):
    files = list(sources(argv[1:] or ['src']))
    constants = {}
    for _, text in files:
        without_properties = EVENT_BLOCK.sub('', PROPERTY_BLOCK.sub('', text))
        for m in DECLARATION.finditer(without_properties):
            constants[m.group('id')] = m.group('text')

    def resolve(m, path, line):
        if m.group('lit'):
            return m.group('lit')
        ident = m.group('const').split('::')[-1]
        if ident not in constants:
            return None  # a constant of another kind (a key, a number): not a message name
        return constants[ident]

    handled, sent = set(), {}
    for path, text in files:
        for loop in TABLE_LOOP.finditer(text):
            table = re.search(re.escape(loop.group('table')) + r'\[\]\s*=\s*\{(?P<rows>.*?)\n\};', text, re.S)
            if table:
                for row in re.finditer(r'\{\s*' + NAME, table.group('rows')):
                    name = resolve(row, path, 0)
                    if name:
                        handled.add(name)
        for pattern in HANDLERS:
            for m in re.finditer(pattern, text):
                name = resolve(m, path, 0)
                if name:
                    handled.add(name)
        rows = set()
        for pattern in HANDLERS:
            rows.update(m.start('const') for m in re.finditer(pattern, text) if m.group('const'))
        for loop in TABLE_LOOP.finditer(text):
            table = re.search(re.escape(loop.group('table')) + r'\[\]\s*=\s*\{(?P<rows>.*?)\n\};', text, re.S)
            if table:
                rows.update(table.start('rows') + m.start('const')
                            for m in re.finditer(r'\{\s*' + NAME, table.group('rows')) if m.group('const'))
        code = without_comments(text)
        for m in re.finditer(r'\bmsg::(?P<const>k\w+)', code):
            if m.start() in rows or m.start('const') in rows or m.group('const') not in constants:
                continue
            line = text.count('\n', 0, m.start()) + 1
            sent[(str(path), line, constants[m.group('const')])] = None
        for pattern in SENDS:
            for m in re.finditer(pattern, text):
                line = text.count('\n', 0, m.start()) + 1
                name = resolve(m, path, line)
                if name:
                    sent[(str(path), line, name)] = None

    unhandled = sorted(((n, p, l) for p, l, n in sent if n not in handled), key=lambda u: (u[1], u[2]))
    for name, path, line in unhandled:
        print(f'{path}:{line}: "{name}" is sent and nothing handles it')
    print(f'message names: {len({n for _, _, n in sent})} sent, {len(handled)} handled, '
          f'{len({n for n, _, _ in unhandled})} sent without a handler')
    unheld, held = unheld_properties(files)
    for name, path, line, declared in unheld:
        if declared:
            print(f'{path}:{line}: property "{name}" is read or written and no object holds it')
        else:
            print(f'{path}:{line}: property constant {name} is declared nowhere')
    print(f'property names: {len(held)} held, {len({n for n, _, _, _ in unheld})} used without a holder')
    event_problems, events = event_faults(files)
    for path, line, what in event_problems:
        print(f'{path}:{line}: {what}')
    print(f'event names: {events} declared, {len(event_problems)} faults')
    return 1 if unhandled or unheld or event_problems else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
