#!/usr/bin/env python3
"""Writes the seed corpus of each fuzz target into corpus/<target>/.

The seeds are small, readable starting points: a normal session, the edges of
every range, and the damaged files and texts that the program must survive.
Run it again after changing an input layout; the outputs are committed.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
FILE_SIZES = [40865, 18020, 32800, 6400, 16410, 2602]  # stell, stav, astav, ori, nom, cpgfx


class Provider:
    """Builds inputs for libFuzzer's FuzzedDataProvider: integers are taken
    from the end of the input (most significant byte last), byte strings from
    the front."""

    def __init__(self):
        self.front = b""
        self.tail = []

    def integer(self, value, low, high):
        span = high - low
        assert low <= value <= high
        v = value - low
        count = 0
        while count < 8 and (span >> (8 * count)) > 0:
            count += 1
        self.tail.extend((v >> (8 * (count - 1 - i))) & 0xFF for i in range(count))

    def real(self, value, low, high):
        # ConsumeProbability: a 64-bit integer over its whole range.
        p = (value - low) / (high - low)
        self.integer(min(int(p * (2**64 - 1)), 2**64 - 1), 0, 2**64 - 1)

    def text(self, data):
        self.front += data

    def bytes(self):
        return self.front + bytes(reversed(self.tail))


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


# ---- fuzz_data_files ----
GENERATED, MISSING, CUT_SHORT, FROM_INPUT = range(4)
EARLIEST, LATEST = 2415020.0 - 1.0e6, 2488070.0 + 1.0e6
FARTHEST = 1.0e12


def data_seed(shapes, lat=4450, lon=-1220, zone=1, day=2450454.375, azimuth=18000, altitude=0, patches=(),
              far=False):
    p = Provider()
    for i, shape in enumerate(shapes):
        kind = shape[0]
        p.integer(kind, 0, 3)
        if kind == CUT_SHORT:
            p.integer(shape[1], 0, FILE_SIZES[i])
        if kind == FROM_INPUT:
            p.integer(len(shape[1]), 0, FILE_SIZES[i] + 64)
            p.text(shape[1])
    p.integer(lat, -9000, 9000)
    p.integer(lon, -18000, 18000)
    p.integer(zone, -12, 12)
    p.integer(1 if far else 0, 0, 255)
    if far:
        p.real(day, -FARTHEST, FARTHEST)
    else:
        p.real(day, EARLIEST, LATEST)
    p.integer(azimuth, 0, 35999)
    p.integer(altitude, 0, 6000)
    for file, offset, data in patches:
        p.integer(file, 0, 5)
        size = FILE_SIZES[file]
        p.integer(offset, 0, size)
        p.integer(len(data), 1, 16)
        p.text(data)
    return p.bytes()


ALL = [(GENERATED,)] * 6


def with_file(index, shape):
    shapes = list(ALL)
    shapes[index] = shape
    return shapes


STELL_RA = 16346
STELL_CODES = 32692
data_seeds = {
    "evening_south": data_seed(ALL),
    "north_pole_high": data_seed(ALL, lat=9000, lon=0, altitude=6000, azimuth=35999),
    "south_pole": data_seed(ALL, lat=-9000, lon=18000, zone=-12),
    "equator_noon": data_seed(ALL, lat=0, lon=-18000, zone=12, day=2488070.0, azimuth=9000, altitude=400),
    "year_beyond_16_bits": data_seed(ALL, day=1.4e7),
    "before_the_day_count": data_seed(ALL, day=-1.0e7, far=True),
    "beyond_32_bit_days": data_seed(ALL, day=3.0e9, far=True),
    "catalogue_without_codes": data_seed(with_file(0, (CUT_SHORT, STELL_CODES))),
    "catalogue_half": data_seed(with_file(0, (CUT_SHORT, 20000))),
    "sine_table_short": data_seed(with_file(1, (CUT_SHORT, 18000))),
    "arcsine_table_missing": data_seed(with_file(2, (MISSING,))),
    "sine_table_missing": data_seed(with_file(1, (MISSING,))),
    "title_missing": data_seed(with_file(5, (MISSING,))),
    "panorama_short": data_seed(with_file(3, (CUT_SHORT, 100))),
    "labels_from_input": data_seed(with_file(4, (FROM_INPUT, b"\xff" * 45))),
    "catalogue_missing": data_seed(with_file(0, (MISSING,))),
    "catalogue_out_of_range": data_seed(ALL, patches=[
        (0, 0, struct.pack("<hh", 32767, -32768)),             # declinations beyond the poles
        (0, STELL_RA, struct.pack("<HHH", 65535, 36000, 40000)),  # right ascensions beyond a turn
        (0, STELL_CODES, bytes([13, 15, 100, 189, 254])),      # codes without meaning
    ]),
    "tables_damaged": data_seed(ALL, patches=[
        (1, 9000 * 2, struct.pack("<hh", -32768, 32767)),      # the sine of a right angle
        (1, 0, struct.pack("<h", -1)),
        (2, 16257 * 2, struct.pack("<hh", -32768, 32767)),     # the arcsine of one
        (2, 2, struct.pack("<h", 0)),
    ]),
}
for name, data in data_seeds.items():
    write("fuzz_data_files", name, data)

# ---- fuzz_settings_file ----
def settings(lon, lat, view, step, zone):
    return struct.pack("<hhhhh", lon, lat, view, step, zone)


settings_seeds = {
    "defaults": settings(-1220, 4450, 200, 5, 1),
    "edges_high": settings(18000, 9000, 32767, 32767, 12),
    "edges_low": settings(-18000, -9000, 0, 0, -12),
    "time_zone_13": settings(-1220, 4450, 200, 5, 13),
    "latitude_below_pole": settings(-1220, -9001, 200, 5, 1),
    "longitude_18001": settings(18001, 4450, 200, 5, 1),
    "negative_view_step": settings(-1220, 4450, -200, 5, 1),
    "negative_time_step": settings(-1220, 4450, 200, -5, 1),
    "nine_bytes": settings(-1220, 4450, 200, 5, 1)[:9],
    "eleven_bytes": settings(-1220, 4450, 200, 5, 1) + b"\x00",
}
for name, data in settings_seeds.items():
    write("fuzz_settings_file", name, data)

# ---- fuzz_settings_rows ----
ROW_TEXTS = {
    0: [b"1997 3 15 0 30", b"1997 3 15", b"1997 3 15 10", b"2100 12 31 23 59", b"1900 0 0 0 0", b"1997 13 1 0 0"],
    1: [b"1997 1 5 21 0", b"99999999999999999999 1 1", b"-1900 1 1 1 1"],
    2: [b"1", b"-12", b"13", b" ", b"+12x", b"2147483648"],
    3: [b"2450454.375000", b"2415019.9", b"2415020", b"nan", b"inf", b"0x1p+21", b"2488070.0000001"],
    4: [b"44 30 -12 12", b"95 0 0 0", b"0 30 0 0", b"-0 30 -0 30", b"90 0 180 0", b"89 99999999 0 0",
        b"9223372036854775807 1 1 1", b"-5 1-16666666-1906666666  01", b"0 0 -16666666 -999999960"],
    5: [b"2H", b"2 H", b"0", b"-5", b"32000", b"533H", b"534H", b"9999999999H"],
    6: [b"2", b"1", b"31", b"30", b"-2", b""],
}
for row, texts in ROW_TEXTS.items():
    for n, text in enumerate(texts):
        p = Provider()
        p.integer(row, 0, 6)
        p.real(2450454.375, 2415020.0, 2488070.0)
        p.integer(1, -12, 12)
        p.integer(4450, -9000, 9000)
        p.integer(-1220, -18000, 18000)
        p.integer(5, 0, 32000)
        p.integer(2, 2, 30)
        p.text(text)
        write("fuzz_settings_rows", "row%d_%d" % (row, n), p.bytes())

# ---- fuzz_key_storm ----
ESC, ENTER, SPACE, BACKSPACE = 0x01, 0x1C, 0x39, 0x0E
UP, DOWN, LEFT, RIGHT, PGUP, PGDN, DEL = 0x48, 0x50, 0x4B, 0x4D, 0x49, 0x51, 0x53
GREY = 0xE0
CHARS = {str(d): 0x01 + d for d in range(1, 10)}
CHARS.update({"0": 0x0B, " ": 0x39, "-": 0x0C, "H": 0x23, ".": 0x34})


def tap(code, hold=40, after=60):
    return bytes([code, hold, code | 0x80, after])


def grey_tap(code, hold=40, after=60):
    return bytes([GREY, 0, code, hold, GREY, 0, code | 0x80, after])


def typed(text):
    return b"".join(tap(CHARS[c]) for c in text)


def idle(ms):
    out = b""
    while ms > 0:
        out += bytes([0x80, min(ms, 255)])
        ms -= 255
    return out


START = idle(1500) + tap(ENTER, 40, 250) + idle(2250)  # past the title card and its fades


def dialog_row(row, text, erase=30):
    return (tap(SPACE, 40, 200) + tap(DOWN) * row + tap(ENTER, 40, 200) + tap(BACKSPACE) * erase + typed(text)
            + tap(ENTER, 40, 200))


storm_seeds = {
    "title_only": START,
    "held_time_keys": START + tap(PGUP, 255, 50) + tap(PGDN, 255, 50) + grey_tap(PGUP, 200, 50),
    "pan_everywhere": START + tap(RIGHT, 255) + tap(UP, 255) * 3 + tap(LEFT, 255) + tap(DOWN, 255) * 3,
    "bright_and_lines": START + grey_tap(DEL) + tap(ENTER, 40, 255) + idle(1000) + grey_tap(DEL) + tap(ENTER),
    "help_panel": START + tap(ESC, 40, 200) + tap(0x4A) + tap(0x3B, 40, 200) + tap(0x44) + tap(0x44, 40, 200),
    "julian_day_row": START + dialog_row(3, "2488070") + tap(UP, 40, 60) * 1 + tap(ENTER, 40, 200),
    "place_row_rejected": START + dialog_row(4, "95 0 0 0") + tap(ESC, 40, 200),
    "view_step_row": START + dialog_row(6, "30") + tap(DOWN) * 2 + tap(ENTER, 40, 200) + tap(RIGHT, 200),
    "time_step_hours": START + dialog_row(5, "500H") + tap(DOWN) * 3 + tap(ENTER, 40, 200) + tap(PGUP, 255),
    "time_zone_row": START + dialog_row(2, "-12") + tap(UP) * 3 + tap(ENTER, 40, 200),
    "keyboard_noise": START + bytes([0xFA, 10, 0xE1, 10, 0x00, 10, 0x7F, 10, 0x60, 10, 0xE0, 10, 0x2A, 10]),
}
for name, data in storm_seeds.items():
    write("fuzz_key_storm", name, data)

# ---- fuzz_script_lines ----
SCRIPTS = {
    "session": b"date 1997 1 5\nwait 1000\ntap Space\nwait 2500\ntype 1997 1 5 22 0\nsnap a.png\ntap Q\n",
    "date_edges": b"date 1900 1 1\n# the last day\ndate 2100 12 31\ndate 2000 2 29\n",
    "date_wraps": b"date 2147483647 1 1\n",
    "date_not_a_day": b"date 2026 4 31\n",
    "keys": b"down 0x7F\nup KPEnter\ntap 0x80\n",
    "long_unknown_line": b"fly " + b"x" * 200 + b"\n",
    "binary": b"tap \x00\x01\xff\\\x7f\r\n",
    "type_and_wait": b"type -+,.: az09\nwait 1000000000\nwait 1000000001\n",
    "reports": b"state\nvisible  v.txt  \nframe\tf\n",
}
for name, script in SCRIPTS.items():
    write("fuzz_script_lines", name, script)

# ---- fuzz_screen_conversion ----
DEFAULT_MAPPING = bytes([0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63])
conversion_seeds = {
    "default_mapping": DEFAULT_MAPPING + bytes(range(64)),
    "all_slots": DEFAULT_MAPPING + bytes([0x0F, 0x33, 0x55, 0xAA, 0xFF, 0x00, 0x81, 0x7E]),
    "high_registers": bytes(range(240, 256)) + bytes([63, 0, 63, 255, 128, 1]),
}
for name, data in conversion_seeds.items():
    write("fuzz_screen_conversion", name, data)

# ---- fuzz_city_file ----
CITY_MAGIC = b"VQCITY1\n"


def short_text(text):
    data = text.encode("utf-8")
    return bytes([len(data)]) + data


def city(population, lat, lon, country, zone, name, italian, keys):
    return (struct.pack("<Ihh", population, lat, lon) + country.encode() + struct.pack("<H", zone)
            + short_text(name) + short_text(italian) + short_text(keys))


def city_file(zones, cities):
    return (CITY_MAGIC + struct.pack("<H", len(zones)) + b"".join(short_text(z) for z in zones)
            + struct.pack("<I", len(cities)) + b"".join(cities))


ROME = city(2318895, 4189, -1251, "IT", 0, "Rome", "Roma", "rome|roma")
PARIS_US = city(24782, 3366, 9556, "US", 1, "Paris", "", "paris")
city_seeds = {
    "two_zones": city_file(["Europe/Rome", "America/Chicago"], [ROME, PARIS_US]),
    "no_cities": city_file(["Europe/Rome"], []),
    "zone_past_the_list": city_file(["Europe/Rome"], [PARIS_US]),
    "cut_short": city_file(["Europe/Rome", "America/Chicago"], [ROME, PARIS_US])[:-3],
}
for name, data in city_seeds.items():
    write("fuzz_city_file", name, data)


# ---- fuzz_sky_address ----
address_seeds = {
    "whole_link": b"date=2026-12-25&time=21:00&zone=1&place=44.5,12.2&view=80,10&constellations=1&plain=1&planets=1",
    "plus_for_a_blank": b"place=33.9S%2C+151.2E&zone=10",
    "escapes": b"view=%zz&date=%00&time=%E2%80%8F21:00",
    "flags_off_and_bad": b"names=0&night=2&nomi=1",
    "by_name": b"view=Vega&city=Roma",
}
for name, data in address_seeds.items():
    write("fuzz_sky_address", name, data)
