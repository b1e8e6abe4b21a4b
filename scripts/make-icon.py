#!/usr/bin/env python3
"""Writes res/icons/sorbelin.ico from the PNG pictures beside it: 48, 32 and
16 pixels, each in 16 colours, 256 colours and 24-bit colour, with a
transparency mask from the pictures' alpha. Needs Python's standard
library only. Run from the project folder after changing a picture."""
import struct
import zlib

SIZES = (48, 32, 16)


def read_png(path):
    data = open(path, 'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n'
    pos, idat = 8, b''
    while pos < len(data):
        n, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b'IHDR':
            w, h, depth, ctype = struct.unpack('>IIBB', body[:10])
            assert depth == 8 and ctype == 6, 'RGBA pictures only'
        elif kind == b'IDAT':
            idat += body
        pos += 12 + n
    raw, stride, rows, prev = zlib.decompress(idat), w * 4, [], bytearray(w * 4)
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * 4:x * 4 + 4]) for x in range(w)])
        prev = line
    return w, h, rows


VGA16 = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
         (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
         (255, 0, 255), (0, 255, 255), (255, 255, 255)]
CUBE = [(r * 51, g * 51, b * 51) for r in range(6) for g in range(6) for b in range(6)]
PAL256 = CUBE + [(v, v, v) for v in range(8, 248, 6)][:40]


def nearest(palette, rgb):
    return min(range(len(palette)), key=lambda i: sum((p - q) ** 2 for p, q in zip(palette[i], rgb)))


def row_bytes(bits, width):
    return ((bits * width + 31) // 32) * 4


def image(w, h, rows, bits):
    palette = {4: VGA16, 8: PAL256}.get(bits, [])
    head = struct.pack('<IiiHHIIiiII', 40, w, h * 2, 1, bits, 0, 0, 0, 0, len(palette), 0)
    pal = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in palette)
    pixels, mask = b'', b''
    for y in reversed(range(h)):
        line, m = bytearray(row_bytes(bits, w)), bytearray(row_bytes(1, w))
        for x, (r, g, b, a) in enumerate(rows[y]):
            if a < 128:
                m[x // 8] |= 0x80 >> (x % 8)
                r = g = b = 0
            if bits == 24:
                line[x * 3:x * 3 + 3] = bytes((b, g, r))
            elif bits == 8:
                line[x] = nearest(palette, (r, g, b))
            else:
                line[x // 2] |= nearest(palette, (r, g, b)) << (0 if x % 2 else 4)
        pixels += bytes(line)
        mask += bytes(m)
    return head + pal + pixels + mask, len(palette)


entries = []
for size in SIZES:
    w, h, rows = read_png('res/icons/sorbelin-%d.png' % size)
    for bits in (4, 8, 24):
        data, colours = image(w, h, rows, bits)
        entries.append((w, h, colours, bits, data))
out = struct.pack('<HHH', 0, 1, len(entries))
offset = 6 + 16 * len(entries)
for w, h, colours, bits, data in entries:
    out += struct.pack('<BBBBHHII', w % 256, h % 256, colours % 256, 0, 1, bits, len(data), offset)
    offset += len(data)
out += b''.join(e[4] for e in entries)
open('res/icons/sorbelin.ico', 'wb').write(out)
