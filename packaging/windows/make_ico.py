#!/usr/bin/env python3
"""Puts PNG pictures together into one Windows icon file (.ico).

    make_ico.py OUT.ico IN.png...

Each picture is stored as a 32-bit bitmap with its transparency mask, the
form every version of Windows draws without an image decoder: an icon stored
as PNG would load one at every start of the program. The entries are sorted
from the smallest up. Reads 8-bit PNG files of every colour type and
palette files of every depth, without interlacing.
"""
import struct
import sys
import zlib

CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


def fail(message):
    sys.exit(f"make_ico.py: {message}")


def read_png(name):
    with open(name, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail(f"{name} is not a PNG file")
    chunks, at = {}, 8
    idat = b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IDAT":
            idat += body
        else:
            chunks[kind] = body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[b"IHDR"])
    if colour not in CHANNELS or interlace or (depth != 8 and colour != 3):
        fail(f"{name}: colour type {colour}, depth {depth}, interlace {interlace} not read")
    if not (0 < width <= 256 and 0 < height <= 256):
        fail(f"{name} is {width}x{height}; an icon is at most 256x256")
    raw = zlib.decompress(idat)
    bits = CHANNELS[colour] * depth
    stride = (width * bits + 7) // 8
    step = max(1, bits // 8)
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                best = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + best) & 0xFF
        rows.append(bytes(line))
        previous = line
    palette = chunks.get(b"PLTE", b"")
    alphas = chunks.get(b"tRNS", b"")
    pixels = []  # rows of (r, g, b, a), top down
    for line in rows:
        row = []
        for x in range(width):
            if colour == 3:
                per_byte = 8 // depth
                index = (line[x // per_byte] >> (8 - depth * (x % per_byte + 1))) & ((1 << depth) - 1)
                r, g, b = palette[3 * index:3 * index + 3]
                a = alphas[index] if index < len(alphas) else 255
            elif colour == 0:
                r = g = b = line[x]
                a = 255
            elif colour == 4:
                r = g = b = line[2 * x]
                a = line[2 * x + 1]
            elif colour == 2:
                r, g, b = line[3 * x:3 * x + 3]
                a = 255
            else:
                r, g, b, a = line[4 * x:4 * x + 4]
            row.append((r, g, b, a))
        pixels.append(row)
    return width, height, pixels


def bitmap(width, height, pixels):
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b"".join(bytes((b, g, r, a)) for row in reversed(pixels) for r, g, b, a in row)
    mask_stride = ((width + 31) // 32) * 4
    mask = b""
    for row in reversed(pixels):
        line = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(line)
    return header + colour + mask


def main(out, names):
    pictures = sorted((read_png(name) for name in names), key=lambda p: p[0])
    header = struct.pack("<HHH", 0, 1, len(pictures))
    offset = len(header) + 16 * len(pictures)
    entries, bodies = b"", b""
    for width, height, pixels in pictures:
        body = bitmap(width, height, pixels)
        # 0 stands for 256; no palette; one colour plane, 32 bits per pixel.
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(body),
                               offset)
        bodies += body
        offset += len(body)
    with open(out, "wb") as f:
        f.write(header + entries + bodies)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__.strip())
    main(sys.argv[1], sys.argv[2:])
