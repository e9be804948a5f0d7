"""Replays a recording (numora_pty_driver record) in pyte and dumps the cells at each checkpoint,
one JSON line each, in the same terms as the driver's dumps.

pyte keeps no colour index beyond the 16 ANSI ones (256-colour ones come back as RGB), takes
90-97 as bold with the dark colour (as the Linux console does), has no blink and no alternate
screen. It also takes 100-107 as bold, which no terminal does: here they are the dark
backgrounds without bold, as the Linux console takes them.

    pyte_replay.py DIR [--no-utf8]

--no-utf8: a terminal that shows no UTF-8 (pyte, as the Linux console, ignores the line-drawing
set while it decodes UTF-8).
"""
import json
import sys

import pyte

NAMES = ["black", "red", "green", "brown", "blue", "magenta", "cyan", "white"]


class Screen(pyte.Screen):
    def select_graphic_rendition(self, *attrs):
        attrs = list(attrs)
        i = 0
        while i < len(attrs):
            if attrs[i] in (38, 48):  # its arguments are not renditions
                i += 3 if i + 1 < len(attrs) and attrs[i + 1] == 5 else 5
                continue
            if 100 <= attrs[i] <= 107:
                attrs[i] -= 60
            i += 1
        super().select_graphic_rendition(*attrs)


def colour(value, bold):
    if value == "default":
        return "d"
    if value in NAMES:
        return "a%d" % (NAMES.index(value) + (8 if bold else 0))
    return "#" + value.lower()


def dump(screen, name):
    rows = []
    for y in range(screen.lines):
        line = screen.buffer[y]
        row = []
        for x in range(screen.columns):
            c = line[x]
            fg, bg = colour(c.fg, c.bold), colour(c.bg, False)
            if c.reverse:
                fg, bg = bg, fg
            row.append([c.data or " ", fg, bg, ("b" if c.bold else "") + ("u" if c.underscore else "")])
        rows.append(row)
    cursor = [screen.cursor.y, screen.cursor.x, not screen.cursor.hidden]
    return {"checkpoint": name, "cursor": cursor, "rows": rows}


def main(directory, utf8=True):
    with open(directory + "/output.bin", "rb") as f:
        data = f.read()
    screen = Screen(80, 25)
    stream = pyte.ByteStream(screen)
    if not utf8:
        stream.feed(b"\x1b%@")
    fed = 0
    with open(directory + "/checkpoints.txt") as f:
        for line in f:
            offset, name = line.rstrip("\n").split(" ", 1)
            offset = int(offset)
            stream.feed(data[fed:offset])
            fed = offset
            print(json.dumps(dump(screen, name), ensure_ascii=False))


if __name__ == "__main__":
    main(sys.argv[1], "--no-utf8" not in sys.argv[2:])
