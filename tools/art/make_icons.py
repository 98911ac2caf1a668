#!/usr/bin/env python3
"""Writes the app's own pictures (SVG) into assets/img/ and lists every asset
in assets/assets.qrc. Run from anywhere: python3 tools/art/make_icons.py
The card faces and backs are drawn in code (src/Media/DisegnoCarta.cpp)."""
import math
import os
import random

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "img")
FONT = "RegencieLightAlt"

HEART = "M50 28 C50 4 5 -2 3 33 C2 60 34 74 50 98 C66 74 98 60 97 33 C95 -2 50 4 50 28 Z"
DIAMOND = "M50 0 Q66 28 90 50 Q66 72 50 100 Q34 72 10 50 Q34 28 50 0 Z"
SPADE = ("M50 0 C36 22 3 38 3 62 C3 84 33 88 46 70 Q45 88 34 99 L66 99 Q55 88 54 70 "
         "C67 88 97 84 97 62 C97 38 64 22 50 0 Z")
CLUB = ('<circle cx="50" cy="26" r="22"/><circle cx="25" cy="58" r="22"/>'
        '<circle cx="75" cy="58" r="22"/><circle cx="50" cy="50" r="14"/>'
        '<path d="M47 55 Q45 85 34 99 L66 99 Q55 85 53 55 Z"/>')


def suit(kind, x, y, size, color):
    s = size / 100.0
    body = CLUB if kind == "f" else '<path d="%s"/>' % {"c": HEART, "q": DIAMOND, "p": SPADE}[kind]
    return '<g transform="translate(%g %g) scale(%g)" fill="%s">%s</g>' % (x, y, s, color, body)


def svg(w, h, body, defs=""):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<defs>%s</defs>%s</svg>\n' % (w, h, w, h, defs, body))


def grad(gid, top, bottom):
    return ('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</linearGradient>' % (gid, top, bottom))


def text(x, y, s, size, color="#FFFFFF", weight="bold", anchor="middle", extra=""):
    return ('<text x="%g" y="%g" font-family="%s" font-size="%g" font-weight="%s" fill="%s" '
            'text-anchor="%s" %s>%s</text>' % (x, y, FONT, size, weight, color, anchor, extra, s))


def button(label, top, bottom, icon, square=False):
    """A wide picture button with an Italian label (drawn as part of the picture)."""
    w, h = 600, 150
    r = 0 if square else 36
    body = ('<rect x="0" y="0" width="%d" height="%d" rx="%d" fill="url(#g)"/>'
            '<rect x="6" y="6" width="%d" height="%d" rx="%d" fill="none" stroke="#FFFFFF" '
            'stroke-opacity="0.55" stroke-width="4"/>' % (w, h, r, w - 12, h - 12, max(r - 6, 0)))
    body += '<g transform="translate(30 25)">%s</g>' % icon
    # The label fills the room right of the icon, smaller when it is long.
    size = min(50.0, 400.0 / (0.62 * len(label)))
    body += text(370, 75 + size * 0.36, label, round(size, 1))
    return svg(w, h, body, grad("g", top, bottom))


ENVELOPE = ('<rect x="0" y="14" width="110" height="74" rx="8" fill="#FFFFFF"/>'
            '<path d="M4 20 L55 60 L106 20" fill="none" stroke="#2A4C9A" stroke-width="8" '
            'stroke-linejoin="round"/>')
PERSON = ('<circle cx="55" cy="28" r="22" fill="#FFFFFF"/>'
          '<path d="M12 100 Q12 56 55 56 Q98 56 98 100 Z" fill="#FFFFFF"/>')
GHOST = ('<path d="M20 100 L20 44 Q20 6 55 6 Q90 6 90 44 L90 100 L78 88 L66 100 L55 88 '
         'L44 100 L32 88 Z" fill="#FFFFFF"/><circle cx="42" cy="42" r="7" fill="#3B6E74"/>'
         '<circle cx="68" cy="42" r="7" fill="#3B6E74"/>')
KEY = ('<circle cx="30" cy="50" r="24" fill="none" stroke="#FFFFFF" stroke-width="12"/>'
       '<path d="M52 50 L108 50 M92 50 L92 72 M76 50 L76 66" stroke="#FFFFFF" '
       'stroke-width="12" stroke-linecap="round"/>')
ARROW_LEFT = ('<path d="M10 50 L50 12 L50 34 L104 34 L104 66 L50 66 L50 88 Z" fill="#FFFFFF"/>')


def circle_icon(fill, inner, size=128, ring="#FFFFFF"):
    return svg(size, size,
               '<circle cx="%g" cy="%g" r="%g" fill="url(#g)" stroke="%s" stroke-width="6"/>%s'
               % (size / 2, size / 2, size / 2 - 4, ring, inner),
               grad("g", fill[0], fill[1]))


def person(x, y, s, color):
    return ('<g transform="translate(%g %g) scale(%g)" fill="%s"><circle cx="30" cy="18" r="16"/>'
            '<path d="M2 80 Q2 40 30 40 Q58 40 58 80 Z"/></g>' % (x, y, s, color))


def cup(top, bottom, rim):
    body = ('<path d="M30 18 L98 18 L94 56 Q90 84 64 86 Q38 84 34 56 Z" fill="url(#g)" '
            'stroke="%s" stroke-width="3"/>'
            '<path d="M30 28 Q8 28 12 48 Q16 64 36 66" fill="none" stroke="%s" stroke-width="7"/>'
            '<path d="M98 28 Q120 28 116 48 Q112 64 92 66" fill="none" stroke="%s" stroke-width="7"/>'
            '<rect x="56" y="84" width="16" height="16" fill="%s"/>'
            '<rect x="38" y="98" width="52" height="14" rx="4" fill="%s"/>'
            '<path d="M46 30 Q44 52 56 70" fill="none" stroke="#FFFFFF" stroke-opacity="0.6" '
            'stroke-width="6" stroke-linecap="round"/>' % (rim, rim, rim, rim, rim))
    return svg(128, 128, body, grad("g", top, bottom))


def glove(opaque_bg=None):
    bg = ''
    if opaque_bg:
        bg = ('<rect x="0" y="0" width="256" height="256" fill="%s"/>'
              '<rect x="10" y="10" width="236" height="236" rx="24" fill="none" stroke="#C8B890" '
              'stroke-width="6"/>' % opaque_bg)
    body = bg + (
        '<path d="M70 150 Q40 120 52 80 Q64 36 112 32 Q168 28 190 64 Q210 96 196 140 '
        'Q186 170 160 178 L96 178 Q78 172 70 150 Z" fill="url(#g)" stroke="#6E0C0C" stroke-width="5"/>'
        '<path d="M70 130 Q46 118 50 96 Q56 80 76 88 Q92 96 92 120" fill="url(#g)" '
        'stroke="#6E0C0C" stroke-width="5"/>'
        '<rect x="92" y="176" width="76" height="46" rx="10" fill="#F4F0E6" stroke="#6E0C0C" '
        'stroke-width="5"/><path d="M100 198 L160 198" stroke="#C81E1E" stroke-width="6"/>'
        '<path d="M110 60 Q140 48 172 70" fill="none" stroke="#FFFFFF" stroke-opacity="0.5" '
        'stroke-width="10" stroke-linecap="round"/>')
    return svg(256, 256, body, grad("g", "#F04A3A", "#A81414"))


def felt_tile():
    """A seamless green cloth: base colour, a fine weave and soft speckles that
    wrap around the tile's edges."""
    rnd = random.Random(7)
    body = '<rect x="0" y="0" width="256" height="256" fill="#1D6B36"/>'
    for i in range(0, 256, 4):
        body += ('<line x1="%d" y1="0" x2="%d" y2="256" stroke="#FFFFFF" stroke-opacity="0.025" '
                 'stroke-width="2"/>' % (i, i))
        body += ('<line x1="0" y1="%d" x2="256" y2="%d" stroke="#000000" stroke-opacity="0.03" '
                 'stroke-width="2"/>' % (i + 2, i + 2))
    for _ in range(260):
        x, y = rnd.uniform(0, 256), rnd.uniform(0, 256)
        r = rnd.uniform(0.8, 2.4)
        c = rnd.choice(["#0F4D24", "#2B8A4A", "#164F2A", "#3A9A58"])
        o = rnd.uniform(0.2, 0.5)
        for dx in (-256, 0, 256):
            for dy in (-256, 0, 256):
                xx, yy = x + dx, y + dy
                if -3 < xx < 259 and -3 < yy < 259:
                    body += ('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" fill-opacity="%.2f"/>'
                             % (xx, yy, r, c, o))
    return svg(256, 256, body)


def splash():
    w, h = 1080, 1920
    body = '<rect x="0" y="0" width="%d" height="%d" fill="url(#g)"/>' % (w, h)
    rnd = random.Random(3)
    kinds = "cqfp"
    for i in range(22):
        k = kinds[i % 4]
        size = rnd.uniform(90, 260)
        x, y = rnd.uniform(-60, w - 60), rnd.uniform(-60, h - 60)
        body += '<g opacity="0.07">%s</g>' % suit(k, x, y, size, "#FFFFFF")
    body += ('<rect x="0" y="0" width="%d" height="%d" fill="url(#v)"/>' % (w, h))
    defs = grad("g", "#0E5A2E", "#06301A")
    defs += ('<radialGradient id="v" cx="0.5" cy="0.45" r="0.75">'
             '<stop offset="0.6" stop-color="#000000" stop-opacity="0"/>'
             '<stop offset="1" stop-color="#000000" stop-opacity="0.45"/></radialGradient>')
    return svg(w, h, body, defs)


def banner():
    w, h = 900, 300
    body = ''
    # Three fanned cards on the left.
    for i, (ang, k, col) in enumerate([(-18, "c", "#C8141E"), (0, "p", "#141418"), (18, "q", "#C8141E")]):
        body += ('<g transform="rotate(%d 130 250)"><rect x="80" y="60" width="100" height="125" '
                 'rx="10" fill="#FFFFFF" stroke="#5A5A5A" stroke-width="3"/>%s</g>'
                 % (ang, suit(k, 105, 95, 50, col)))
    body += text(560, 170, "Marvino", 140, "url(#t)", extra='stroke="#5A2A00" stroke-width="4"')
    body += text(560, 240, "Ramino online", 44, "#FFF4D0", weight="normal")
    defs = grad("t", "#FFE680", "#E09010")
    return svg(w, h, body, defs)


def icons():
    pics = {}
    pics["fb_login"] = button("Accedi", "#3B6CD4", "#1E3F8E", ENVELOPE, square=True)
    pics["ghost_login"] = button("Gioca come ospite", "#4E9AA2", "#2A5E66", GHOST)
    pics["regBtn"] = button("Registrati", "#F39A2A", "#C0600E", PERSON)
    pics["reset_password"] = button("Nuova Password", "#8A5AD0", "#55308E", KEY)
    pics["backBtn"] = button("Indietro", "#8C96A0", "#4E5862", ARROW_LEFT)
    pics["Default_Portrait_2x"] = splash()
    pics["banner"] = banner()
    pics["Logout"] = circle_icon(("#E05A4A", "#9E2418"),
        '<path d="M40 34 L40 94 L70 94" fill="none" stroke="#FFFFFF" stroke-width="9" '
        'stroke-linejoin="round" stroke-linecap="round"/><path d="M40 34 L70 34" stroke="#FFFFFF" '
        'stroke-width="9" stroke-linecap="round"/><path d="M60 64 L100 64 M86 48 L102 64 L86 80" '
        'fill="none" stroke="#FFFFFF" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>')
    pics["_1v1_new"] = svg(256, 256, person(28, 60, 1.5, "#FFFFFF") + person(140, 60, 1.5, "#FFD24A")
        + text(128, 230, "1v1", 60, "#FFFFFF", extra='stroke="#0B3A1C" stroke-width="3"'))
    pics["_2v2_new"] = svg(256, 256, person(10, 40, 1.0, "#FFFFFF") + person(70, 70, 1.0, "#FFD24A")
        + person(130, 40, 1.0, "#FFFFFF") + person(190, 70, 1.0, "#FFD24A")
        + text(128, 230, "2v2", 60, "#FFFFFF", extra='stroke="#0B3A1C" stroke-width="3"'))
    pics["podium"] = svg(256, 256,
        '<rect x="88" y="100" width="80" height="130" fill="#F2C230" stroke="#8A6A00" stroke-width="4"/>'
        '<rect x="12" y="140" width="76" height="90" fill="#C8CCD4" stroke="#6A6E76" stroke-width="4"/>'
        '<rect x="168" y="168" width="76" height="62" fill="#D08A4A" stroke="#7A4A1A" stroke-width="4"/>'
        + text(128, 180, "1", 56, "#8A6A00") + text(50, 205, "2", 48, "#4A4E56")
        + text(206, 215, "3", 40, "#6A3A10")
        + '<path d="M128 20 L138 50 L170 50 L144 68 L154 98 L128 80 L102 98 L112 68 L86 50 L118 50 Z" '
          'fill="#FFE680" stroke="#C08A00" stroke-width="3"/>')
    rows = ''
    for i, (wd, col) in enumerate([(180, "#F2C230"), (150, "#C8CCD4"), (120, "#D08A4A"), (90, "#FFFFFF")]):
        y = 30 + i * 54
        rows += ('<rect x="60" y="%d" width="%d" height="40" rx="8" fill="%s" stroke="#233" '
                 'stroke-width="3"/>' % (y, wd, col))
        rows += text(32, y + 32, str(i + 1), 36, "#FFFFFF", extra='stroke="#233" stroke-width="2"')
    pics["classifica"] = svg(256, 256, rows)
    pics["boxe_glove"] = glove()
    pics["boxglove"] = glove("#FFF6DE")
    pics["exit"] = circle_icon(("#5A8AE0", "#224C9E"),
        '<path d="M30 64 L62 34 L62 52 L98 52 L98 76 L62 76 L62 94 Z" fill="#FFFFFF"/>')
    pics["info"] = circle_icon(("#5AB0E0", "#1E6E9E"),
        '<circle cx="64" cy="36" r="9" fill="#FFFFFF"/><rect x="55" y="54" width="18" height="46" '
        'rx="5" fill="#FFFFFF"/>')
    pics["reload"] = circle_icon(("#4AC07A", "#1E7A44"),
        '<path d="M94 64 A30 30 0 1 1 82 40" fill="none" stroke="#FFFFFF" stroke-width="11" '
        'stroke-linecap="round"/><path d="M72 22 L100 30 L86 54 Z" fill="#FFFFFF"/>')
    pics["star"] = svg(18, 18,
        '<path d="M9 0.8 L11.3 6.3 L17.2 6.6 L12.6 10.4 L14.1 16.2 L9 12.9 L3.9 16.2 L5.4 10.4 '
        'L0.8 6.6 L6.7 6.3 Z" fill="#FFD030" stroke="#B07A00" stroke-width="1"/>')
    pics["coppa_gold"] = cup("#FFE680", "#D09A10", "#8A6200")
    pics["coppa_silver"] = cup("#F4F6FA", "#A0A6B0", "#5E646E")
    pics["coppa_bronze"] = cup("#F0B080", "#A0602A", "#6A3A10")
    leaves = ''
    for side in (-1, 1):
        for i in range(7):
            a = math.radians(200 - i * 22) if side < 0 else math.radians(-20 + i * 22)
            cx, cy = 128 + 88 * math.cos(a), 140 + 88 * math.sin(a) * -1
            rot = math.degrees(-a) + (90 if side > 0 else -90)
            leaves += ('<ellipse cx="%.1f" cy="%.1f" rx="13" ry="26" fill="#3E9A3A" stroke="#1E5A1A" '
                       'stroke-width="3" transform="rotate(%.1f %.1f %.1f)"/>' % (cx, cy, rot, cx, cy))
    pics["alloro"] = svg(256, 256, leaves
        + '<path d="M104 230 Q128 214 152 230" fill="none" stroke="#C8141E" stroke-width="10" '
          'stroke-linecap="round"/>' + text(128, 165, "1", 90, "#F2C230",
          extra='stroke="#8A6200" stroke-width="4"'))
    pics["secondo"] = svg(256, 256,
        '<path d="M92 10 L128 110 L164 10 Z" fill="#2A5EC8"/><path d="M112 10 L128 60 L144 10 Z" '
        'fill="#C8141E"/><circle cx="128" cy="160" r="78" fill="url(#g)" stroke="#5E646E" '
        'stroke-width="6"/>' + text(128, 196, "2", 100, "#5E646E"),
        grad("g", "#F4F6FA", "#A0A6B0"))
    pics["close"] = circle_icon(("#E05A4A", "#9E2418"),
        '<path d="M30 30 L66 66 M66 30 L30 66" stroke="#FFFFFF" stroke-width="11" '
        'stroke-linecap="round"/>', size=96)
    pics["sfida_amici"] = svg(256, 256, person(6, 70, 1.4, "#FFFFFF") + person(166, 70, 1.4, "#FFFFFF")
        + '<path d="M104 60 L152 60 L128 120 Z M104 180 L152 180 L128 120 Z" fill="#FFD24A" '
          'stroke="#8A6200" stroke-width="4" stroke-linejoin="round"/>'
          '<rect x="96" y="50" width="64" height="12" rx="4" fill="#8A6200"/>'
          '<rect x="96" y="178" width="64" height="12" rx="4" fill="#8A6200"/>')
    pics["annulla"] = circle_icon(("#F0A040", "#B0600E"),
        '<path d="M40 60 Q64 30 92 52 Q110 70 94 94" fill="none" stroke="#FFFFFF" stroke-width="11" '
        'stroke-linecap="round"/><path d="M22 48 L50 34 L52 66 Z" fill="#FFFFFF"/>')
    teeth = ''
    for i in range(8):
        teeth += ('<rect x="56" y="14" width="16" height="24" rx="3" fill="#FFFFFF" '
                  'transform="rotate(%d 64 64)"/>' % (i * 45))
    pics["option"] = circle_icon(("#7A8AA0", "#3E4A5E"),
        teeth + '<circle cx="64" cy="64" r="30" fill="#FFFFFF"/><circle cx="64" cy="64" r="13" '
        'fill="#3E4A5E"/>')
    pics["numeri"] = circle_icon(("#4A7AD0", "#1E3F8E"),
        text(64, 78, "123", 40, "#FFFFFF") + '<path d="M34 92 L94 92 M84 84 L96 92 L84 100" '
        'fill="none" stroke="#FFD24A" stroke-width="6" stroke-linecap="round"/>')
    pics["semi"] = circle_icon(("#F4F4F0", "#C8C8C0"),
        suit("c", 26, 26, 34, "#C8141E") + suit("p", 68, 26, 34, "#141418")
        + suit("q", 26, 68, 34, "#C8141E") + suit("f", 68, 68, 34, "#141418"), ring="#5A5A5A")
    speaker = ('<path d="M24 50 L44 50 L68 28 L68 100 L44 78 L24 78 Z" fill="#FFFFFF"/>')
    pics["soundon"] = circle_icon(("#4AC07A", "#1E7A44"), speaker
        + '<path d="M80 46 Q92 64 80 82 M90 36 Q108 64 90 92" fill="none" stroke="#FFFFFF" '
          'stroke-width="7" stroke-linecap="round"/>')
    pics["soundoff"] = circle_icon(("#A0A0A0", "#5E5E5E"), speaker
        + '<path d="M80 48 L104 80 M104 48 L80 80" stroke="#FF6A5A" stroke-width="8" '
          'stroke-linecap="round"/>')
    pics["pool_table"] = felt_tile()
    dots = ''
    for i in range(12):
        a = math.radians(i * 30 - 90)
        dots += ('<circle cx="%.1f" cy="%.1f" r="7" fill="#FFFFFF" fill-opacity="%.2f"/>'
                 % (48 + 34 * math.cos(a), 48 + 34 * math.sin(a), 0.15 + 0.85 * i / 11))
    pics["loading"] = svg(96, 96, dots)
    return pics


def main():
    os.makedirs(OUT, exist_ok=True)
    pics = icons()
    for name, content in sorted(pics.items()):
        with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(content)
    files = ["img/%s.svg" % n for n in sorted(pics)]
    fonts_dir = os.path.join(ROOT, "assets", "fonts")
    files += ["fonts/%s" % f for f in sorted(os.listdir(fonts_dir)) if f.endswith(".ttf")]
    # The sounds are not drawn here; keep the ones already in the folder listed.
    media_dir = os.path.join(ROOT, "assets", "media")
    if os.path.isdir(media_dir):
        files += ["media/%s" % f for f in sorted(os.listdir(media_dir)) if f.endswith(".mp3")]
    with open(os.path.join(ROOT, "assets", "assets.qrc"), "w", encoding="utf-8") as f:
        f.write('<!DOCTYPE RCC>\n<RCC version="1.0">\n<qresource prefix="/">\n')
        for p in files:
            f.write("    <file>%s</file>\n" % p)
        f.write("</qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
