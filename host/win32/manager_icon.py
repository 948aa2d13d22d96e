#!/usr/bin/env python3
"""Draws the program's icon, manager.ico, from the product mark of the
client's home_logo.svg (the white open book on the blue rounded square).

The icon is drawn here, not scaled from one bitmap: every size Windows asks
for (title bar and taskbar at 100 % to 200 %, Alt+Tab, Explorer) gets its own
anti-aliased picture, and the small sizes drop the page lines, which would
only blur there. Standard library only; run it again after changing the mark:

    host/win32/manager_icon.py host/win32/manager.ico
"""

import math
import struct
import sys
import zlib

# The mark in the units of home_logo.svg, its square moved to the origin.
MARK = 44.0
BLUE = (0x1D, 0x60, 0xFC)
WHITE = (0xFF, 0xFF, 0xFF)
CORNER = 11.0
BOOK = [  # (start, control 1, control 2, end) per curve, or a straight edge
    ((9, 13), (13, 11.5), (18, 11.5), (22, 14)),
    ((22, 14), (26, 11.5), (31, 11.5), (35, 13)),
    ((35, 13), None, None, (35, 32)),
    ((35, 32), (31, 30.5), (26, 30.5), (22, 33)),
    ((22, 33), (18, 30.5), (13, 30.5), (9, 32)),
    ((9, 32), None, None, (9, 13)),
]
SPINE = ((22, 14), (22, 33), 1.6)
PAGE_LINES = [
    (((12.5, 18), (15, 17.3), (17.5, 17.4), (19, 18.2)), 1.3),
    (((12.5, 22.5), (15, 21.8), (17.5, 21.9), (19, 22.7)), 1.3),
]

SIZES = [16, 20, 24, 32, 40, 48, 64, 256]
# Windows reads icons of 256 px as PNG; the smaller ones stay bitmaps, which
# every reader of icon files knows.
PNG_FROM = 256
SAMPLES = 4  # per pixel and axis
# A line thinner than this many pixels would only grey the page.
THINNEST_LINE = 0.9
THINNEST_SPINE = 1.0


def bezier(p0, p1, p2, p3, steps=24):
    pts = []
    for i in range(steps + 1):
        t = i / steps
        u = 1 - t
        pts.append((u * u * u * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t * t * t * p3[0],
                    u * u * u * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t * t * t * p3[1]))
    return pts


def outline(segments):
    pts = []
    for start, c1, c2, end in segments:
        piece = [start, end] if c1 is None else bezier(start, c1, c2, end)
        pts.extend(piece if not pts else piece[1:])
    return pts


def rounded_square(size, radius, steps=16):
    pts = []
    for cx, cy, a0 in ((size - radius, radius, -90), (size - radius, size - radius, 0),
                       (radius, size - radius, 90), (radius, radius, 180)):
        for i in range(steps + 1):
            a = math.radians(a0 + 90 * i / steps)
            pts.append((cx + radius * math.cos(a), cy + radius * math.sin(a)))
    return pts


def circle(c, r, steps=20):
    return [(c[0] + r * math.cos(2 * math.pi * i / steps), c[1] + r * math.sin(2 * math.pi * i / steps))
            for i in range(steps)]


def turned_one_way(poly):
    area = sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(poly, poly[1:] + poly[:1]))
    return poly if area >= 0 else poly[::-1]


def stroke(points, width, round_caps):
    """A polyline as quads and cap discs, all turning the same way, so that the
    nonzero rule fills their union."""
    half = width / 2
    polys = []
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / length * half, dx / length * half
        polys.append([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)])
    if round_caps:
        polys += [circle(p, half) for p in points]
    return [turned_one_way(p) for p in polys]


def coverage(polys, n, scale):
    """Share of each pixel's samples inside the polygons (nonzero rule)."""
    cov = [0.0] * (n * n)
    edges = []
    for poly in polys:
        for (x0, y0), (x1, y1) in zip(poly, poly[1:] + poly[:1]):
            if y0 != y1:
                edges.append((x0 * scale, y0 * scale, x1 * scale, y1 * scale))
    weight = 1.0 / (SAMPLES * SAMPLES)
    for row in range(n * SAMPLES):
        y = (row + 0.5) / SAMPLES
        crossings = []
        for x0, y0, x1, y1 in edges:
            if (y0 <= y < y1) or (y1 <= y < y0):
                crossings.append((x0 + (y - y0) * (x1 - x0) / (y1 - y0), 1 if y1 > y0 else -1))
        crossings.sort()
        base = (row // SAMPLES) * n
        winding = 0
        for (x, d), nxt in zip(crossings, crossings[1:] + [(None, 0)]):
            winding += d
            if winding == 0 or nxt[0] is None:
                continue
            first = max(0, math.ceil(x * SAMPLES - 0.5))
            last = min(n * SAMPLES, math.ceil(nxt[0] * SAMPLES - 0.5))
            for s in range(first, last):
                cov[base + s // SAMPLES] += weight
    return cov


def over(pixels, cov, colour):
    for i, a in enumerate(cov):
        if a <= 0:
            continue
        a = min(a, 1.0)
        r, g, b, da = pixels[i]
        out = a + da * (1 - a)
        mix = (lambda s, d: (s * a + d * da * (1 - a)) / out) if out else (lambda s, d: 0)
        pixels[i] = (mix(colour[0], r), mix(colour[1], g), mix(colour[2], b), out)


def draw(n):
    # A 1/32 margin all round, as the system's own icons keep.
    margin = MARK / 30
    scale = n / (MARK + 2 * margin)
    shift = lambda poly: [(x + margin, y + margin) for x, y in poly]
    pixels = [(0.0, 0.0, 0.0, 0.0)] * (n * n)
    over(pixels, coverage([shift(rounded_square(MARK, CORNER))], n, scale), BLUE)
    over(pixels, coverage([shift(outline(BOOK))], n, scale), WHITE)
    (a, b, width) = SPINE
    width = max(width, THINNEST_SPINE / scale)
    if width * scale < 2:
        # A spine of one pixel on a pixel edge would show as two grey columns.
        centre = (math.floor((a[0] + margin) * scale) + 0.5) / scale - margin
        a, b = (centre, a[1]), (centre, b[1])
    over(pixels, coverage([shift(p) for p in stroke([a, b], width, False)], n, scale), BLUE)
    for segment, width in PAGE_LINES:
        if width * scale >= THINNEST_LINE:
            polys = stroke(bezier(*segment, steps=12), width, True)
            over(pixels, coverage([shift(p) for p in polys], n, scale), BLUE)
    return [tuple(int(round(c)) for c in p[:3]) + (int(round(p[3] * 255)),) for p in pixels]


def png(n, pixels):
    rows = b"".join(b"\x00" + bytes(c for p in pixels[y * n:(y + 1) * n] for c in p) for y in range(n))
    chunk = lambda tag, data: struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", n, n, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def dib(n, pixels):
    header = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b"".join(bytes((p[2], p[1], p[0], p[3])) for y in reversed(range(n)) for p in pixels[y * n:(y + 1) * n])
    stride = (n + 31) // 32 * 4
    mask = bytearray()
    for y in reversed(range(n)):
        row = bytearray(stride)
        for x in range(n):
            if pixels[y * n + x][3] == 0:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row
    return header + colour + bytes(mask)


def ico(images):
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    data = b""
    for n, blob in images:
        directory += struct.pack("<BBBBHHII", n % 256, n % 256, 0, 0, 1, 32, len(blob), offset + len(data))
        data += blob
    return directory + data


def main():
    images = []
    for n in SIZES:
        pixels = draw(n)
        images.append((n, png(n, pixels) if n >= PNG_FROM else dib(n, pixels)))
    with open(sys.argv[1] if len(sys.argv) > 1 else "manager.ico", "wb") as f:
        f.write(ico(images))


if __name__ == "__main__":
    main()
