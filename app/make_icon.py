#!/usr/bin/env python3
"""Writes kopino.ico: Kopino's icon at 16x16 and 32x32, 32-bit with alpha.

The picture: a teal rounded square (the colour of the Option dialog's memo labels) with a white
clipboard sheet and two teal lines of text on it. Run it again after changing the drawing:
    python3 app/make_icon.py app/kopino.ico
"""
import struct
import sys

TEAL = (0, 128, 128, 255)
WHITE = (255, 255, 255, 255)
CLEAR = (0, 0, 0, 0)


def pixel(x, y, n):
    """Colour of pixel (x, y) on an n x n grid, drawn in 16ths so both sizes match."""
    u, v = x * 16 / n, y * 16 / n
    corner = 2.5
    # The rounded square.
    dx = max(corner - u, 0, u - (16 - corner))
    dy = max(corner - v, 0, v - (16 - corner))
    if dx * dx + dy * dy > corner * corner:
        return CLEAR
    # The sheet, with two lines of text.
    if 4 <= u < 12 and 3 <= v < 14:
        if 6 <= u < 10.5 and (6 <= v < 7 or 9 <= v < 10):
            return TEAL
        return WHITE
    return TEAL


def image(n):
    rows = []
    for y in reversed(range(n)):  # bottom-up, as BMP stores them
        for x in range(n):
            r, g, b, a = pixel(x, y, n)
            rows.append(struct.pack("<BBBB", b, g, r, a))
    xor = b"".join(rows)
    mask_row = ((n + 31) // 32) * 4
    and_mask = b"\0" * (mask_row * n)  # the alpha channel decides; the mask shows all
    header = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 32, 0, len(xor) + len(and_mask),
                         0, 0, 0, 0)
    return header + xor + and_mask


def main(path):
    sizes = [16, 32]
    images = [image(n) for n in sizes]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for n, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", n, n, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(path, "wb") as f:
        f.write(out + b"".join(images))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "kopino.ico")
