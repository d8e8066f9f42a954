#!/usr/bin/env python3
"""Draws the glyphs of the symbol font "Tab" and writes its Regular and Bold
faces as TrueType files.

Usage: make_tab_font.py OUTPUT_DIR

Every glyph is designed relative to the text top, because the program prints
text by its top-left corner: a point `d` units below the text top lies at
font y = ASCENT - d. At 10 points one em is 10 points, so the 8th flag, which
the staff box prints 18 points above a stem's foot, ends 1.8 em below the top.
The Bold face has the same outlines and advances as the Regular one, so that
bold text in this font keeps its widths.
"""

import math
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

UPM = 1000
ASCENT = 1000   # fixed: moving it moves every glyph against its print position
DESCENT = 1200
FAMILY = "Tab"
VERSION = "Version 1.000"


def pt(x, d):
    """A point x units right of the pen and d units below the text top."""
    return (round(x), round(ASCENT - d))


def signed_area(points):
    a = 0.0
    for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
        a += x1 * y2 - x2 * y1
    return a / 2


def dedupe(points):
    out = []
    for p in points:
        if not out or out[-1] != p:
            out.append(p)
    if len(out) > 1 and out[0] == out[-1]:
        out.pop()
    return out


class Glyph:
    """Contours in font units; outer contours clockwise, holes counter-clockwise."""

    def __init__(self, advance):
        self.advance = advance
        self.contours = []

    def polygon(self, points, hole=False):
        points = dedupe([(round(x), round(y)) for x, y in points])
        if len(points) < 3:
            return
        clockwise = signed_area(points) < 0
        if clockwise == hole:
            points.reverse()
        self.contours.append(points)

    def ellipse(self, cx, cd, rx, ry, hole=False, steps=32):
        self.polygon([pt(cx + rx * math.cos(2 * math.pi * i / steps),
                         cd + ry * math.sin(2 * math.pi * i / steps))
                      for i in range(steps)], hole)

    def ring(self, cx, cd, r_out, r_in):
        self.ellipse(cx, cd, r_out, r_out)
        self.ellipse(cx, cd, r_in, r_in, hole=True)

    def bar(self, x1, d1, x2, d2):
        self.polygon([pt(x1, d1), pt(x2, d1), pt(x2, d2), pt(x1, d2)])

    def stroke(self, path, half_width):
        """A thick line along a polyline given in (x, d) pairs: one quad per
        segment and a round joint at every inner point (overlaps fill under
        the non-zero rule)."""
        for (x1, d1), (x2, d2) in zip(path, path[1:]):
            length = math.hypot(x2 - x1, d2 - d1)
            if length == 0:
                continue
            nx = -(d2 - d1) / length * half_width
            nd = (x2 - x1) / length * half_width
            self.polygon([pt(x1 + nx, d1 + nd), pt(x2 + nx, d2 + nd),
                          pt(x2 - nx, d2 - nd), pt(x1 - nx, d1 - nd)])
        for x, d in path[1:-1]:
            self.ellipse(x, d, half_width, half_width, steps=12)

    def draw(self, pen):
        for contour in self.contours:
            pen.moveTo(contour[0])
            for p in contour[1:]:
                pen.lineTo(p)
            pen.closePath()


def bezier(p0, p1, p2, steps=16):
    """Points of a quadratic curve in (x, d) space, ends included."""
    out = []
    for i in range(steps + 1):
        t = i / steps
        a, b, c = (1 - t) ** 2, 2 * (1 - t) * t, t ** 2
        out.append((a * p0[0] + b * p1[0] + c * p2[0], a * p0[1] + b * p1[1] + c * p2[1]))
    return out


def coda():
    g = Glyph(900)
    g.ring(450, 700, 300, 225)
    g.bar(420, 250, 480, 1150)   # upright of the cross
    g.bar(20, 670, 880, 730)     # crossbar
    return g


def segno():
    g = Glyph(850)
    cx, cd, rx, rd = 420, 700, 190, 380
    path = []
    for i in range(41):
        t = 0.1 + 0.8 * i / 40
        path.append((cx - rx * math.sin(2 * math.pi * t), cd - rd * math.cos(math.pi * t)))
    g.stroke(path, 45)
    g.ellipse(path[0][0], path[0][1], 70, 70)     # the ends are dots
    g.ellipse(path[-1][0], path[-1][1], 70, 70)
    g.stroke([(150, 1150), (690, 250)], 30)      # the slash
    g.ellipse(170, 650, 60, 60)                   # the two dots
    g.ellipse(670, 750, 60, 60)
    return g


def hook(g, stem_x, d):
    """The dot and arm of an 8th or 16th rest, the arm meeting the stem at
    (stem_x, d)."""
    g.ellipse(stem_x - 300, d + 20, 80, 80)
    g.stroke(bezier((stem_x - 320, d + 80), (stem_x - 150, d + 150), (stem_x, d)), 35)


def eighth_rest():
    g = Glyph(650)
    g.stroke([(560, 820), (330, 1800)], 38)
    hook(g, 560, 820)
    return g


def sixteenth_rest():
    g = Glyph(700)
    g.stroke([(620, 620), (300, 2000)], 38)
    hook(g, 620, 620)
    hook(g, 540, 960)
    return g


def quarter_rest():
    g = Glyph(750)
    g.stroke([(330, 420), (560, 780), (360, 1080), (570, 1420)], 55)
    g.stroke(bezier((570, 1420), (300, 1350), (450, 1850)), 45)
    return g


def rhythm_slash():
    g = Glyph(800)
    g.polygon([pt(80, 1150), pt(330, 1150), pt(720, 450), pt(470, 450)])
    return g


def fret_mark(opening_left):
    g = Glyph(600)
    if opening_left:   # ">"
        g.stroke([(100, 350), (500, 600), (100, 850)], 45)
    else:              # "<"
        g.stroke([(500, 350), (100, 600), (500, 850)], 45)
    return g


def slide(rising):
    g = Glyph(600)
    if rising:   # "-": a slide up
        g.stroke([(60, 950), (540, 550)], 40)
    else:        # "=": a slide down
        g.stroke([(60, 550), (540, 950)], 40)
    return g


def flag(g, foot_d):
    """One flag hanging from the left edge (the stem) at foot_d and curling
    up to the right."""
    outer = bezier((0, foot_d), (420, foot_d - 250), (380, foot_d - 750))
    inner = bezier((320, foot_d - 700), (330, foot_d - 300), (0, foot_d - 170))
    g.polygon([pt(x, d) for x, d in outer + inner])


def eighth_flag():
    g = Glyph(450)
    flag(g, 1800)
    return g


def sixteenth_flag():
    g = Glyph(450)
    flag(g, 1800)
    flag(g, 1500)
    return g


def notdef():
    g = Glyph(600)
    g.bar(50, 200, 550, 1000)
    g.polygon([pt(120, 270), pt(480, 270), pt(480, 930), pt(120, 930)], hole=True)
    return g


# Character -> (glyph name, drawing)
GLYPHS = [
    (" ", "space", lambda: Glyph(300)),
    ("@", "coda", coda),
    ("$", "segno", segno),
    ("%", "rest16", sixteenth_rest),
    ("`", "rest8", eighth_rest),
    ("~", "rest4", quarter_rest),
    ("/", "slash", rhythm_slash),
    ("<", "markleft", lambda: fret_mark(False)),
    (">", "markright", lambda: fret_mark(True)),
    ("-", "slideup", lambda: slide(True)),
    ("=", "slidedown", lambda: slide(False)),
    ("(", "flag8", eighth_flag),
    (")", "flag16", sixteenth_flag),
]


def build(path, bold):
    style = "Bold" if bold else "Regular"
    names = [".notdef"] + [name for _, name, _ in GLYPHS]
    shapes = {".notdef": notdef()}
    shapes.update({name: make() for _, name, make in GLYPHS})

    fb = FontBuilder(UPM, isTTF=True)
    fb.setupGlyphOrder(names)
    fb.setupCharacterMap({ord(ch): name for ch, name, _ in GLYPHS})
    glyf = {}
    metrics = {}
    for name in names:
        pen = TTGlyphPen(None)
        shapes[name].draw(pen)
        glyf[name] = pen.glyph()
        xs = [x for c in shapes[name].contours for x, _ in c]
        metrics[name] = (shapes[name].advance, min(xs) if xs else 0)
    fb.setupGlyf(glyf)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT, lineGap=0)
    fb.setupNameTable({
        "familyName": FAMILY,
        "styleName": style,
        "uniqueFontIdentifier": f"Strumvale {FAMILY} {style}",
        "fullName": f"{FAMILY} {style}",
        "psName": f"{FAMILY}-{style}",
        "version": VERSION,
    })
    fb.setupOS2(
        version=4,
        usWeightClass=700 if bold else 400,
        fsType=0,  # installable: may be embedded in documents
        fsSelection=(0x20 if bold else 0x40) | 0x80,  # bold/regular, use typo metrics
        sTypoAscender=ASCENT, sTypoDescender=-DESCENT, sTypoLineGap=0,
        usWinAscent=ASCENT, usWinDescent=DESCENT,
        sxHeight=500, sCapHeight=700,
        achVendID="STRV",
    )
    fb.setupPost()
    fb.setupHead(unitsPerEm=UPM, macStyle=1 if bold else 0)
    fb.save(path)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    build(os.path.join(out, "tab-regular.ttf"), bold=False)
    build(os.path.join(out, "tab-bold.ttf"), bold=True)


if __name__ == "__main__":
    main()
