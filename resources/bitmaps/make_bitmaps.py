#!/usr/bin/env python3
"""Draws the navaid layer's two pictures: 62 x 62, 256 colours, blue on white (white is transparent).
VOR.bmp: a compass rose (circle, ticks every 30 degrees, longer at the cardinal points) around a small
hexagon; VORDME.bmp: the same rose with a square frame around the hexagon. Run once; the BMPs are kept."""
import math
import struct
import sys

N = 62
C = (N - 1) / 2.0


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def picture(square):
    segs = []
    for k in range(12):
        a = math.radians(k * 30)
        inner = 22.0 if k % 3 == 0 else 26.0
        segs.append((C + inner * math.sin(a), C - inner * math.cos(a), C + 30 * math.sin(a), C - 30 * math.cos(a)))
    hexagon = [(C + 6 * math.cos(math.radians(60 * k)), C + 6 * math.sin(math.radians(60 * k))) for k in range(6)]
    for k in range(6):
        segs.append(hexagon[k] + hexagon[(k + 1) % 6])
    if square:
        s = 9.0
        corners = [(C - s, C - s), (C + s, C - s), (C + s, C + s), (C - s, C + s)]
        for k in range(4):
            segs.append(corners[k] + corners[(k + 1) % 4])
    rows = []
    for y in range(N):
        row = []
        for x in range(N):
            ink = abs(math.hypot(x - C, y - C) - 29.0) < 0.7
            ink = ink or any(seg_dist(x, y, *sg) < 0.7 for sg in segs)
            row.append(1 if ink else 0)
        rows.append(row)
    return rows


def write_bmp(path, rows):
    stride = (N + 3) // 4 * 4
    palette = bytes([255, 255, 255, 0, 255, 0, 0, 0]) + bytes(4 * 254)  # BGRA: white, blue, then black
    pixels = b"".join(bytes(r) + bytes(stride - N) for r in reversed(rows))
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, N, N, 1, 8, 0, len(pixels), 2835, 2835, 256, 0)
    with open(path, "wb") as f:
        f.write(header + info + palette + pixels)


if __name__ == "__main__":
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    write_bmp(folder + "/VOR.bmp", picture(False))
    write_bmp(folder + "/VORDME.bmp", picture(True))
