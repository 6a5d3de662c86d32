#!/usr/bin/env python3
"""Writes the pictures of the frame's 18 toolbar buttons, in the order of the toolbar's button
table, as one strip per size: resources/toolbar_small.bmp (16 x 16 each) and
resources/toolbar_large.bmp (32 x 32 each).

The pictures are the Tango icons that Debian's tango-icon-theme installs (public domain).
The strips are 32-bit bitmaps that keep each icon's alpha: the program lays them over the
button face colour of the running system when it makes its toolbar.

    apt-get install tango-icon-theme && tools/gen/gen_toolbar_bitmaps.py
"""
import os
import struct
import sys
import zlib

THEME = '/usr/share/icons/Tango'

# One picture per button, in the order of the bitmap's images.
ICONS = [
    'actions/document-new',           # 新規
    'actions/document-open',          # 開く
    'actions/document-save',          # 上書き保存
    'actions/edit-cut',               # 切り取り
    'actions/edit-copy',              # コピー
    'actions/edit-paste',             # 貼り付け
    'actions/edit-undo',              # 元に戻す
    'actions/edit-redo',              # やり直す
    'actions/edit-find',              # 検索
    'actions/edit-find-replace',      # 置換
    'apps/help-browser',              # バージョン情報
    'actions/process-stop',           # 削除
    'actions/document-print',         # 印刷する
    'actions/document-print-preview', # 印刷プレビュー
    'categories/applications-graphics',  # カラーレイアウト
    'actions/media-record',           # マクロ記録開始／終了
    'actions/media-playback-start',   # マクロ再生
    'apps/internet-web-browser',      # ブラウザで開く
]


def read_png_rgba(path):
    """The pixels of an 8-bit RGBA or RGB PNG without interlacing, as rows of (r, g, b, a)."""
    with open(path, 'rb') as source:
        data = source.read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError(path + ': not a PNG file')
    position = 8
    header = None
    compressed = b''
    while position < len(data):
        length, kind = struct.unpack('>I4s', data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        position += 12 + length
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            compressed += body
        elif kind == b'IEND':
            break
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise ValueError(path + ': only 8-bit RGB or RGBA PNG files without interlacing are read')
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(compressed)
    stride = width * channels
    rows = []
    previous = bytearray(stride)
    offset = 0
    for _ in range(height):
        kind = raw[offset]
        line = bytearray(raw[offset + 1:offset + 1 + stride])
        offset += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                estimate = left + up - corner
                pa, pb, pc = abs(estimate - left), abs(estimate - up), abs(estimate - corner)
                predictor = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + predictor) & 0xFF
        rows.append([tuple(line[x * channels:x * channels + channels]) + ((255,) if channels == 3 else ())
                     for x in range(width)])
        previous = line
    return width, height, rows


def strip_bitmap(size):
    """A bottom-up 32-bit BMP of the pictures side by side, alpha kept, colour not premultiplied."""
    pictures = []
    for name in ICONS:
        path = os.path.join(THEME, '%dx%d' % (size, size), name + '.png')
        width, height, rows = read_png_rgba(path)
        if (width, height) != (size, size):
            raise ValueError(path + ': not %d x %d' % (size, size))
        pictures.append(rows)
    width = size * len(pictures)
    pixels = bytearray()
    for y in reversed(range(size)):
        for rows in pictures:
            for r, g, b, a in rows[y]:
                # A fully transparent pixel carries no colour.
                pixels += bytes((b, g, r, a)) if a else bytes(4)
    info = struct.pack('<IiiHHIIiiII', 40, width, size, 1, 32, 0, len(pixels), 2835, 2835, 0, 0)
    header = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return header + info + pixels


def main():
    if not os.path.isdir(THEME):
        sys.exit('the Tango icons are missing: apt-get install tango-icon-theme')
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'resources')
    for name, size in (('toolbar_small.bmp', 16), ('toolbar_large.bmp', 32)):
        with open(os.path.join(root, name), 'wb') as out:
            out.write(strip_bitmap(size))


if __name__ == '__main__':
    main()
