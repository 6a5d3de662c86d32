#!/usr/bin/env python3
"""Writes core/CharClassTables.inc, the fixed data behind core/CharClass.cpp.

Sources, all offline: the block list and the age of every code point from perl's Unicode
database (Unicode::UCD), East Asian Width from Python's unicodedata, and code page 932 from
Python's 'cp932' codec.  The output is committed, so building the program never runs this.

Run from the repository root:  python3 tools/gen/gen_charclass.py
Every checkpoint below must hold, otherwise the script stops without writing anything.
"""

import bisect
import os
import subprocess
import sys
import unicodedata

OUTPUT = os.path.join(os.path.dirname(__file__), '..', '..', 'core', 'CharClassTables.inc')


def fail(message):
    sys.exit('gen_charclass: ' + message)


def check(condition, message):
    if not condition:
        fail(message)


# ---------------------------------------------------------------------------------------
# Unicode data from perl

PERL_DUMP = r'''
use Unicode::UCD qw(charblocks prop_invmap);
my $blocks = charblocks();
for my $name (keys %$blocks) {
    for my $range (@{$blocks->{$name}}) { print "B\t$range->[0]\t$range->[1]\t$name\n"; }
}
my ($starts, $ages) = prop_invmap('Age');
for my $i (0 .. $#$starts) { print "A\t$starts->[$i]\t$ages->[$i]\n"; }
'''


def load_perl_data():
    out = subprocess.run(['perl', '-e', PERL_DUMP], check=True, capture_output=True, text=True).stdout
    blocks, age_starts, age_values = [], [], []
    for line in out.splitlines():
        fields = line.split('\t')
        if fields[0] == 'B':
            blocks.append((int(fields[1]), int(fields[2]), fields[3]))
        else:
            age_starts.append(int(fields[1]))
            age_values.append(fields[2])
    blocks.sort()
    ages = sorted(zip(age_starts, age_values))
    return blocks, ages


def version_tuple(age):
    if age in ('Unassigned', 'unassigned', 'NA'):
        return None
    return tuple(int(part) for part in age.split('.'))


def oldest_age_in(ages, first, last):
    """The oldest Unicode version that assigned a code point of first..last, or None."""
    oldest = None
    for i, (start, age) in enumerate(ages):
        end = ages[i + 1][0] - 1 if i + 1 < len(ages) else 0x10FFFF
        if end < first or start > last:
            continue
        version = version_tuple(age)
        if version is not None and (oldest is None or version < oldest):
            oldest = version
    return oldest


def blocks_as_of(blocks, ages, version):
    """The blocks that already held an assigned code point in the given Unicode version."""
    return [b for b in blocks
            if oldest_age_in(ages, b[0], b[1]) is not None and oldest_age_in(ages, b[0], b[1]) <= version]


# ---------------------------------------------------------------------------------------
# Word classes of single units

BMP_FIRST_NUMBER = 6        # Latin-1 Supplement; ASCII has classes of its own.
HALFWIDTH_SPLIT = [          # parts of Halfwidth and Fullwidth Forms that keep a class
    (0xFF10, 0xFF19, 156),   # full-width digits
    (0xFF21, 0xFF3A, 157),   # full-width capitals
    (0xFF41, 0xFF5A, 158),   # full-width small letters
    (0xFF66, 0xFF9F, 159),   # half-width katakana
]
ASCII_CLASSES = [(0x00, 0x1F, 1), (0x20, 0x2F, 0), (0x30, 0x39, 2), (0x3A, 0x40, 0), (0x41, 0x5A, 2),
                 (0x5B, 0x5E, 0), (0x5F, 0x5F, 2), (0x60, 0x60, 0), (0x61, 0x7A, 2), (0x7B, 0x7F, 0)]

BMP_CHECKPOINTS = {  # block name -> (number, first, last)
    'Latin-1 Supplement': (6, 0x0080, 0x00FF),
    'Latin Extended-A': (7, None, None),
    'Latin Extended-B': (8, None, None),
    'Cyrillic': (13, None, None),
    'Hangul Jamo': (39, None, None),
    'General Punctuation': (70, None, None),
    'Box Drawing': (82, None, None),
    'CJK Symbols and Punctuation': (105, 0x3000, 0x303F),
    'Hiragana': (106, 0x3040, 0x309F),
    'Katakana': (107, 0x30A0, 0x30FF),
    'CJK Compatibility': (115, None, None),
    'CJK Unified Ideographs Extension A': (116, None, None),
    'CJK Unified Ideographs': (118, 0x4E00, 0x9FFF),
    'Hangul Syllables': (141, None, None),
    'High Surrogates': (143, 0xD800, 0xDB7F),
    'High Private Use Surrogates': (144, None, None),
    'Low Surrogates': (145, None, None),
    'Private Use Area': (146, None, None),
    'CJK Compatibility Ideographs': (147, None, None),
    'Arabic Presentation Forms-B': (155, None, None),
    'Halfwidth and Fullwidth Forms': (156, None, None),
    'Specials': (160, 0xFFF0, 0xFFFF),
}
BMP_UNLISTED = [(0x0860, 0x08FF), (0x1AB0, 0x1AFF), (0x1C80, 0x1CCF), (0x2FE0, 0x2FEF),
                (0xA9E0, 0xA9FF), (0xAAE0, 0xAAFF), (0xAB30, 0xABBF)]
BMP_UNIT_CHECKPOINTS = {ord('_'): 2, 0x09: 1, 0x20: 0, 0x7F: 0, 0xFF10: 156, 0xFF01: 0, 0x3042: 106,
                        0x30A2: 107, 0x08A0: 0, 0xFF00: 0, 0xFF1A: 0, 0xFF20: 0, 0xFF3B: 0, 0xFF40: 0,
                        0xFF5B: 0, 0xFF65: 0, 0xFFA0: 0, 0xFFEF: 0, 0xFF9F: 159, 0xFF66: 159}


def bmp_classes(blocks, ages):
    """Contiguous (first, last, class) entries covering U+0000-U+FFFF."""
    listed = [b for b in blocks_as_of(blocks, ages, (6, 0)) if 0x80 <= b[0] <= 0xFFFF]
    numbered, number = [], BMP_FIRST_NUMBER
    for first, last, name in listed:
        numbered.append((first, last, number, name))
        # The split of Halfwidth and Fullwidth Forms takes four numbers.
        number += len(HALFWIDTH_SPLIT) if name == 'Halfwidth and Fullwidth Forms' else 1
    by_name = {name: (number, first, last) for first, last, number, name in numbered}
    for name, (number, first, last) in BMP_CHECKPOINTS.items():
        check(name in by_name, 'block %s missing from the Unicode 6.0 list' % name)
        got = by_name[name]
        check(got[0] == number, 'block %s numbered %d, expected %d' % (name, got[0], number))
        check(first is None or (got[1], got[2]) == (first, last), 'block %s has a wrong range' % name)
    check(numbered[-1][3] == 'Specials', 'the Unicode 6.0 list must end with Specials')

    entries = list(ASCII_CLASSES)
    for first, last, number, name in numbered:
        if name == 'Halfwidth and Fullwidth Forms':
            entries.extend((a, b, c) for a, b, c in HALFWIDTH_SPLIT)
        else:
            entries.append((first, last, number))
    entries = fill_gaps(entries, 0x0000, 0xFFFF)

    for first, last in BMP_UNLISTED:
        for u in (first, last):
            check(class_of(entries, u) == 0, 'U+%04X must be in no block' % u)
    for u, expected in BMP_UNIT_CHECKPOINTS.items():
        check(class_of(entries, u) == expected, 'U+%04X class %d, expected %d'
              % (u, class_of(entries, u), expected))
    returned = {c for _, _, c in entries}
    check(not returned & {3, 4, 5} and max(returned) == 160, 'classes 3 to 5 unused, 160 the last')
    return entries


SUPPLEMENTARY_FIRST_NUMBER = 161
EXTENDED_BLOCKS = {'Linear A': 0x107FF, 'Khojki': 0x1127F, 'Soyombo': 0x11ABF,
                   'Arabic Mathematical Alphabetic Symbols': 0x1EFFF}
SUPPLEMENTARY_CHECKPOINTS = {
    'Linear B Syllabary': (161, 0x10000, 0x1007F),
    'Cuneiform': (233, 0x12000, 0x123FF),
    'Kana Supplement': (247, None, None),
    'Emoticons': (271, 0x1F600, 0x1F64F),
    'CJK Unified Ideographs Extension B': (279, None, None),
    'CJK Unified Ideographs Extension F': (283, None, None),
    'Tags': (285, None, None),
    'Variation Selectors Supplement': (286, None, None),
    'Supplementary Private Use Area-B': (288, 0x100000, 0x10FFFF),
}
SUPPLEMENTARY_UNIT_CHECKPOINTS = {0x20000: 279, 0x1F600: 271, 0x1EF00: 264, 0x1FA70: 0, 0x10000: 161,
                                  0x107FF: None, 0x1127F: None, 0x11ABF: None, 0x1EFFF: 264,
                                  0x10FFFF: 288}


def supplementary_classes(blocks, ages):
    """Contiguous (first, last, class) entries covering U+10000-U+10FFFF."""
    listed = [b for b in blocks_as_of(blocks, ages, (11, 0)) if b[0] >= 0x10000]
    entries, by_name = [], {}
    for i, (first, last, name) in enumerate(listed):
        number = SUPPLEMENTARY_FIRST_NUMBER + i
        if name in EXTENDED_BLOCKS:
            check(i + 1 < len(listed) and EXTENDED_BLOCKS[name] < listed[i + 1][0],
                  'block %s cannot reach U+%X' % (name, EXTENDED_BLOCKS[name]))
            last = EXTENDED_BLOCKS[name]
        entries.append((first, last, number))
        by_name[name] = (number, first, last)
    check(len([n for n in EXTENDED_BLOCKS if n in by_name]) == 4, 'an extended block is missing')
    for name, (number, first, last) in SUPPLEMENTARY_CHECKPOINTS.items():
        check(name in by_name, 'block %s missing from the Unicode 11.0 list' % name)
        got = by_name[name]
        check(got[0] == number, 'block %s numbered %d, expected %d' % (name, got[0], number))
        check(first is None or (got[1], got[2]) == (first, last), 'block %s has a wrong range' % name)
    entries = fill_gaps(entries, 0x10000, 0x10FFFF)
    for name, end in EXTENDED_BLOCKS.items():
        check(class_of(entries, end) == by_name[name][0], 'U+%X must belong to %s' % (end, name))
    for u, expected in SUPPLEMENTARY_UNIT_CHECKPOINTS.items():
        if expected is not None:
            check(class_of(entries, u) == expected, 'U+%X class %d, expected %d'
                  % (u, class_of(entries, u), expected))
    return entries


def fill_gaps(entries, low, high):
    """Sorts the entries and covers every gap between low and high with class 0."""
    entries = sorted(entries)
    filled, next_unit = [], low
    for first, last, number in entries:
        check(first >= next_unit, 'overlapping entries at U+%04X' % first)
        if first > next_unit:
            filled.append((next_unit, first - 1, 0))
        filled.append((first, last, number))
        next_unit = last + 1
    if next_unit <= high:
        filled.append((next_unit, high, 0))
    merged = []
    for entry in filled:
        if merged and merged[-1][2] == entry[2] and merged[-1][1] + 1 == entry[0]:
            merged[-1] = (merged[-1][0], entry[1], entry[2])
        else:
            merged.append(entry)
    return merged


def class_of(entries, u):
    for first, last, number in entries:
        if first <= u <= last:
            return number
    fail('U+%04X is outside the table' % u)


# ---------------------------------------------------------------------------------------
# Code page 932

def cp932_two_byte_units():
    units = set()
    for lead in list(range(0x81, 0xA0)) + list(range(0xE0, 0xFD)):
        for trail in range(0x40, 0xFD):
            try:
                text = bytes([lead, trail]).decode('cp932')
            except UnicodeDecodeError:
                continue
            check(len(text) == 1, 'code %02X%02X decodes to %d units' % (lead, trail, len(text)))
            units.add(ord(text))
    return units


def cp932_units(two_byte):
    units = set(two_byte)
    for byte in range(0x100):
        try:
            text = bytes([byte]).decode('cp932')
        except UnicodeDecodeError:
            continue
        units.add(ord(text))
    # Accepted besides the codes of the code page: ASCII and U+0080, most Latin-1 signs and
    # letters, and hiragana VU.
    units |= set(range(0x0001, 0x0081)) | set(range(0x00A1, 0x00A4)) | set(range(0x00A5, 0x00BC))
    units |= set(range(0x00C0, 0x0100)) | {0x3094}
    units.discard(0x0000)
    check(set(range(0xE000, 0xE758)) <= units, 'user-defined codes must give U+E000-U+E757')
    check({0xF8F0, 0xF8F1, 0xF8F2, 0xF8F3, 0x0080} <= units, 'single bytes 0x80, 0xA0, 0xFD-0xFF')
    check(set(range(0xFF61, 0xFFA0)) <= units, 'half-width katakana')
    for u in (0x0041, 0x0080, 0x00A5, 0x00A6, 0x00E9, 0x00A2, 0x00A3, 0x00AC, 0x3094, 0xFF5E, 0xFF61,
              0xE000, 0xE757, 0xFF0D, 0x2225, 0xFFE0, 0xFFE1, 0xFFE2):
        check(u in units, 'U+%04X must be in code page 932' % u)
    for u in [0x0000, 0x00A0, 0x00A4, 0x00BC, 0x00BF, 0x301C, 0x2016, 0x2212, 0xE758, 0x20AC] \
            + list(range(0x0081, 0x00A1)):
        check(u not in units, 'U+%04X must not be in code page 932' % u)
    return units


# ---------------------------------------------------------------------------------------
# Wide characters

WIDE_LISTED = {
    (0x0000, 0x04FF): '''
        0002 000C 00A7-00A8 00B0-00B1 00B4 00B6 00D7 00F7 01CD-01DC 01F5 0218 021A 02CA-02CB 0376
        0391-03A1 03A3-03A9 03B1-03C1 03C3-03C9 03D1-03DA 03DC 03DE-03E8 03EA 03EC-03EE 03F0-03F1
        03F4 03F7-03FB 0401 040D 0410-044F 0451''',
    (0x1100, 0x11FF): '1100-11FF',
    (0x2000, 0x27FF): '''
        2001 2003 2010 2015-2016 2018-2019 201C-201D 2020-2021 2025-2026 2030 2032-2033 203B
        2050-2051 2053-2054 205A 205C-205D 2060 2066-2069 20B8-20BA 2103 2116 2121 212B 2139-213B
        213F 214B 214D 214F-2152 2160-2189 2190-2193 21D2 21D4 21F0-21F2 21F4-2200 2202-2203
        2207-2208 220B 2211 221A 221D-2220 2225 2227-222C 222E 2234-2235 223D 2252 2260-2261
        2266-2267 226A-226B 2282-2283 2286-2287 22A5 22BF 22F2-22F3 22F5-22F6 22F8-22FB 22FD
        2300-2301 2307 2312-2318 231A 2322-2328 232B-232E 2330-2336 2338-233E 2341-2349 234B-234D
        234F-2350 2352-2354 2357 2359-235A 235C-2360 2362 2365-2368 236B-236D 236F-2372 2375 2379
        237B-237C 237E 2380-238B 238F-2395 2397-23AD 23AF-23B6 23BE-23CE 23D4-23E7 23E9-23EE
        23F0-23F2 23F4-23FA 2423 2425 2460-2503 250C 250F-2510 2513-2514 2517-2518 251B-251D 2520
        2523-2525 2528 252B-252C 252F-2530 2533-2534 2537-2538 253B-253C 253F 2542 254B 2596-25A1
        25B2-25B3 25BC-25BD 25C6-25C7 25CB 25CE-25CF 25EF-2638 263D-265F 2668 266A 266D 266F
        2672-267E 2680-2692 2694 2696-2697 2699 269B-26A0 26A2-26A4 26A7 26A9-26AB 26AE-26B0 26B6
        26BD-2754 2756 2758-275E 2761-2767 2776-27C4 27C7-27C9 27CC 27CE-27D1 27D5-27D7 27DA-27DE
        27E1-27E5 27F0-27FF''',
    (0x2E80, 0x9FFF): '''
        2E80-2E99 2E9B-2EF3 2F00-2FD5 2FF0-2FFB 3000-3029 302C-303F 3041-3096 3099-30FF 3105-312D
        3131-318E 3190-31B7 31C0-31E3 31F0-321E 3220-32FE 3300-4DB5 4DC0-9FD5''',
    (0xAC00, 0xD7FF): 'AC00-D7A3 D7B0-D7C6 D7CB-D7FB',
    (0xE000, 0xFFFF): '''
        E000-E00C E00E-E011 E016-E08C E08E-E095 E0A2-E205 E207 E209-E227 E229-E235 E237-E25E
        E269-E26A E26D-E29F E2A4-E2B7 E2BA-E2BB E2BE-E2F8 E2FC-E7C6 E7C9-F005 F007 F00A-F010
        F012-FA2D FA30-FA6D FB00 FB03-FB04 FB13-FB17 FB28 FB2A-FB2D FB49-FB4A FDFC FE00-FE19
        FE30-FE52 FE54-FE66 FE68-FE6B FF01-FF60 FFE0-FFE6 FFFC-FFFF''',
}

# Regions whose scattered wide units of other scripts and symbols are chosen here; each with
# the entries its table must contain and the entry and unit counts to aim at.
WIDE_CHOSEN = {
    (0x0500, 0x10FF): ('0678-0687 0BE7-0BFA 0D12-0D3A', 279, 796),
    (0x1200, 0x1FFF): ('120E-1227 1401-141B 142B-1448 150C-1524 1780-1799 1A60-1A7C', 210, 895),
    (0x2800, 0x2E7F): ('2801-2907 29B0-29D7 2A4A-2A65 2B2C-2B4D 2B7E-2B95', 149, 872),
    (0xA000, 0xABFF): ('A000-A48C A490-A4C6 A5EB-A608 A6A0-A6F7 A960-A97C', 94, 1755),
}

# Units outside code page 932's user-defined range that stay narrow although it encodes them
# in two bytes: none.  Inside it, these 45 stay narrow.
NARROW_USER_DEFINED = 45


def parse_units(text):
    units = set()
    for token in text.split():
        first, _, last = token.partition('-')
        units |= set(range(int(first, 16), int(last or first, 16) + 1))
    return units


def to_ranges(units):
    ranges = []
    for u in sorted(units):
        if ranges and ranges[-1][1] + 1 == u:
            ranges[-1][1] = u
        else:
            ranges.append([u, u])
    return [tuple(r) for r in ranges]


# Beyond their named entries, these regions take as wide the characters whose glyphs are set
# broad in the fonts a Japanese system falls back to: East Asian Width W, F or A, and the
# letters, digits and symbols of the Brahmic scripts of South and Southeast Asia (not Thai,
# Lao and Tibetan, whose letters are narrow) and of the mathematical symbol blocks.  Marks,
# punctuation and the alphabets of the West and of Africa stay narrow.  Only characters the
# rest of the table knows are chosen: it follows Unicode 9.0 (ideographs end at U+9FD5).
BROAD_BLOCKS = [
    'Devanagari', 'Bengali', 'Gurmukhi', 'Gujarati', 'Oriya', 'Tamil', 'Telugu', 'Kannada', 'Malayalam',
    'Sinhala', 'Myanmar', 'Tagalog', 'Hanunoo', 'Buhid', 'Tagbanwa', 'Khmer', 'Khmer Symbols', 'Limbu',
    'Tai Le', 'New Tai Lue', 'Buginese', 'Tai Tham', 'Balinese', 'Sundanese', 'Batak', 'Lepcha',
    'Miscellaneous Mathematical Symbols-B', 'Supplemental Mathematical Operators',
    'Miscellaneous Symbols and Arrows', 'Syloti Nagri', 'Saurashtra', 'Kayah Li', 'Rejang', 'Javanese',
    'Cham', 'Myanmar Extended-A', 'Tai Viet', 'Meetei Mayek', 'Common Indic Number Forms',
    'Devanagari Extended',
]
BROAD_CATEGORIES = {'Lo', 'Nd', 'No', 'So', 'Sm'}
CHOSEN_UP_TO_VERSION = (9, 0)


def age_of(ages, u):
    index = bisect.bisect_right([start for start, _ in ages], u) - 1
    return version_tuple(ages[index][1])


def chosen_wide_units(region, named, blocks, ages):
    first, last = region
    broad = {name: (a, b) for a, b, name in blocks if name in BROAD_BLOCKS}
    check(len(broad) == len(BROAD_BLOCKS), 'a block of the broad scripts is missing')
    broad_units = set()
    for a, b in broad.values():
        broad_units |= set(range(max(a, first), min(b, last) + 1))
    units = set()
    for u in range(first, last + 1):
        age = age_of(ages, u)
        if age is None or age > CHOSEN_UP_TO_VERSION:
            continue
        ch = chr(u)
        if unicodedata.east_asian_width(ch) in ('W', 'F', 'A') or \
                (u in broad_units and unicodedata.category(ch) in BROAD_CATEGORIES):
            units.add(u)
    # The named entries keep their bounds: their neighbours stay narrow.
    for a, b in to_ranges(parse_units(named)):
        units.discard(a - 1)
        units.discard(b + 1)
    return units | parse_units(named)


def wide_units(cp932_two_byte, blocks, ages):
    units = set()
    for (first, last), text in WIDE_LISTED.items():
        listed = parse_units(text)
        check(all(first <= u <= last for u in listed), 'entry outside region U+%04X' % first)
        units |= listed
    report = []
    for region, (named, entries, count) in WIDE_CHOSEN.items():
        chosen = chosen_wide_units(region, named, blocks, ages)
        check(all(region[0] <= u <= region[1] for u in chosen), 'chosen unit outside its region')
        for a, b in to_ranges(parse_units(named)):
            check((a, b) in to_ranges(chosen), 'U+%04X-U+%04X must stay one entry' % (a, b))
        units |= chosen
        report.append('U+%04X-U+%04X: %d entries, %d units (aim %d, %d)'
                      % (region[0], region[1], len(to_ranges(chosen)), len(chosen), entries, count))

    narrow_two_byte = sorted(cp932_two_byte - units)
    check(all(0xE000 <= u <= 0xE757 for u in narrow_two_byte) and len(narrow_two_byte) == NARROW_USER_DEFINED,
          'every two-byte unit of code page 932 but %d user-defined ones must be wide' % NARROW_USER_DEFINED)
    for u in (0x3000, 0x3042, 0xFF21, 0x4E00, 0xAC00, 0x0002, 0x000C, 0x2500, 0x250C, 0xFE00, 0xFE0F):
        check(u in units, 'U+%04X must be wide' % u)
    for u in [0x0041, 0xFF61, 0xFF9F, 0x3040, 0x3097, 0x3098, 0x302A, 0x302B, 0xD800, 0xDFFF, 0x00E9,
              0x2504, 0x2509, 0xFFE8, 0xFFEE, 0xFFDC] + list(range(0x9FD6, 0xA000)):
        check(u not in units, 'U+%04X must be narrow' % u)
    return units, report


# ---------------------------------------------------------------------------------------
# Output

def format_rows(items, per_line):
    lines = []
    for i in range(0, len(items), per_line):
        lines.append('    ' + ' '.join(items[i:i + per_line]))
    return '\n'.join(lines)


def unit_ranges_array(name, units, comment):
    items = ['{0x%04X, 0x%04X},' % r for r in to_ranges(units)]
    return '// %s\nconstexpr UnitRange %s[] = {\n%s\n};\n' % (comment, name, format_rows(items, 6))


def class_starts_array(name, type_name, entries, digits, comment):
    items = ['{0x%0*X, %d},' % (digits, first, number) for first, _, number in entries]
    return '// %s\nconstexpr %s %s[] = {\n%s\n};\n' % (comment, type_name, name, format_rows(items, 6))


def main():
    blocks, ages = load_perl_data()
    bmp = bmp_classes(blocks, ages)
    supplementary = supplementary_classes(blocks, ages)
    two_byte = cp932_two_byte_units()
    cp932 = cp932_units(two_byte)
    wide, report = wide_units(two_byte, blocks, ages)

    text = '\n'.join([
        '// Generated by tools/gen/gen_charclass.py from the Unicode and code page 932 data of the',
        '// build machine; edit the generator, not this file.',
        '',
        unit_ranges_array('kCp932Ranges', cp932, 'Units that code page 932 can store.'),
        unit_ranges_array('kWideRanges', wide, 'Units that take two cells of the column grid.'),
        class_starts_array('kUnitClassStarts', 'UnitClassStart', bmp, 4,
                           'Word classes of U+0000-U+FFFF: each entry runs up to the next one.'),
        class_starts_array('kPairClassStarts', 'PairClassStart', supplementary, 6,
                           'Word classes of U+10000-U+10FFFF: each entry runs up to the next one.'),
    ])
    with open(OUTPUT, 'w', newline='\n') as out:
        out.write(text)
    for line in report:
        print(line)


if __name__ == '__main__':
    main()
