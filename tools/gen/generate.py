#!/usr/bin/python3
"""Builds every data file that Zentavo reads beside itself from public sources.

Sources: Debian's tzdata (zones, rules, links), iso-codes (country codes), libgeonames0
(GeoNames cities), and the npm packages world-atlas (Natural Earth outlines) and flag-icons,
installed by tools/setup. Run it through tools/generate; see tools/README.md.
"""

import argparse
import collections
import datetime
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import unicodedata
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import fit  # noqa: E402
import holidays  # noqa: E402
import maps  # noqa: E402
import rules  # noqa: E402
import tables  # noqa: E402
import tzsource  # noqa: E402

TOOLS = os.path.dirname(HERE)
ROOT = os.path.dirname(TOOLS)
GEONAMES_LIB = "libgeonames.so.0"
GEONAMES_RESOURCE = "/com/lomiri/geonames/cities.compiled"
ISO_3166_1 = "/usr/share/iso-codes/json/iso_3166-1.json"
TRANSLIT = "::Any-Latin; ǝ > e; ə > a; Ə > A; ::Latin-ASCII;"
APOSTROPHES = "'’‘`ʼʻ′"
HORIZON_YEARS = 8
CITIES_PER_ZONE = 3
SELECTION_SLACK = 300
PROGRAM_VERSION = "1.8"

# The seven clocks of a fresh start, spread round the world, and the user's own place.
MY_LOCAL = ("MX", "Mexico City")
LOCALS = [("US", "Los Angeles"), ("US", "New York"), ("BR", "São Paulo"), ("FR", "Paris"),
          ("AE", "Dubai"), ("JP", "Tokyo"), ("AU", "Sydney")]


def fail(msg):
    sys.stderr.write("generate: " + msg + "\n")
    sys.exit(1)


def note(msg):
    sys.stderr.write(msg + "\n")


def read_tsv(path, what):
    if not os.path.exists(path):
        fail("%s is missing: %s" % (what, os.path.relpath(path, ROOT)))
    rows = []
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            parts = line.split("\t")
            if len(parts) < 2 or not parts[0] or not parts[1].strip():
                fail("%s line %d: expected two columns separated by a TAB" % (os.path.basename(path), n))
            rows.append((n, parts))
    return rows


# ---------------------------------------------------------------- names

class Names:
    """Names made fit for the tables: Windows-1252, no apostrophe, no comma."""

    def __init__(self):
        self.cache = {}

    @staticmethod
    def encodable(s):
        try:
            s.encode("cp1252")
            return True
        except UnicodeEncodeError:
            return False

    def prepare(self, texts):
        """Transliterates, in one run of uconv, every text with a letter outside the code page."""
        todo = sorted({unicodedata.normalize("NFC", t) for t in texts} - set(self.cache))
        foreign = [t for t in todo if not self.encodable(self._quotes(t))]
        if foreign:
            res = subprocess.run(["uconv", "-f", "utf-8", "-t", "utf-8", "-x", TRANSLIT],
                                 input="\n".join(foreign) + "\n", capture_output=True, text=True,
                                 check=True)
            out = res.stdout.split("\n")[:len(foreign)]
            if len(out) != len(foreign):
                fail("uconv returned %d names for %d" % (len(out), len(foreign)))
            for src, dst in zip(foreign, out):
                self.cache[src] = dst
        for t in todo:
            self.cache.setdefault(t, t)

    @staticmethod
    def _quotes(s):
        for q in APOSTROPHES:
            s = s.replace(q, "´")
        return s

    def clean(self, text):
        t = unicodedata.normalize("NFC", text)
        if t not in self.cache:
            self.prepare([t])
        s = self._quotes(self.cache[t])
        if ", " in s:  # "Burgdorf, Hanover" -> "Burgdorf (Hanover)"
            head, rest = s.split(", ", 1)
            s = "%s (%s)" % (head, rest.replace(",", ""))
        s = s.replace(",", " ").replace("[", "(").replace("]", ")")
        s = " ".join(s.split())
        if not self.encodable(s):
            fail("cannot write %r in Windows-1252" % text)
        return s


# ---------------------------------------------------------------- zones

class ZoneLine:
    def __init__(self, cc, members):
        self.cc = cc
        self.members = members  # IANA zones, in the order of zone-names.tsv
        self.name = None
        self.fit = None
        self.alpha3 = None

    def columns(self):
        return tables.zone_line(rules.format_hours(self.fit.std), self.fit.start, self.fit.end,
                                self.alpha3, self.name)


def load_zone_names(zone_rows):
    rows = read_tsv(os.path.join(TOOLS, "zone-names.tsv"), "the list of zone display names")
    names = {}
    order = {}
    refs = {}
    for n, p in rows:
        zone, display = p[0], p[1]
        if len(p) > 2 and p[2].strip():
            refs[zone] = p[2].strip()
            if "'" in refs[zone] or "," in refs[zone] or not Names.encodable(refs[zone]):
                fail("zone-names.tsv line %d: %r needs Windows-1252, no apostrophe and no comma"
                     % (n, refs[zone]))
        display = display.strip()
        if zone in names:
            fail("zone-names.tsv line %d: %s is listed twice" % (n, zone))
        if "'" in display or display.count(",") > 1 or not Names.encodable(display):
            fail("zone-names.tsv line %d: %r needs Windows-1252, no apostrophe (write ´) and at "
                 "most one comma" % (n, display))
        names[zone] = display
        order[zone] = len(order)
    tab_zones = [r[3] for r in zone_rows]
    missing = [z for z in tab_zones if z not in names]
    if missing:
        fail("zone-names.tsv has no display name for: " + ", ".join(missing))
    unknown = [z for z in names if z not in set(tab_zones)]
    if unknown:
        fail("zone-names.tsv names zones that zone.tab does not have: " + ", ".join(unknown))
    country = {}
    for cc, _, _, zone, _ in zone_rows:
        part = names[zone].split(", ")[0]
        if country.setdefault(cc, part) != part:
            fail("zone-names.tsv: %s is called both %r and %r" % (cc, country[cc], part))
    per_cc = collections.Counter(r[0] for r in zone_rows)
    for cc, _, _, zone, _ in zone_rows:
        if per_cc[cc] > 1 and ", " not in names[zone]:
            fail("zone-names.tsv: %s needs a region, as %s has several zones" % (zone, cc))
    return names, order, country, refs


def build_zones(args, zone_rows, names, order, country, alpha3, t0, t1):
    accepted = {p[0]: p[1] for _, p in read_tsv(os.path.join(TOOLS, "accepted-exceptions.tsv"),
                                                "the list of accepted exceptions")} \
        if os.path.exists(os.path.join(TOOLS, "accepted-exceptions.tsv")) else None
    if accepted is None:
        fail("accepted-exceptions.tsv is missing (it may list no zone, but must exist)")
    truths = {}
    horizon_end = t1 + HORIZON_YEARS * fit.YEAR
    for _, _, _, zone, _ in zone_rows:
        z = tzsource.Zone(zone)
        start = t0 - 86400
        truths[zone] = fit.Truth(z.offset(start), z.transitions(start, horizon_end))
    by_cc = collections.defaultdict(list)
    for cc, _, _, zone, _ in zone_rows:
        by_cc[cc].append(zone)
    lines = []
    for cc in sorted(by_cc):
        groups = collections.OrderedDict()
        for zone in sorted(by_cc[cc], key=lambda z: order[z]):
            groups.setdefault(truths[zone].key(t0, t1), []).append(zone)
        for members in groups.values():
            line = ZoneLine(cc, members)
            line.alpha3 = alpha3[cc]
            line.name = country[cc] if len(groups) == 1 else names[members[0]]
            lines.append(line)
    problems = []
    for line in lines:
        head = line.members[0]
        line.fit = fit.fit(truths[head], t0, t1, HORIZON_YEARS)
        if not line.fit.exact:
            listed = [z for z in line.members if z in accepted]
            if len(listed) != len(line.members):
                problems.append("%s (%s)" % (line.name, ", ".join(line.members)))
            else:
                note("accepted exception: %s: %s" % (line.name, "; ".join(accepted[z] for z in listed)))
    if problems:
        fail("the rules of TIMEZONE.INF cannot express the changes of %s between %s and %s. "
             "List each zone with its reason in tools/accepted-exceptions.tsv to accept it."
             % ("; ".join(problems), fmt_day(t0), fmt_day(t1)))
    unused = [z for z in accepted if not any(z in l.members and not l.fit.exact for l in lines)]
    if unused:
        note("accepted-exceptions.tsv lists zones that now fit: " + ", ".join(unused))
    names_seen = collections.Counter(l.name for l in lines)
    dups = [n for n, c in names_seen.items() if c > 1]
    if dups:
        fail("several lines would be named " + ", ".join(dups) + "; give the zones distinct names")
    lines.sort(key=lambda l: l.name)
    return lines, truths


def fmt_day(t):
    return rules.date_of(t).isoformat()


# ---------------------------------------------------------------- cities

def geonames_cities():
    lib = None
    for d in ("/usr/lib/x86_64-linux-gnu", "/usr/lib/aarch64-linux-gnu", "/usr/lib"):
        if os.path.exists(os.path.join(d, GEONAMES_LIB)):
            lib = os.path.join(d, GEONAMES_LIB)
            break
    if lib is None:
        fail("libgeonames0 is not installed (run tools/setup)")
    blob = subprocess.run(["gresource", "extract", lib, GEONAMES_RESOURCE], capture_output=True,
                          check=True).stdout
    from gi.repository import GLib
    v = GLib.Variant.new_from_bytes(GLib.VariantType("a(sssssssudd)"), GLib.Bytes.new(blob), False)
    City = collections.namedtuple("City", "gid name admin1code admin1 cc country tz pop lat lon")
    return [City(*c) for c in v.unpack()]


class Place:
    __slots__ = ("gid", "line", "city", "admin1", "pop", "lat", "lon", "country", "text", "place",
                 "cc", "source", "required", "own")

    def __init__(self, gid, line, city, admin1, pop, lat, lon, cc, source, own=None):
        self.gid, self.line, self.city, self.admin1 = gid, line, city, admin1
        self.pop, self.lat, self.lon, self.cc, self.source = pop, lat, lon, cc, source
        # The city's own IANA zone, for the years outside the covered period: its zone.tab
        # zone, or the zone GeoNames gives when that one belongs to another country.
        self.own = own or source
        self.text = self.place = self.country = None
        self.required = False


def exemplar_name(zone):
    return zone.split("/")[-1].replace("_", " ")


def fold(text):
    """Lower-case letters without accents, for matching names across spellings."""
    t = unicodedata.normalize("NFKD", text.lower())
    return "".join(ch for ch in t if ch.isalnum())


def distance_km(lat1, lon1, lat2, lon2):
    p1, p2 = math.radians(lat1), math.radians(lat2)
    dl = math.radians(lon2 - lon1)
    c = math.sin(p1) * math.sin(p2) + math.cos(p1) * math.cos(p2) * math.cos(dl)
    return 6371.0 * math.acos(max(-1.0, min(1.0, c)))


def build_cities(args, lines, zone_rows, links, truths, country, refs, t0, t1):
    line_of = {}
    for line in lines:
        for z in line.members:
            line_of[z] = line
    canon = {}
    for cc, _, _, zone, _ in zone_rows:
        canon.setdefault((cc, links.get(zone, zone)), zone)
    zone_cc = {r[3]: r[0] for r in zone_rows}
    excluded = {p[0] for _, p in read_tsv(os.path.join(TOOLS, "city-exclude.tsv"), "city exclusions")}
    moved = {}
    for n, p in read_tsv(os.path.join(TOOLS, "city-zones.tsv"), "city zone corrections"):
        if p[1] not in zone_cc:
            fail("city-zones.tsv line %d: %s is not a zone of zone.tab" % (n, p[1]))
        moved[p[0]] = p[1]
    renamed = {p[0]: p[1].strip() for _, p in read_tsv(os.path.join(TOOLS, "city-names.tsv"),
                                                         "city names")}
    raw = [c._replace(name=renamed.get(c.gid, c.name)) for c in geonames_cities()]
    by_cc_zones = collections.defaultdict(list)
    for cc, _, _, zone, _ in zone_rows:
        by_cc_zones[cc].append(zone)
    extra_truth = {}
    places = []
    dropped = collections.Counter()
    for c in raw:
        if c.gid in excluded:
            continue
        tz = links.get(c.tz, c.tz)
        zone = moved.get(c.gid) or moved.get(c.cc + "." + c.admin1code) or canon.get((c.cc, tz))
        own = zone
        if zone is not None and zone_cc[zone] != c.cc:
            fail("city-zones.tsv moves %s (%s) to a zone of another country" % (c.name, c.cc))
        if zone is None and c.cc in by_cc_zones:
            # The city's zone belongs to another country in zone.tab: take the country's zone
            # that keeps the same time over the period.
            if tz not in extra_truth:
                z = tzsource.Zone(tz)
                extra_truth[tz] = fit.Truth(z.offset(t0 - 86400), z.transitions(t0 - 86400, t1))
            key = extra_truth[tz].key(t0, t1)
            same = [z for z in by_cc_zones[c.cc] if truths[z].key(t0, t1) == key]
            zone = same[0] if same else None
            own = tz
        if zone is None:
            dropped[c.cc] += 1
            continue
        places.append(Place(c.gid, line_of[zone], c.name, c.admin1, c.pop, c.lat, c.lon, c.cc, zone,
                            own))
    if dropped:
        note("cities without a zone of their country, left out: " +
             ", ".join("%s %d" % kv for kv in sorted(dropped.items())))

    # A zone's reference location: the GeoNames city of that name close to it, which then
    # belongs to the zone whatever GeoNames says; else a place of its own from zone.tab.
    by_cc = collections.defaultdict(list)
    for p in places:
        by_cc[p.cc].append(p)
    for cc, lat, lon, zone, _ in zone_rows:
        ref = refs.get(zone) or exemplar_name(zone)
        near = [p for p in by_cc[cc] if fold(p.city) == fold(ref)
                and distance_km(lat, lon, p.lat, p.lon) < 30]
        for p in near[:1]:
            if p.source != zone and truths[p.source].key(t0, t1) != truths[zone].key(t0, t1):
                note("%s moved from %s to its own zone %s" % (p.city, p.source, zone))
            p.source, p.own, p.line = zone, zone, line_of[zone]
    have = {p.source for p in places}
    for cc, lat, lon, zone, _ in zone_rows:
        if zone not in have:
            places.append(Place("tz:" + zone, line_of[zone], refs.get(zone) or exemplar_name(zone),
                                "", 0, lat, lon, cc, zone))

    # Choose: every reference location, the largest cities of every zone, then by population
    # with a cap per country, up to the limit of places.
    places.sort(key=lambda p: (-p.pop, p.gid))
    chosen = []
    taken = set()
    per_zone = collections.Counter()
    for p in places:
        if p.gid.startswith("tz:") or per_zone[p.source] < CITIES_PER_ZONE:
            p.required = True
            chosen.append(p)
            taken.add(p.gid)
            per_zone[p.source] += 1
    per_cc = collections.Counter(p.cc for p in chosen)
    room = args.max_places - len(lines) - len(chosen) + SELECTION_SLACK
    for p in places:
        if room <= 0:
            break
        if p.gid in taken or per_cc[p.cc] >= args.country_cap:
            continue
        chosen.append(p)
        taken.add(p.gid)
        per_cc[p.cc] += 1
        room -= 1

    return chosen, None


def name_cities(args, lines, chosen, country, names):
    """Place names for the chosen cities: "Country, City", unique over all places."""
    names.prepare([p.city for p in chosen] + [p.admin1 for p in chosen])
    zone_names = {l.name for l in lines}
    for p in chosen:
        p.city = names.clean(p.city)
        p.admin1 = names.clean(p.admin1) if p.admin1 and not p.admin1.isdigit() else ""
        p.country = country[p.cc]
    def place_of(p, city):
        return p.country + ", " + city

    # Places must be unique. A city named like its own zone is that zone's place (its point
    # stays on the map); other duplicates are told apart by state or region, and where even
    # that does not, the largest is kept.
    groups = collections.defaultdict(list)
    for p in chosen:
        groups[place_of(p, p.city)].append(p)
    final, map_only, ambiguous = [], [], []
    for place in sorted(groups):
        ps = sorted(groups[place], key=lambda p: (-p.pop, p.gid))
        if place in zone_names:
            own = [p for p in ps if p.line.name == place]
            if own:
                own[0].place = place
                map_only.append(own[0])
                ps.remove(own[0])
            ambiguous.extend(ps)
        elif len(ps) == 1:
            ps[0].place = place
            final.append(ps[0])
        else:
            ambiguous.extend(ps)
    seen = {p.place for p in final} | zone_names
    left_out = 0
    for p in sorted(ambiguous, key=lambda p: (-p.pop, p.gid)):
        place = place_of(p, "%s (%s)" % (p.city, p.admin1)) if p.admin1 else None
        if place is None or place in seen:
            left_out += 1
            continue
        p.place = place
        seen.add(place)
        final.append(p)
    note("cities with a duplicate name left out: %d" % left_out)
    # Some chosen cities were merged away above; the slack taken for them is given back here.
    final.sort(key=lambda p: (not p.required, -p.pop, p.gid))
    del final[max(0, args.max_places - len(lines)):]
    for p in final:
        p.text = p.place if ", " not in p.line.name else p.place.split(", ", 1)[1]
    return final, map_only


def write_city_zones(path, version, cities):
    """city-sources.tsv: the cities whose own IANA zone is not the first zone of their line."""
    rows = sorted("%s\t%s" % (p.place, p.own) for p in cities if p.own != p.line.members[0])
    tables.write_lines(path, ["# tzdata " + version,
                              "# cities whose own zone is not the first zone of their line"] + rows)


def find_place(cities, lines, cc, city):
    for p in cities:
        if p.cc == cc and (p.city == city or p.place.endswith(", " + city)):
            return p.place
    for l in lines:
        if l.cc == cc and l.name.endswith(", " + city):
            return l.name
    fail("no place for %s in %s" % (city, cc))


# ---------------------------------------------------------------- flags

def render_flags(out_zip, entries, node_dir, stamp):
    """entries: [(file name, alpha-2 or flag-icons name)]. PNG 64x48, for sharp flags at 2x."""
    src_dir = os.path.join(node_dir, "node_modules", "flag-icons", "flags", "4x3")
    tmp = tempfile.mkdtemp(prefix="zentavo-flags-")
    try:
        zinfo_date = stamp.timetuple()[:6]
        with zipfile.ZipFile(out_zip + ".new", "w", zipfile.ZIP_DEFLATED, compresslevel=9) as zf:
            for fname, key in sorted(set(entries)):
                svg = os.path.join(src_dir, key + ".svg")
                if not os.path.exists(svg):
                    fail("flag-icons has no %s.svg" % key)
                png = os.path.join(tmp, fname)
                subprocess.run(["rsvg-convert", "-w", "64", "-h", "48", "-o", png, svg], check=True)
                info = zipfile.ZipInfo(fname, date_time=zinfo_date)
                info.compress_type = zipfile.ZIP_DEFLATED
                info.external_attr = 0o644 << 16
                info.create_system = 0
                with open(png, "rb") as f:
                    zf.writestr(info, f.read(), compresslevel=9)
        os.replace(out_zip + ".new", out_zip)
    finally:
        shutil.rmtree(tmp)


# ---------------------------------------------------------------- main

def main():
    ap = argparse.ArgumentParser(description="Build Zentavo's data files.")
    ap.add_argument("--date", help="generation date YYYY-MM-DD (default: today, UTC); the tables "
                    "are exact from that day to the same day a year later")
    ap.add_argument("--out", default=os.path.join(ROOT, "data"), help="output folder")
    ap.add_argument("--node", default=os.path.join(TOOLS, "node"), help="npm folder of tools/setup")
    ap.add_argument("--max-places", type=int, default=13500)
    ap.add_argument("--country-cap", type=int, default=600,
                    help="most cities of one country chosen by population")
    ap.add_argument("--zones", default=None,
                    help="folder for the compiled zone files shipped with the tables "
                         "(default: zoneinfo in the output folder)")
    ap.add_argument("--no-check", action="store_true", help="skip the self-check at the end")
    args = ap.parse_args()

    day = datetime.date.fromisoformat(args.date) if args.date else \
        datetime.datetime.now(datetime.timezone.utc).date()
    try:
        end_day = day.replace(year=day.year + 1)
    except ValueError:  # 29 February
        end_day = day.replace(year=day.year + 1, day=28)
    t0 = rules.day_number(day) * 86400
    t1 = rules.day_number(end_day) * 86400
    os.makedirs(os.path.join(args.out, "WorldMap"), exist_ok=True)

    for tool in ("uconv", "rsvg-convert", "node", "gresource"):
        if shutil.which(tool) is None:
            fail("%s is not installed (run tools/setup)" % tool)
    for pkg in ("world-atlas", "topojson-client", "flag-icons", "date-holidays"):
        if not os.path.isdir(os.path.join(args.node, "node_modules", pkg)):
            fail("the npm package %s is not installed (run tools/setup)" % pkg)
    version = tzsource.version()
    zone_rows = tzsource.zone_tab()
    links = tzsource.links()
    with open(ISO_3166_1, encoding="utf-8") as f:
        iso = {d["alpha_2"]: d for d in json.load(f)["3166-1"]}
    alpha3 = {cc: iso[cc]["alpha_3"] for cc in {r[0] for r in zone_rows}}

    names_tsv, order, country, refs = load_zone_names(zone_rows)
    note("tzdata %s, covered period %s to %s" % (version, day, end_day))
    lines, truths = build_zones(args, zone_rows, names_tsv, order, country, alpha3, t0, t1)
    names = Names()
    cities, map_only = build_cities(args, lines, zone_rows, links, truths, country, refs, t0, t1)
    cities, map_only = name_cities(args, lines, cities, country, names)

    # TIMEZONE.INF and zone-sources.tsv
    tables.write_lines(os.path.join(args.out, "TIMEZONE.INF"), [l.columns() for l in lines])
    tables.write_lines(os.path.join(args.out, "zone-sources.tsv"),
                       ["# tzdata " + version, "# covers %s %s" % (day, end_day)] +
                       ["%s\t%s" % (l.name, ",".join(l.members))
                                                  for l in lines])
    # CITY.INF
    by_line = collections.defaultdict(list)
    for p in cities:
        by_line[p.line.name].append(p.text)
    city_inf = []
    for l in lines:
        city_inf.append("@ " + l.name)
        city_inf.extend(sorted(by_line[l.name]))
    tables.write_lines(os.path.join(args.out, "CITY.INF"), city_inf)
    write_city_zones(os.path.join(args.out, "city-sources.tsv"), version, cities)
    tzsource.write_zone_copy(args.zones or os.path.join(args.out, "zoneinfo"),
                             [m for l in lines for m in l.members] + [p.own for p in cities])

    # FLAG.INF and FLAG.ZIP
    flag_rows = []
    flag_files = []
    for cc in sorted({l.cc for l in lines}, key=lambda c: alpha3[c]):
        a3 = alpha3[cc]
        fname = cc.lower() + ".png"
        flag_files.append((fname, cc.lower()))
        flag_rows.append(tables.flag_row(a3, None, None, [fname]))
        cname = country[cc]
        if "'" not in cname and "," not in cname:
            flag_rows.append(tables.flag_row(a3, cname, None, [fname]))
        regions = []
        for l in lines:
            if l.cc == cc and ", " in l.name and l.members[0] in REGION_FLAGS:
                regions.append((l.name.split(", ", 1)[1], REGION_FLAGS[l.members[0]]))
        for region, key in sorted(regions):
            rfile = key + ".png"
            flag_files.append((rfile, key))
            flag_rows.append(tables.flag_row(a3, cname, region, [rfile, fname]))
    tables.write_lines(os.path.join(args.out, "FLAG.INF"), flag_rows)
    stamp = datetime.datetime.combine(day, datetime.time(0, 0))
    render_flags(os.path.join(args.out, "FLAG.ZIP"), flag_files, args.node, stamp)

    # TIMEZONE.INI
    exceptions = []
    for l in lines:
        if l.fit.start and l.fit.amount != 3600:
            amount = rules.format_hours(l.fit.amount).lstrip("+")
            exceptions.append((l.name, amount))
            for p in cities:
                if p.line is l:
                    exceptions.append((p.place, amount))
    if len(exceptions) > 50:
        fail("%d places need a daylight-saving exception; the settings hold 50" % len(exceptions))
    my_local = find_place(cities, lines, *MY_LOCAL)
    locals_ = [find_place(cities, lines, cc, c) for cc, c in LOCALS]
    tables.write_lines(os.path.join(args.out, "TIMEZONE.INI"),
                       tables.settings(my_local, locals_, PROGRAM_VERSION, version, exceptions))

    # Map layers
    node_geo = os.path.join(tempfile.mkdtemp(prefix="zentavo-map-"), "countries.geojson")
    subprocess.run(["node", os.path.join(HERE, "topo2geo.mjs"), args.node, node_geo], check=True)
    numeric = {d["numeric"]: d for d in iso.values()}
    features = []
    for f in maps.load_geojson(node_geo):
        p = f["properties"]
        d = numeric.get(p["iso_n3"])
        if d is not None:
            fid = d["alpha_3"]
            name = country.get(d["alpha_2"]) or names.clean(d.get("common_name", d["name"]))
        else:
            fid = NO_ISO_IDS.get(p["ne_name"], "")
            name = names.clean(NO_ISO_NAMES.get(p["ne_name"], p["ne_name"]))
        features.append((fid, name, names.clean(p["ne_name"]), f["geometry"]))
    shutil.rmtree(os.path.dirname(node_geo))
    features.sort(key=lambda f: (f[0] == "", f[0], f[1]))
    date_text = day.isoformat()
    maps.write_countries(os.path.join(args.out, "WorldMap", "Country.shp"), features, date_text)
    points = sorted(cities + map_only, key=lambda p: (p.country, p.place))
    maps.write_cities(os.path.join(args.out, "WorldMap", "Cities.shp"),
                      [(alpha3[p.cc], p.country, p.place.split(", ", 1)[1], p.pop, p.lon, p.lat)
                       for p in points], date_text)
    for layer in ("Country", "Cities"):
        prj = os.path.join(args.out, "WorldMap", layer + ".prj")
        if os.path.exists(prj):
            os.remove(prj)

    # The holiday table, for the countries and city regions of the tables just written
    holidays.build(args.out, args.node, day.year, geonames_cities(), names)

    # Credits
    tables.write_credits(os.path.join(args.out, "CREDITS.txt"), version,
                         os.path.join(args.node, "node_modules"))

    note("%d zone lines (from %d zones), %d cities, %d places, %d flag rows"
         % (len(lines), len(zone_rows), len(cities), len(lines) + len(cities), len(flag_rows)))
    if not args.no_check:
        import check
        problems = []
        holidays.check(args.out, args.node, problems.append)
        for p in problems:
            sys.stderr.write("check: " + p + "\n")
        sys.exit(check.run(args.out, t0, t1) or (1 if problems else 0))


# Regions of a country with a flag of their own in flag-icons, by the zone that covers them.
REGION_FLAGS = {"Atlantic/Canary": "ic"}
# Natural Earth outlines without an ISO number.
NO_ISO_IDS = {"Kosovo": "XKX"}
NO_ISO_NAMES = {"N. Cyprus": "Northern Cyprus", "Indian Ocean Ter.": "Indian Ocean Territories"}

if __name__ == "__main__":
    main()
