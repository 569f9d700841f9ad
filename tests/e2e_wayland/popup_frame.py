#!/usr/bin/env python3
"""Where the popup is in a screenshot of an output showing nothing else: the box around every
pixel that differs from the background (the colour of the top left pixel), as
"LEFT TOP WIDTH HEIGHT" in the picture's pixels, or "none". With --fine, whether the box holds
detail finer than two pixels ("fine"), or each two by two block from its corner is of one colour
("coarse": drawn at half the pixels and blown up by the compositor).
Usage: popup_frame.py [--fine] PICTURE.ppm  (grim -t ppm)"""
import sys


def read_ppm(path):
    with open(path, "rb") as picture:
        data = picture.read()
    # P6, then width, height and the largest value, each after white space; one byte follows.
    fields, start = [], 0
    while len(fields) < 4:
        while data[start:start + 1].isspace():
            start += 1
        end = start
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[start:end])
        start = end
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit(f"popup_frame: {path} is no 8-bit PPM picture")
    return int(fields[1]), int(fields[2]), data[start + 1:]


def box(width, height, pixels):
    stride = width * 3
    background = pixels[0:3]
    plain_row = background * width
    left, right, top, bottom = width, -1, None, None
    for y in range(height):
        row = pixels[y * stride:(y + 1) * stride]
        if row == plain_row:
            continue
        top = y if top is None else top
        bottom = y
        first = next(x for x in range(width) if row[x * 3:x * 3 + 3] != background)
        last = next(x for x in reversed(range(width)) if row[x * 3:x * 3 + 3] != background)
        left, right = min(left, first), max(right, last)
    if top is None:
        return None
    return left, top, right - left + 1, bottom - top + 1


def has_fine_detail(width, pixels, left, top, box_width, box_height):
    def pixel(x, y):
        return pixels[(y * width + x) * 3:(y * width + x) * 3 + 3]
    for y in range(top, top + box_height - 1, 2):
        for x in range(left, left + box_width - 1, 2):
            corner = pixel(x, y)
            if pixel(x + 1, y) != corner or pixel(x, y + 1) != corner or pixel(x + 1, y + 1) != corner:
                return True
    return False


if __name__ == "__main__":
    arguments = sys.argv[1:]
    fine = arguments[:1] == ["--fine"]
    if fine:
        arguments = arguments[1:]
    if len(arguments) != 1:
        sys.exit(__doc__)
    width, height, pixels = read_ppm(arguments[0])
    found = box(width, height, pixels)
    if fine:
        print("fine" if found and has_fine_detail(width, pixels, *found) else "coarse")
    else:
        print(" ".join(map(str, found)) if found else "none")
