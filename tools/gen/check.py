#!/usr/bin/python3
"""Self-check of the generated data files, read back the way the program reads them.

Checks the layouts and sort orders of the tables, that every place name is unique, that the
flags and map points match the places, and that every zone line gives the local time of each
IANA zone merged into it for every hour of the covered period and a minute either side of every
change, computed as the program computes it from GMT.
"""

import argparse
import collections
import datetime
import os
import struct
import sys
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import rules  # noqa: E402
import tables  # noqa: E402
import tzsource  # noqa: E402

TOOLS = os.path.dirname(HERE)
WEEKDAYS = ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"]
MONTHS = rules.MONTHS


class Problems:
    def __init__(self):
        self.items = []

    def __call__(self, msg):
        self.items.append(msg)


def rule_screen_ok(field):
    """The load-time screen of a rule field (not trimmed)."""
    if field.startswith("First"):
        return field[5:8] in WEEKDAYS
    if field.startswith("Last"):
        return field[4:7] in WEEKDAYS
    if field[:2].isdigit():
        return field[2:5] in MONTHS
    return True


def check_zone_file(path, bad):
    lines = tables.read_lines(path)
    if len(lines) > 1000:
        bad("TIMEZONE.INF has %d lines, more than 1000" % len(lines))
    zones = {}
    prev = None
    for n, line in enumerate(lines, 1):
        off, start, end, code, name = tables.zone_fields(line)
        try:
            hours = rules.offset_to_hours(line[0:7])
        except ValueError:
            bad("TIMEZONE.INF line %d: offset not numeric" % n)
            continue
        if not -14 <= hours <= 14:
            bad("TIMEZONE.INF line %d: offset out of range" % n)
        if len(line) >= 34 and not (rule_screen_ok(line[7:32]) and rule_screen_ok(line[33:58])):
            bad("TIMEZONE.INF line %d: a rule fails the load check" % n)
        for rule in (start, end):
            if rule and rules.rule_date(2000, rule) is None:
                bad("TIMEZONE.INF line %d: rule %r is of none of the four forms" % (n, rule))
        if bool(start) != bool(end):
            bad("TIMEZONE.INF line %d: a start rule without an end rule or the reverse" % n)
        if line[32] != " " or line[58] != " " or line[62] != " " or not code.isupper():
            bad("TIMEZONE.INF line %d: columns out of place" % n)
        if not name:
            bad("TIMEZONE.INF line %d: no name" % n)
        if prev is not None and prev > name:
            bad("TIMEZONE.INF line %d: %r sorts before %r" % (n, name, prev))
        prev = name
        if name in zones:
            bad("TIMEZONE.INF: %r twice" % name)
        zones[name] = line
    return zones


def check_city_file(path, zones, bad):
    """Builds the city side as the program's loader does: {place name: line}."""
    lines = tables.read_lines(path)
    places = {}
    headers = []
    cities_of = collections.defaultdict(list)
    zone = None
    for n, line in enumerate(lines, 1):
        if line.startswith("@ "):
            zone = line[2:]
            headers.append(zone)
            if zone not in zones:
                bad("CITY.INF line %d: zone %r is not in TIMEZONE.INF" % (n, zone))
                zone = None
                continue
            add_place(places, zone, zones[zone], bad)
            continue
        if zone is None:
            bad("CITY.INF line %d: a city outside any zone" % n)
            continue
        if not line.strip() or line != line.strip():
            bad("CITY.INF line %d: empty or padded city %r" % (n, line))
        zl = zones[zone]
        prefix = zl[:62] + " " + (zone[:zone.index(",") + 1] + " " if "," in zone else "")
        add_place(places, prefix[63:] + line, prefix + line, bad)
        cities_of[zone].append(line)
    if headers != sorted(headers):
        bad("CITY.INF: headers out of order")
    for z, cs in cities_of.items():
        if cs != sorted(cs):
            bad("CITY.INF: cities of %r out of order" % z)
    missing = set(zones) - set(headers)
    if missing:
        bad("CITY.INF has no header for %d zones, e.g. %r" % (len(missing), sorted(missing)[0]))
    if len(places) > 13500:
        bad("%d places, more than 13500 (the program holds 14000; the rest is the users' room)"
            % len(places))
    return places, cities_of


def add_place(places, name, line, bad):
    if name in places:
        bad("place name %r is not unique" % name)
    for ch in "'[":
        if ch in name:
            bad("place name %r holds %r" % (name, ch))
    if name.count(",") > 1:
        bad("place name %r holds more than one comma" % name)
    places[name] = line


def check_flags(out, zones, bad):
    lines = tables.read_lines(os.path.join(out, "FLAG.INF"))
    with zipfile.ZipFile(os.path.join(out, "FLAG.ZIP")) as zf:
        members = set(zf.namelist())
        for info in zf.infolist():
            if not zf.read(info).startswith(b"\x89PNG"):
                bad("FLAG.ZIP: %s is not a PNG" % info.filename)
    rows = []
    prev_key = ""
    for n, line in enumerate(lines, 1):
        if not (line[:1] in "12" and line[1:2] in " 123" and len(line) >= 7 and "'" not in line):
            bad("FLAG.INF line %d is not a data line" % n)
            continue
        key = line[2:line.index(":")] if ":" in line[2:] else prev_key
        if prev_key > key:
            bad("FLAG.INF line %d out of order" % n)
        prev_key = key
        fields = {" ": 1, "1": 1, "2": 2, "3": 3}[line[1]]
        rest = line[6:]
        country = region = ""
        if fields >= 2:
            country, rest = rest.split(":", 1)
        if fields == 3:
            region, rest = rest.split(":", 1)
        files = rest.split()
        if len(files) != int(line[0]):
            bad("FLAG.INF line %d: %d file names, column 1 says %s" % (n, len(files), line[0]))
        for f in files:
            if f not in members:
                bad("FLAG.INF line %d: %s is not in FLAG.ZIP" % (n, f))
        rows.append((line[2:5], country, region.strip()))
    if len(rows) > 500:
        bad("FLAG.INF has %d rows, more than 500" % len(rows))
    order = [(c, c + k, c + k + r) for c, k, r in rows]
    if order != sorted(order):
        bad("FLAG.INF rows are not in order of code, country, region")
    codes = {r[0] for r in rows if not r[1]}
    for name, line in zones.items():
        if line[59:62] not in codes:
            bad("no code-only flag row for %s (%s)" % (line[59:62], name))
        country = name.split(",")[0]
        if (line[59:62], country, "") not in rows and "," not in country:
            bad("no country flag row for %r" % name)
    for code, country, region in rows:
        if region and country + ", " + region not in zones:
            bad("FLAG.INF region row %s: %s, %s is not a zone of its own" % (code, country, region))


def dbf_records(path):
    """Records of a dBASE file as {field: text}, decoded as Windows-1252."""
    with open(path, "rb") as f:
        data = f.read()
    count, header_len, rec_len = struct.unpack("<IHH", data[4:12])
    fields = []
    pos = 32
    while data[pos] != 0x0D:
        name = data[pos:pos + 11].split(b"\0")[0].decode("ascii")
        fields.append((name, data[pos + 11:pos + 12].decode(), data[pos + 16]))
        pos += 32
    out = []
    for i in range(count):
        rec = data[header_len + i * rec_len:header_len + (i + 1) * rec_len]
        p = 1
        row = {}
        for name, kind, width in fields:
            row[name] = rec[p:p + width].decode("cp1252").strip()
            p += width
        out.append(row)
    return out, {f[0]: (f[1], f[2]) for f in fields}, data[1:4]


def dbf_date(path):
    _, _, ymd = dbf_records(path)
    return datetime.date(1900 + ymd[0], ymd[1], ymd[2])


def check_maps(out, places, zones, cities_of, bad):
    wm = os.path.join(out, "WorldMap")
    for layer in ("Country", "Cities"):
        for ext in (".shp", ".shx", ".dbf", ".cpg"):
            if not os.path.exists(os.path.join(wm, layer + ext)):
                bad("WorldMap/%s%s is missing" % (layer, ext))
    recs, fields, _ = dbf_records(os.path.join(wm, "Cities.dbf"))
    if fields.get("POP") != ("N", 9):
        bad("Cities.dbf: POP is %r, not Integer(9)" % (fields.get("POP"),))
    for f in ("ID", "COUNTRY", "NAME"):
        if f not in fields:
            bad("Cities.dbf has no field %s" % f)
    on_map = set()
    for r in recs:
        place = r["COUNTRY"] + ", " + r["NAME"]
        if place not in places:
            bad("Cities.shp point %r is not a place of the tables" % place)
        on_map.add(place)
    for zone, cities in cities_of.items():
        for c in cities:
            place = c if "," not in zone else zone.split(",")[0] + ", " + c
            if place not in on_map:
                bad("city %r has no point on the map" % place)
    crecs, cfields, _ = dbf_records(os.path.join(wm, "Country.dbf"))
    for f in ("ID", "NAME", "TITLE"):
        if f not in cfields:
            bad("Country.dbf has no field %s" % f)
    from osgeo import ogr
    ds = ogr.Open(os.path.join(wm, "Country.shp"))
    for feat in ds.GetLayer(0):
        g = feat.GetGeometryRef()
        for i in range(g.GetGeometryCount()):
            poly = g.GetGeometryRef(i) if g.GetGeometryType() != ogr.wkbPolygon else g
            for j in range(poly.GetGeometryCount()):
                ring = poly.GetGeometryRef(j)
                xs = [ring.GetX(k) for k in range(ring.GetPointCount())]
                if any(abs(a - b) > 180 for a, b in zip(xs, xs[1:])):
                    bad("Country.shp %s: a ring crosses the whole map" % feat.GetField("ID"))
                if min(xs) < -180 or max(xs) > 180:
                    bad("Country.shp %s: longitudes outside -180..180" % feat.GetField("ID"))
    return len(recs), len(crecs)


def read_settings(path, places, version, bad):
    lines = tables.read_lines(path)
    keys = {}
    amounts = {}
    for line in lines:
        key, _, value = line.partition("=")
        if key == "Exception":
            name, amount = (value.rsplit(",", 1) if value.count(",") >= 1 else (value, ""))
            if value.count(",") > 2:
                bad("TIMEZONE.INI: %r has too many commas" % line)
            amounts[name] = round(float(amount) * 3600)
            if name not in places:
                bad("TIMEZONE.INI: exception for unknown place %r" % name)
        else:
            keys[key] = value
    if len(amounts) > 50:
        bad("TIMEZONE.INI: %d exceptions, more than 50" % len(amounts))
    for k in ["MyLocal"] + ["Local%d" % i for i in range(1, 8)]:
        if keys.get(k) not in places:
            bad("TIMEZONE.INI: %s=%r is not a place" % (k, keys.get(k)))
    if keys.get("TimezonetableVersion") != version:
        bad("TIMEZONE.INI: TimezonetableVersion is not %s" % version)
    if keys.get("ProgramVersion") != "1.8":
        bad("TIMEZONE.INI: ProgramVersion is not 1.8")
    if "FirstTime" in keys:
        bad("TIMEZONE.INI sets FirstTime")
    return amounts


def check_times(zones, sources, amounts, places, accepted, t0, t1, bad, report):
    """Every hour of the period and a minute either side of every change, for every source."""
    for name, line in sorted(zones.items()):
        off, start, end, code, _ = tables.zone_fields(line)
        std = rules.offset_to_seconds(off)
        amount = amounts.get(name, 3600)
        sim = rules.Line(std, start, end, amount)
        for zone in sources.get(name, []):
            tz = tzsource.Zone(zone)
            changes = tz.transitions(t0 - 3600, t1 + 3600)
            at_change = {c[0] for c in changes}
            points = set(range(t0, t1 + 1, 3600))
            for c, _, _ in changes:
                points.update((c - 60, c + 60))
            wrong = []
            for t in sorted(p for p in points if t0 <= p <= t1):
                got = sim.local(t) - t
                want = {tz.offset(t)} if t not in at_change else {tz.offset(t - 1), tz.offset(t)}
                if got not in want:
                    wrong.append(t)
            if wrong:
                first = datetime.datetime.fromtimestamp(wrong[0], datetime.timezone.utc)
                msg = "%s: %d instants differ from %s, first at %s UTC" % (
                    name, len(wrong), zone, first.strftime("%Y-%m-%d %H:%M"))
                (report if zone in accepted else bad)(msg)


def check_exception_coverage(zones, places, amounts, bad):
    """Every place of a zone whose daylight saving is not one hour carries the zone's amount."""
    for name, line in zones.items():
        amount = amounts.get(name)
        if amount is None or not line[7:32].strip():
            continue
        for place, pline in places.items():
            if pline[:62] == line[:62] and amounts.get(place) != amount:
                bad("place %r has the rules of %r but not its exception" % (place, name))


def run(out, t0, t1):
    bad = Problems()
    notes = []
    zones = check_zone_file(os.path.join(out, "TIMEZONE.INF"), bad)
    places, cities_of = check_city_file(os.path.join(out, "CITY.INF"), zones, bad)
    check_flags(out, zones, bad)
    n_points, n_countries = check_maps(out, places, zones, cities_of, bad)
    src_lines = tables.read_lines(os.path.join(out, "zone-sources.tsv"))
    version = tzsource.version()
    if src_lines[0] != "# tzdata " + version:
        bad("zone-sources.tsv does not start with '# tzdata %s'" % version)
    sources = {}
    for l in src_lines[1:]:
        if l.startswith("#"):
            continue
        name, zs = l.split("\t")
        sources[name] = zs.split(",")
    if set(sources) != set(zones):
        bad("zone-sources.tsv does not list exactly the zones of TIMEZONE.INF")
    listed = [z for zs in sources.values() for z in zs]
    tab = [r[3] for r in tzsource.zone_tab()]
    if sorted(listed) != sorted(tab):
        bad("zone-sources.tsv does not hold every zone of zone.tab exactly once")
    amounts = read_settings(os.path.join(out, "TIMEZONE.INI"), places, version, bad)
    check_exception_coverage(zones, places, amounts, bad)
    accepted = set()
    path = os.path.join(TOOLS, "accepted-exceptions.tsv")
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                accepted.add(line.split("\t")[0])
    check_times(zones, sources, amounts, places, accepted, t0, t1, bad, notes.append)
    for n in notes:
        sys.stderr.write("check: accepted: " + n + "\n")
    for b in bad.items:
        sys.stderr.write("check: FAIL: " + b + "\n")
    sys.stderr.write("check: %d zone lines, %d places, %d map points, %d country outlines, "
                     "period %s to %s: %s\n" % (
                         len(zones), len(places), n_points, n_countries, rules.date_of(t0),
                         rules.date_of(t1), "FAILED" if bad.items else "all checks passed"))
    return 1 if bad.items else 0


def main():
    ap = argparse.ArgumentParser(description="Check Zentavo's data files.")
    ap.add_argument("--out", default=os.path.join(os.path.dirname(TOOLS), "data"))
    ap.add_argument("--date", help="first day of the covered period (default: the generation date "
                    "recorded in WorldMap/Cities.dbf)")
    args = ap.parse_args()
    day = datetime.date.fromisoformat(args.date) if args.date else \
        dbf_date(os.path.join(args.out, "WorldMap", "Cities.dbf"))
    try:
        end = day.replace(year=day.year + 1)
    except ValueError:
        end = day.replace(year=day.year + 1, day=28)
    sys.exit(run(args.out, rules.day_number(day) * 86400, rules.day_number(end) * 86400))


if __name__ == "__main__":
    main()
