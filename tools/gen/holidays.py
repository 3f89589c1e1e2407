#!/usr/bin/python3
"""The holiday table holidays.tsv: public and bank holidays of every country of the tables, and
of the regions their cities lie in, from the npm package date-holidays.

Layout (Windows-1252, CR LF, fields separated by a TAB):

    # date-holidays VERSION
    # covers FIRST_YEAR LAST_YEAR
    @<TAB>PLACE<TAB>REGION                      a city whose region has a list of its own
    CODE<TAB>REGION<TAB>YYYY-MM-DD<TAB>TYPE<TAB>NAME

CODE is the country's three-letter code as TIMEZONE.INF has it; REGION is empty for the
country's own list, else the package's code of a state or province, whose list is complete
(the country's days that hold there and the region's own). TYPE is "public" or "bank". Holiday
rows are sorted by code, region and date.

Standalone: holidays.py [--out DIR] [--node DIR] [--first-year Y] writes DIR/holidays.tsv for
the tables already in DIR; tools/generate writes it with the other files. --check checks it.
"""

import argparse
import collections
import datetime
import json
import os
import subprocess
import sys
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import tables  # noqa: E402

TOOLS = os.path.dirname(HERE)
ROOT = os.path.dirname(TOOLS)
ISO_3166_1 = "/usr/share/iso-codes/json/iso_3166-1.json"
FILE = "holidays.tsv"
YEARS_AFTER = 10
TYPES = ("public", "bank")


def fold(text):
    """Lower-case letters without accents, for matching region names across spellings."""
    t = unicodedata.normalize("NFKD", text.lower())
    return "".join(ch for ch in t if ch.isalnum())


def read_list(name):
    """Rows of a checked-in list of tools/: TAB-separated, '#' comments."""
    rows = []
    with open(os.path.join(TOOLS, name), encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.strip() and not line.startswith("#"):
                rows.append(line.split("\t"))
    return rows


def alpha2_of():
    with open(ISO_3166_1, encoding="utf-8") as f:
        return {d["alpha_3"]: d["alpha_2"] for d in json.load(f)["3166-1"]}


def table_places(out):
    """(code, place name) of every line of the tables in out, zones first."""
    zones = [tables.zone_fields(l) for l in tables.read_lines(os.path.join(out, "TIMEZONE.INF"))]
    code_of = {z[4]: z[3] for z in zones}
    places = []
    line = None
    for text in tables.read_lines(os.path.join(out, "CITY.INF")):
        if text.startswith("@ "):
            line = text[2:]
            continue
        if line is None or not text.strip():
            continue
        name = line.split(", ", 1)[0] + ", " + text if ", " in line else text
        places.append((code_of[line], name))
    return sorted(set(code_of.values())), places


def run_package(node_dir, first, last, wanted):
    args = ["node", os.path.join(HERE, "holidays.mjs"), node_dir, str(first), str(last)]
    args += ["%s:%s" % (cc, ",".join(sorted(states))) if states else cc
             for cc, states in sorted(wanted.items())]
    res = subprocess.run(args, capture_output=True, text=True, check=True)
    return json.loads(res.stdout)


def city_regions(places, alpha2, cities, names, package_states):
    """Place name -> (alpha-2 code, package state) for the cities whose GeoNames region is a
    state of the package: by name, else through tools/holiday-regions.tsv."""
    listed = {(r[0], r[1]): r[2] for r in read_list("holiday-regions.tsv")}
    renamed = {r[0]: r[1].strip() for r in read_list("city-names.tsv")}
    names.prepare([renamed.get(c.gid, c.name) for c in cities] + [c.admin1 for c in cities])
    # The GeoNames region of each place name the generator can have made of a city; the
    # largest city wins where two give the same name.
    by_name = {}
    country_of = {}
    for code, place in places:
        country_of.setdefault(alpha2.get(code), place.split(", ", 1)[0])
    for c in sorted(cities, key=lambda c: -c.pop):
        country = country_of.get(c.cc)
        if country is None or not c.admin1:
            continue
        city = names.clean(renamed.get(c.gid, c.name))
        for place in (country + ", " + city,
                      "%s, %s (%s)" % (country, city, names.clean(c.admin1))):
            by_name.setdefault(place, (c.cc, c.admin1))
    result = {}
    unmatched = collections.Counter()
    for code, place in places:
        found = by_name.get(place)
        if found is None:
            continue
        cc, admin1 = found
        states = package_states.get(cc) or {}
        if not states:
            continue
        state = listed.get((cc, admin1))
        if state is None:
            folded = {fold(n): s for s, n in states.items()}
            state = folded.get(fold(admin1)) or (admin1 if admin1 in states else None)
        if state is None or state == "-":
            unmatched[(cc, admin1)] += state is None
            continue
        if state not in states:
            raise SystemExit("holiday-regions.tsv: %s has no state %s" % (cc, state))
        result[place] = (cc, state)
    return result, unmatched


def build(out, node_dir, first_year, cities, names):
    """Writes out/holidays.tsv for the tables in out; cities are GeoNames' (generate.py)."""
    alpha2 = alpha2_of()
    codes, places = table_places(out)
    last_year = first_year + YEARS_AFTER
    wanted = {alpha2[c]: set() for c in codes}
    states_only = run_package(node_dir, first_year, first_year, wanted)
    package_states = {cc: v["states"] for cc, v in states_only["countries"].items()}
    regions, unmatched = city_regions(places, alpha2, cities, names, package_states)
    for cc, state in regions.values():
        wanted[cc].add(state)
    data = run_package(node_dir, first_year, last_year, wanted)
    every = [d[2] for v in data["countries"].values() for d in v["days"]]
    every += [d[2] for v in data["countries"].values() for r in v["regions"].values() for d in r]
    names.prepare(every)
    alpha3 = {v: k for k, v in alpha2.items() if k in codes}
    rows = []
    for cc, v in data["countries"].items():
        for region, days in [("", v["days"])] + sorted(v["regions"].items()):
            for d, kind, name in sorted(set(map(tuple, days))):
                rows.append("%s\t%s\t%s\t%s\t%s" % (alpha3[cc], region, d, kind,
                                                    holiday_name(names, name)))
    rows.sort(key=lambda r: r.split("\t")[:3])
    lines = ["# date-holidays " + data["version"], "# covers %d %d" % (first_year, last_year)]
    lines += sorted("@\t%s\t%s" % (place, state) for place, (cc, state) in regions.items())
    tables.write_lines(os.path.join(out, FILE), lines + rows)
    missing = sorted(cc for cc, v in data["countries"].items() if v["missing"])
    sys.stderr.write("holidays: %d rows, %d countries (%d not in the package: %s), %d cities "
                     "in %d regions, %d cities in regions without a list of their own\n"
                     % (len(rows), len(data["countries"]), len(missing), " ".join(missing),
                        len(regions), len({s for s in regions.values()}), sum(unmatched.values())))


def holiday_name(names, name):
    """The name in Windows-1252 (transliterated where it has to be), without TABs."""
    t = unicodedata.normalize("NFC", name)
    try:
        t.encode("cp1252")
    except UnicodeEncodeError:
        t = names.cache.get(t, t)
    return " ".join(t.split()).encode("cp1252", "replace").decode("cp1252")


def read_table(out):
    """(version, first, last, {place: region}, [(code, region, date, type, name)])."""
    lines = tables.read_lines(os.path.join(out, FILE))
    version = lines[0].split()[-1]
    first, last = (int(x) for x in lines[1].split()[2:4])
    places = {}
    rows = []
    for l in lines[2:]:
        parts = l.split("\t")
        if parts[0] == "@":
            places[parts[1]] = parts[2]
        else:
            rows.append(tuple(parts))
    return version, first, last, places, rows


def check(out, node_dir, problems):
    """Every country of the tables has public holidays in every covered year (or is listed in
    tools/holiday-exceptions.tsv with its reason); the table agrees with the package for a
    sample of countries and regions; every place row names a place of the tables."""
    alpha2 = alpha2_of()
    codes, places = table_places(out)
    version, first, last, regions, rows = read_table(out)
    accepted = {r[0] for r in read_list("holiday-exceptions.tsv")}
    public = collections.defaultdict(set)
    for code, region, d, kind, _ in rows:
        if kind not in TYPES:
            problems("%s: type %r of %s %s" % (FILE, kind, code, d))
        if not region and kind == "public":
            public[code].add(int(d[:4]))
    for code in codes:
        years = set(range(first, last + 1)) - public[code]
        if years and alpha2[code] not in accepted:
            problems("%s: %s has no public holiday in %s" % (FILE, code, sorted(years)[0]))
        if not years and alpha2[code] in accepted:
            problems("holiday-exceptions.tsv lists %s, which has holidays now" % alpha2[code])
    names = {p for _, p in places}
    for place in regions:
        if place not in names:
            problems("%s: %s is not a place of the tables" % (FILE, place))
    # A sample: every 16th country and every 8th region used, over two years.
    sample_codes = codes[::16]
    sample_regions = sorted({(alpha2[p[0]], r) for p in places for r in [regions.get(p[1])] if r})
    sample_regions = sample_regions[::8]
    wanted = {alpha2[c]: set() for c in sample_codes}
    for cc, r in sample_regions:
        wanted.setdefault(cc, set()).add(r)
    data = run_package(node_dir, first, first + 1, wanted)
    alpha3 = {alpha2[c]: c for c in codes}
    from generate import Names
    got = collections.defaultdict(set)
    for code, region, d, kind, name in rows:
        if int(d[:4]) <= first + 1:
            got[(code, region)].add((d, kind, name))
    n = Names()
    for cc, v in data["countries"].items():
        lists = [("", v["days"])] if alpha3[cc] in sample_codes else []
        for key in [("", v["days"])] + sorted(v["regions"].items()):
            if key[0] and (cc, key[0]) in sample_regions:
                lists.append(key)
        for region, days in lists:
            n.prepare([d[2] for d in days])
            expected = {(d, kind, holiday_name(n, name)) for d, kind, name in days}
            if expected != got[(alpha3[cc], region)]:
                problems("%s: %s %s differs from date-holidays %s"
                         % (FILE, alpha3[cc], region or "(country)", data["version"]))
    return len(sample_codes), len(sample_regions)


def main():
    ap = argparse.ArgumentParser(description="Write or check data/holidays.tsv.")
    ap.add_argument("--out", default=os.path.join(ROOT, "data"))
    ap.add_argument("--node", default=os.path.join(TOOLS, "node"))
    ap.add_argument("--first-year", type=int,
                    help="first year of the table (default: the year the zone rules start)")
    ap.add_argument("--check", action="store_true", help="only check the table in --out")
    args = ap.parse_args()
    if not args.check:
        import generate
        first = args.first_year
        if first is None:
            covers = [l for l in tables.read_lines(os.path.join(args.out, "zone-sources.tsv"))
                      if l.startswith("# covers ")]
            first = datetime.date.fromisoformat(covers[0].split()[2]).year
        build(args.out, args.node, first, generate.geonames_cities(), generate.Names())
    problems = []
    countries, regions = check(args.out, args.node, problems.append)
    for p in problems:
        sys.stderr.write("check: " + p + "\n")
    sys.stderr.write("holidays check: %d countries and %d regions compared with the package, "
                     "%d problems\n" % (countries, regions, len(problems)))
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
