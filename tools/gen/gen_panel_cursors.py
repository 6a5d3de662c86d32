#!/usr/bin/env python3
"""Writes the two cursors of the side panel's title drag: an arrow to a bar on the left
(resources/panel_left.cur) and on the right (resources/panel_right.cur), 32 x 32 monochrome."""
import os
import struct

SIZE = 32


def arrow(pointing_left):
    """Rows of 'b' (black), 'w' (white) and '.' (transparent): a bar and an arrow towards it."""
    grid = [['.'] * SIZE for _ in range(SIZE)]
    middle = SIZE // 2
    bar = 3 if pointing_left else SIZE - 5
    for y in range(middle - 9, middle + 10):
        for x in (bar, bar + 1):
            grid[y][x] = 'b'
    tip = bar + 4 if pointing_left else bar - 3
    step = 1 if pointing_left else -1
    for i in range(8):
        for y in range(middle - i, middle + i + 1):
            x = tip + step * i
            grid[y][x] = 'w' if abs(y - middle) == i else 'b'
    shaft_from = tip + step * 7
    for i in range(12):
        x = shaft_from + step * i
        for y in range(middle - 2, middle + 3):
            grid[y][x] = 'w' if abs(y - middle) == 2 else 'b'
    return grid, (tip, middle)


def cursor_bytes(grid, hotspot):
    row_bytes = SIZE // 8
    xor_rows = []
    and_rows = []
    for row in reversed(grid):  # bottom-up
        xor_bits = 0
        and_bits = 0
        for x, cell in enumerate(row):
            bit = 1 << (SIZE - 1 - x)
            if cell == 'w':
                xor_bits |= bit
            elif cell == '.':
                and_bits |= bit
        xor_rows.append(xor_bits.to_bytes(row_bytes, 'big'))
        and_rows.append(and_bits.to_bytes(row_bytes, 'big'))
    header = struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    image = header + palette + b''.join(xor_rows) + b''.join(and_rows)
    directory = struct.pack('<HHH', 0, 2, 1)
    entry = struct.pack('<BBBBHHII', SIZE, SIZE, 0, 0, hotspot[0], hotspot[1], len(image), 6 + 16)
    return directory + entry + image


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'resources')
    for name, left in (('panel_left.cur', True), ('panel_right.cur', False)):
        grid, hotspot = arrow(left)
        with open(os.path.join(root, name), 'wb') as out:
            out.write(cursor_bytes(grid, hotspot))


if __name__ == '__main__':
    main()
