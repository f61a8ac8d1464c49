#!/usr/bin/env python3
"""Generate Kerfwise's pictures.

Writes one SVG illustration for each mode of src/engine/modes.h, named after the
picture of its row (tools/kerfwise1.svg: a sawlog, tools/kerfwise2.svg: a small
stack of sawn boards; DRAWINGS holds each mode's drawing), then renders them to the 144 x 93, 24-bit
Windows BMPs assets/Kerfwise1.bmp and assets/Kerfwise2.bmp (and at 288 x 186
to Kerfwise1@2x.bmp and Kerfwise2@2x.bmp for scaled screens), and renders the
hand-written desktop icon assets/kerfwise.svg to the hicolor PNG sizes
(16 x 16 from tools/kerfwise-16.svg, the same drawing simplified for the
pixel grid).

The generated files are committed, so the build never runs this script.
Rendering needs rsvg-convert (librsvg2-bin) and ImageMagick's convert.

    python3 tools/make_pictures.py            # write SVGs and render everything
    python3 tools/make_pictures.py --svg-only # only rewrite the two SVGs
"""

import math
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

TOOLS = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(TOOLS)
ASSETS = os.path.join(ROOT, "assets")

WIDTH, HEIGHT = 144, 93
BACKGROUND = "#efefef"          # Qt Fusion window grey
ICON_SIZES = (16, 32, 48, 64, 128, 256)

# Shared palette, so the two illustrations look like one set.
OUTLINE = "#4a2e17"
ARROW = "#4f5a66"
BARK_DARK = "#3f2614"
BARK = "#6a4426"
BARK_LIGHT = "#8f6340"
SAPWOOD = "#efd6a8"
HEARTWOOD = "#dcac70"
HEARTWOOD_DEEP = "#c98f4f"
RING = "#a06a38"
CHECK = "#4d2d15"


# --------------------------------------------------------------------------
# Small SVG helpers
# --------------------------------------------------------------------------

def fmt(v):
    """Compact number formatting for path data."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def pts(points):
    return " ".join(f"{fmt(x)},{fmt(y)}" for x, y in points)


def polyline(points, stroke, width, opacity=1.0, extra=""):
    return (f'<polyline points="{pts(points)}" fill="none" stroke="{stroke}" '
            f'stroke-width="{fmt(width)}" stroke-opacity="{fmt(opacity)}" '
            f'stroke-linecap="round" stroke-linejoin="round"{extra}/>')


def polygon(points, fill, opacity=1.0, extra=""):
    return (f'<polygon points="{pts(points)}" fill="{fill}" '
            f'fill-opacity="{fmt(opacity)}"{extra}/>')


def arrow(p, q, head=3.4, half=1.6, width=0.9, color=ARROW):
    """A thin double-headed dimension arrow from p to q."""
    (x0, y0), (x1, y1) = p, q
    dx, dy = x1 - x0, y1 - y0
    n = math.hypot(dx, dy)
    ux, uy = dx / n, dy / n          # along the arrow
    nx, ny = -uy, ux                 # across it
    out = [polyline([(x0 + ux * head * 0.8, y0 + uy * head * 0.8),
                     (x1 - ux * head * 0.8, y1 - uy * head * 0.8)],
                    color, width)]
    for (ax, ay), s in (((x0, y0), 1), ((x1, y1), -1)):
        bx, by = ax + s * ux * head, ay + s * uy * head
        out.append(polygon([(ax, ay), (bx + nx * half, by + ny * half),
                            (bx - nx * half, by - ny * half)], color))
    return "\n".join(out)


def streak(centre, width, fill, opacity):
    """A tapered stroke along a centre line: thick in the middle, pointed ends."""
    n = len(centre)
    if n < 2:
        return ""
    top, bottom = [], []
    for i, (x, y) in enumerate(centre):
        h = width * 0.5 * math.sin(math.pi * (i + 0.5) / n) ** 0.7
        top.append((x, y - h))
        bottom.append((x, y + h))
    return polygon(top + bottom[::-1], fill, opacity)


def svg_document(body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" '
            f'height="{HEIGHT}" viewBox="0 0 {WIDTH} {HEIGHT}">\n'
            f'<defs>\n{defs}\n</defs>\n'
            f'<rect width="{WIDTH}" height="{HEIGHT}" fill="{BACKGROUND}"/>\n'
            f'{body}\n</svg>\n')


SOFT_SHADOW = ('<filter id="soft" x="-20%" y="-100%" width="140%" height="300%">'
               '<feGaussianBlur stdDeviation="1.8"/></filter>')


# --------------------------------------------------------------------------
# Picture 1: a sawlog
# --------------------------------------------------------------------------

def sawlog_svg():
    rnd = random.Random(7)

    # The log is drawn with its axis horizontal and the whole group is then
    # tilted, so that it recedes slightly towards the upper right.
    cx0, cy = 31.0, 44.0     # centre of the small end, which faces the viewer
    r0 = 21.0                # radius of the small end
    x1, r1 = 121.0, 20.5     # far (butt) end: centre x and apparent radius
    k = 0.56                 # foreshortening of the end faces (rx / ry)
    tilt = -6.0

    def radius_at(x):
        t = (x - cx0) / (x1 - cx0)
        return r0 + (r1 - r0) * t

    body = (f"M{fmt(cx0)},{fmt(cy - r0)} L{fmt(x1)},{fmt(cy - r1)} "
            f"A{fmt(k * r1)},{fmt(r1)} 0 0 1 {fmt(x1)},{fmt(cy + r1)} "
            f"L{fmt(cx0)},{fmt(cy + r0)} "
            f"A{fmt(k * r0)},{fmt(r0)} 0 0 1 {fmt(cx0)},{fmt(cy - r0)} Z")

    defs = [SOFT_SHADOW,
            f'<clipPath id="logbody"><path d="{body}"/></clipPath>',
            # Cylinder shading across the bark: lit from the upper left.
            f'<linearGradient id="barkshade" gradientUnits="userSpaceOnUse" '
            f'x1="0" y1="{fmt(cy - r0)}" x2="0" y2="{fmt(cy + r0)}">'
            f'<stop offset="0" stop-color="#000" stop-opacity="0.25"/>'
            f'<stop offset="0.12" stop-color="#fff" stop-opacity="0.10"/>'
            f'<stop offset="0.30" stop-color="#fff" stop-opacity="0.22"/>'
            f'<stop offset="0.55" stop-color="#000" stop-opacity="0.0"/>'
            f'<stop offset="0.85" stop-color="#000" stop-opacity="0.30"/>'
            f'<stop offset="1" stop-color="#000" stop-opacity="0.45"/>'
            f'</linearGradient>',
            f'<radialGradient id="endgrain" gradientUnits="userSpaceOnUse" '
            f'cx="{fmt(cx0 - 1)}" cy="{fmt(cy - 2)}" r="{fmt(r0)}" '
            f'gradientTransform="translate({fmt(cx0)},{fmt(cy)}) scale({k},1) '
            f'translate({fmt(-cx0)},{fmt(-cy)})">'
            f'<stop offset="0" stop-color="{HEARTWOOD_DEEP}"/>'
            f'<stop offset="0.55" stop-color="{HEARTWOOD}"/>'
            f'<stop offset="0.72" stop-color="#e4bd86"/>'
            f'<stop offset="0.80" stop-color="{SAPWOOD}"/>'
            f'<stop offset="1" stop-color="#e9cc98"/>'
            f'</radialGradient>']

    # Everything is drawn in one tilted group, starting with a soft shadow
    # on the ground under the whole length of the log.
    g = [f'<g transform="rotate({tilt} 72 46)">']
    g.append(f'<ellipse cx="{fmt((cx0 + x1) / 2 + 2)}" cy="{fmt(cy + r0 - 0.5)}" '
             f'rx="{fmt((x1 - cx0) / 2 + 8)}" ry="3.6" fill="#000" '
             f'fill-opacity="0.28" filter="url(#soft)"/>')

    # Bark: base colour, furrows, ridges, then the shading on top.
    g.append(f'<path d="{body}" fill="{BARK}"/>')
    g.append('<g clip-path="url(#logbody)">')
    theta = -86.0
    while theta < 86.0:
        dark = rnd.random() < 0.62
        x = cx0 - 6 + rnd.uniform(0, 8)
        while x < x1 + 14:
            seg = rnd.uniform(9, 30)
            drift, centre = 0.0, []
            for i in range(int(seg / 2) + 1):
                xs = x + 2.0 * i
                drift += rnd.uniform(-1.5, 1.5)
                drift *= 0.8
                ang = math.radians(theta + drift)
                centre.append((xs, cy + math.sin(ang) * radius_at(xs)))
            # Narrower near the silhouette, where the furrows are seen edge on.
            w = (rnd.uniform(0.9, 1.6) if dark else rnd.uniform(0.5, 0.9))
            w *= 0.35 + 0.65 * math.cos(math.radians(theta))
            g.append(streak(centre, w, BARK_DARK if dark else BARK_LIGHT,
                            0.8 if dark else 0.6))
            x += seg + rnd.uniform(2, 7)
        theta += rnd.uniform(6.0, 9.5)
    g.append(f'<rect x="0" y="{fmt(cy - r0 - 1)}" width="{WIDTH + 20}" '
             f'height="{fmt(2 * r0 + 2)}" fill="url(#barkshade)"/>')
    g.append('</g>')
    g.append(f'<path d="{body}" fill="none" stroke="{OUTLINE}" stroke-width="0.8"/>')

    # The small end: a thin rim of bark, then the sawn cross-section.
    def face(u, v):
        return (cx0 + k * u, cy + v)

    def ellipse(r, **attrs):
        a = " ".join(f'{key.replace("_", "-")}="{val}"' for key, val in attrs.items())
        return (f'<ellipse cx="{fmt(cx0)}" cy="{fmt(cy)}" rx="{fmt(k * r)}" '
                f'ry="{fmt(r)}" {a}/>')

    wood = r0 - 2.3
    g.append(ellipse(r0, fill=BARK_DARK))
    g.append(ellipse(wood + 0.7, fill="#9a6a3e"))
    g.append(ellipse(wood, fill="url(#endgrain)"))

    # Growth rings: wider near the pith, slightly irregular, a little off-centre.
    px, py = -1.2, 1.6
    radii, r, step = [], 2.4, 2.7
    while r < wood - 1.0:
        radii.append(r)
        r += step
        step = max(1.7, step * 0.93)
    for i, rr in enumerate(radii):
        ph1, ph2 = rnd.uniform(0, 6.3), rnd.uniform(0, 6.3)
        ring = []
        for j in range(0, 73):
            a = 2 * math.pi * j / 72
            f = 1 + 0.025 * math.sin(3 * a + ph1) + 0.018 * math.sin(5 * a + ph2)
            # Rings flatten towards the true circle near the bark.
            t = rr / wood
            u = (px * (1 - t) + rr * f * math.cos(a))
            v = (py * (1 - t) + rr * f * math.sin(a))
            ring.append(face(u, v))
        g.append(polyline(ring, RING, 0.55, 0.55 + 0.25 * (i % 2)))

    # Radial drying checks, open at the outside and closing towards the pith.
    for ang, inner, outer, wide in ((-58, 0.40, 1.0, 2.8), (132, 0.30, 1.0, 2.4),
                                    (214, 0.58, 1.0, 1.8), (28, 0.06, 0.34, 1.0)):
        a = math.radians(ang)
        bend = math.radians(rnd.uniform(-7, 7))
        left, right = [], []
        for i in range(7):
            t = i / 6
            rr = wood * (inner + (outer - inner) * t)
            aa = a + bend * math.sin(math.pi * t)
            half = 0.5 * wide * t ** 1.3
            ca, sa = math.cos(aa), math.sin(aa)
            left.append(face(px + ca * rr - sa * half, py + sa * rr + ca * half))
            right.append(face(px + ca * rr + sa * half, py + sa * rr - ca * half))
        g.append(polygon(left + right[::-1], CHECK, 0.9))

    g.append(f'<ellipse cx="{fmt(face(px, py)[0])}" cy="{fmt(face(px, py)[1])}" '
             f'rx="0.9" ry="1.3" fill="#6e4220"/>')
    g.append(ellipse(wood, fill="none", stroke="#7a4d28", stroke_width="0.5",
                     stroke_opacity="0.7"))
    g.append(ellipse(r0, fill="none", stroke=OUTLINE, stroke_width="0.8"))

    # Dimension marks: diameter beside the small end, length under the log.
    xd = cx0 - k * r0 - 5.5
    for y in (cy - r0, cy + r0):
        g.append(polyline([(cx0 - 2.5, y), (xd - 2, y)], ARROW, 0.6, 0.85))
    g.append(arrow((xd, cy - r0), (xd, cy + r0)))
    ya = cy + r0 + 8.5
    g.append(polyline([(cx0, cy + r0 + 2), (cx0, ya + 2)], ARROW, 0.6, 0.85))
    g.append(polyline([(x1, cy + r1 + 2), (x1, ya + 2)], ARROW, 0.6, 0.85))
    g.append(arrow((cx0, ya), (x1, ya)))
    g.append('</g>')
    return svg_document("\n".join(g), "\n".join(defs))


# --------------------------------------------------------------------------
# Picture 2: a small stack of sawn boards
# --------------------------------------------------------------------------

class Board:
    """One sawn board, W wide, L long and T thick, seen in parallel projection.

    Model coordinates: w across the board, l along it (away from the viewer),
    t up.  The visible faces are the front end (l = 0), the top (t = T) and
    the right edge (w = W).  The growth rings are cones around a pith that
    runs along the board below or beside it; where they cut a face they give
    the end grain, the cathedral figure on the top and the stripes on the edge.
    """

    WV = (0.95, 0.30)     # screen step for one unit of w
    LV = (0.86, -0.40)    # ... of l
    TV = (0.0, -1.0)      # ... of t

    def __init__(self, name, w0, l0, t0, W, L, T, pith, taper, tone, seed):
        self.name = name
        self.w0, self.l0, self.t0 = w0, l0, t0
        self.W, self.L, self.T = W, L, T
        self.pith = pith          # (w, t) of the pith, relative to the board
        self.taper = taper        # ring radius lost per unit of length
        self.tone = tone          # > 0: a little darker and warmer, < 0: paler
        self.rnd = random.Random(seed)
        self.origin = (0.0, 0.0)

    def p(self, w, l, t):
        """Screen point of a board-relative model point."""
        x = self.origin[0] + (self.w0 + w) * self.WV[0] + (self.l0 + l) * self.LV[0]
        y = self.origin[1] + (self.w0 + w) * self.WV[1] + (self.l0 + l) * self.LV[1]
        return (x + t * self.TV[0] + self.t0 * self.TV[0],
                y + t * self.TV[1] + self.t0 * self.TV[1])

    def corners(self):
        W, L, T = self.W, self.L, self.T
        return [self.p(w, l, t) for w in (0, W) for l in (0, L) for t in (0, T)]

    def front(self):
        W, T = self.W, self.T
        return [self.p(0, 0, 0), self.p(W, 0, 0), self.p(W, 0, T), self.p(0, 0, T)]

    def top(self):
        W, L, T = self.W, self.L, self.T
        return [self.p(0, 0, T), self.p(W, 0, T), self.p(W, L, T), self.p(0, L, T)]

    def edge(self):
        W, L, T = self.W, self.L, self.T
        return [self.p(W, 0, 0), self.p(W, L, 0), self.p(W, L, T), self.p(W, 0, T)]

    def footprint(self, dw=0.0, dl=0.0):
        W, L = self.W, self.L
        return [self.p(dw, dl, 0), self.p(W + dw, dl, 0),
                self.p(W + dw, L + dl, 0), self.p(dw, L + dl, 0)]

    def rings(self):
        r, out = 2.0, []
        while r < 80:
            out.append((r, self.rnd.uniform(0, 6.3), self.rnd.uniform(0, 6.3)))
            r += self.rnd.uniform(2.3, 3.4)
        return out

    def svg(self, defs):
        W, L, T = self.W, self.L, self.T
        pw, pt = self.pith
        n = self.name
        parts = []
        faces = (("front", self.front(), "#d8a767"),
                 ("top", self.top(), "url(#topshade)"),
                 ("edge", self.edge(), "#c08a52"))
        for face, poly, fill in faces:
            defs.append(f'<clipPath id="{n}-{face}"><polygon points="{pts(poly)}"/></clipPath>')
            parts.append(polygon(poly, fill))
        rings = self.rings()

        def radius(r, l, a1, a2):
            wobble = 1 + 0.012 * math.sin(l * 0.06 + a1) + 0.008 * math.sin(l * 0.17 + a2)
            return (r - self.taper * l) * wobble

        # End grain on the front: arcs of the rings around the pith.
        parts.append(f'<g clip-path="url(#{n}-front)">')
        for i, (r, a1, a2) in enumerate(rings):
            arc = []
            for j in range(181):
                a = 2 * math.pi * j / 180
                rr = radius(r, 0, a1 + a, a2)
                w, t = pw + rr * math.cos(a), pt + rr * math.sin(a)
                if -1 <= w <= W + 1 and -1 <= t <= T + 1:
                    arc.append(self.p(w, 0, t))
                elif arc:
                    parts.append(polyline(arc, "#935e2e", 0.55, 0.8))
                    arc = []
            if len(arc) > 1:
                parts.append(polyline(arc, "#935e2e", 0.55, 0.8))
        parts.append('</g>')

        # Long grain on the top (t = T) and on the edge (w = W).
        for face, fixed, span, to_point in (
                ("top", T - pt, W, lambda c, l: self.p(c, l, T)),
                ("edge", W - pw, T, lambda c, l: self.p(W, l, c))):
            centre = pw if face == "top" else pt
            parts.append(f'<g clip-path="url(#{n}-{face})">')
            for r, a1, a2 in rings:
                # The two flanks of one ring meet in an arch where the ring,
                # narrowing along the board, stops reaching the face.
                flanks = []
                for side in (-1, 1):
                    flank, l = [], 0.0
                    while l <= L + 2:
                        rr = radius(r, l, a1, a2)
                        if rr <= abs(fixed):
                            break
                        c = centre + side * math.sqrt(rr * rr - fixed * fixed)
                        flank.append((c, l))
                        l += 1.5
                    flanks.append(flank)
                left, right = flanks
                if not left:
                    continue
                line = left + ([(centre, left[-1][1] + 0.75)] if left[-1][1] < L else []) + right[::-1]
                # Only the part that can show on the face (the clip does the rest).
                seg = []
                for c, l in line + [(None, None)]:
                    if c is not None and -4 <= c <= span + 4:
                        seg.append(to_point(c, l))
                        continue
                    if len(seg) > 1:
                        parts.append(polyline(seg, "#a46f3b", 0.55, 0.6))
                    seg = []
            parts.append('</g>')

        # Boards from different logs never quite match in colour.
        for poly in (self.front(), self.top(), self.edge()):
            if self.tone > 0:
                parts.append(polygon(poly, "#8a4a18", self.tone))
            elif self.tone < 0:
                parts.append(polygon(poly, "#fff8ea", -self.tone))
        # A soft shading: the top is lit, the end and the edge less so.
        parts.append(polygon(self.front(), "#000", 0.04))
        parts.append(polygon(self.edge(), "#000", 0.10))
        for face, poly in (("front", self.front()), ("top", self.top()), ("edge", self.edge())):
            parts.append(f'<polygon points="{pts(poly)}" fill="none" stroke="{OUTLINE}" '
                         f'stroke-width="0.7" stroke-linejoin="round"/>')
        return "\n".join(parts)


def dimension(board, e1a, e1b, e2a, e2b, a, b, inside=True):
    """Extension lines e1a-e1b and e2a-e2b and a dimension arrow a-b, in model space."""
    P = lambda q: board.p(*q)
    out = [polyline([P(e1a), P(e1b)], ARROW, 0.6, 0.85),
           polyline([P(e2a), P(e2b)], ARROW, 0.6, 0.85)]
    if inside:
        out.append(arrow(P(a), P(b)))
    else:
        # Too short for arrowheads inside: point at the extension lines from outside.
        (x0, y0), (x1, y1) = P(a), P(b)
        n = math.hypot(x1 - x0, y1 - y0)
        ux, uy = (x1 - x0) / n, (y1 - y0) / n
        out.append(polyline([(x0 - ux * 5, y0 - uy * 5), (x1 + ux * 5, y1 + uy * 5)], ARROW, 0.9))
        for (x, y), s in (((x0, y0), -1), ((x1, y1), 1)):
            bx, by = x + s * ux * 3.2, y + s * uy * 3.2
            out.append(polygon([(x, y), (bx - uy * 1.5, by + ux * 1.5),
                                (bx + uy * 1.5, by - ux * 1.5)], ARROW))
    return "\n".join(out)


def lumber_svg():
    W, L, T = 30.0, 84.0, 6.5
    boards = [Board("b0", 0, 0, 0, W, L, T, pith=(12, -14), taper=0.22, tone=0.10, seed=3),
              Board("b1", 2.5, 2.5, T, W, L, T, pith=(20, -9), taper=0.26, tone=-0.12, seed=5),
              Board("b2", -1.5, 6, 2 * T, W, L, T, pith=(11, -16), taper=0.24, tone=0.0, seed=11)]

    # Centre the drawing (boards and dimension marks) in the picture.
    probe = boards[0]
    marks = [probe.p(0, -8, 0), probe.p(W, -8, 0), probe.p(W + 8, L, 0),
             boards[-1].p(-8, 0, 0)]
    xs = [x for b in boards for x, _ in b.corners()] + [x for x, _ in marks]
    ys = [y for b in boards for _, y in b.corners()] + [y for _, y in marks]
    dx = (WIDTH - (max(xs) + min(xs))) / 2 - 3
    dy = (HEIGHT - (max(ys) + min(ys))) / 2
    for b in boards:
        b.origin = (dx, dy)

    defs = [SOFT_SHADOW,
            f'<linearGradient id="topshade" gradientUnits="userSpaceOnUse" '
            f'x1="0" y1="{fmt(HEIGHT)}" x2="{fmt(WIDTH * 0.4)}" y2="0">'
            f'<stop offset="0" stop-color="#f0d3a2"/>'
            f'<stop offset="1" stop-color="#e2ba83"/></linearGradient>']
    out = []
    base = boards[0]
    out.append(polygon(base.footprint(1.5, 1.0), "#000", 0.30, ' filter="url(#soft)"'))
    for i, b in enumerate(boards):
        out.append(b.svg(defs))
        if i + 1 < len(boards):
            upper = boards[i + 1]
            shadow = [upper.p(w, l, 0) for w, l in
                      ((0, 0), (upper.W + 1.2, 0.6), (upper.W + 1.2, upper.L + 1), (0.6, upper.L + 1))]
            out.append(f'<g clip-path="url(#{b.name}-top)">'
                       + polygon(shadow, "#3a220f", 0.45, ' filter="url(#soft)"') + '</g>')

    # Dimension marks, drawn in the ground plane like on a workshop sketch:
    # width in front of the bottom board, length beside it, thickness of the
    # top board at its front left corner.
    off = 6.0
    out.append(dimension(base, (0, -1.5, 0), (0, -off - 2, 0), (W, -1.5, 0), (W, -off - 2, 0),
                         (0, -off, 0), (W, -off, 0)))
    out.append(dimension(base, (W + 1.5, 0, 0), (W + off + 2, 0, 0), (W + 1.5, L, 0),
                         (W + off + 2, L, 0), (W + off, 0, 0), (W + off, L, 0)))
    top = boards[-1]
    out.append(dimension(top, (-1.5, 0, 0), (-off - 2, 0, 0), (-1.5, 0, T), (-off - 2, 0, T),
                         (-off, 0, 0), (-off, 0, T), inside=False))
    return svg_document("\n".join(out), "\n".join(defs))


# --------------------------------------------------------------------------
# Rendering
# --------------------------------------------------------------------------

def run(*cmd):
    subprocess.run(cmd, check=True)


def render_bmp(svg_path, bmp_path, scale=1):
    with tempfile.TemporaryDirectory() as tmp:
        png = os.path.join(tmp, "picture.png")
        run("rsvg-convert", "-w", str(WIDTH * scale), "-h", str(HEIGHT * scale),
            "-b", BACKGROUND, "-o", png, svg_path)
        run("convert", png, "-background", BACKGROUND, "-alpha", "remove",
            "-alpha", "off", "-type", "TrueColor", "BMP3:" + bmp_path)


def render_icons():
    """Render the icon; 16 x 16 comes from its own pixel-grid drawing."""
    for size in ICON_SIZES:
        svg = (os.path.join(TOOLS, "kerfwise-16.svg") if size == 16
               else os.path.join(ASSETS, "kerfwise.svg"))
        folder = os.path.join(ASSETS, "icons", "hicolor", f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        run("rsvg-convert", "-w", str(size), "-h", str(size),
            "-o", os.path.join(folder, "kerfwise.png"), svg)


# The drawing of each mode, by its command name in src/engine/modes.h.
DRAWINGS = {"sawlog": sawlog_svg, "lumber": lumber_svg}


def mode_pictures():
    """Each mode's (command, picture file), read from its row in src/engine/modes.h."""
    with open(os.path.join(ROOT, "src", "engine", "modes.h"), encoding="utf-8") as f:
        rows = f.read()
    commands = re.findall(r'\.command = "(\w+)"', rows)
    pictures = re.findall(r'\.picture = "([^"]+)"', rows)
    if not commands or len(commands) != len(pictures):
        sys.exit("src/engine/modes.h: every mode row needs its .command and its .picture")
    return list(zip(commands, pictures))


def main():
    pictures = []
    for command, bmp_name in mode_pictures():
        if bmp_name in (bmp for _, bmp, _ in pictures):
            continue  # a mode that shows another mode's picture
        if command not in DRAWINGS:
            sys.exit(f"no drawing of the mode {command}: add a function to DRAWINGS")
        pictures.append((bmp_name.lower().replace(".bmp", ".svg"), bmp_name, DRAWINGS[command]))
    for svg_name, _, make in pictures:
        with open(os.path.join(TOOLS, svg_name), "w", encoding="utf-8") as f:
            f.write(make())
    if "--svg-only" in sys.argv:
        return
    for tool in ("rsvg-convert", "convert"):
        if not shutil.which(tool):
            sys.exit(f"{tool} not found (apt-get install librsvg2-bin imagemagick)")
    os.makedirs(ASSETS, exist_ok=True)
    for svg_name, bmp_name, _ in pictures:
        svg_path = os.path.join(TOOLS, svg_name)
        render_bmp(svg_path, os.path.join(ASSETS, bmp_name))
        # The same drawing at twice the pixels, for screens scaled by 2 or more.
        render_bmp(svg_path, os.path.join(ASSETS, bmp_name.replace(".bmp", "@2x.bmp")), scale=2)
    render_icons()


if __name__ == "__main__":
    main()
