"""The IANA time-zone database as installed by Debian's tzdata: zones, links and transitions."""

import datetime
import os
import shutil
import zoneinfo

ZONEINFO = "/usr/share/zoneinfo"


def version(root=ZONEINFO):
    with open(os.path.join(root, "tzdata.zi"), encoding="ascii") as f:
        first = f.readline().split()
    if first[:2] != ["#", "version"]:
        raise SystemExit("tzdata.zi does not start with its version line")
    return first[2]


def zone_tab(root=ZONEINFO):
    """[(country code, latitude, longitude, zone, comment)] in file order."""
    rows = []
    with open(os.path.join(root, "zone.tab"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            parts = line.rstrip("\n").split("\t")
            lat, lon = parse_iso6709(parts[1])
            rows.append((parts[0], lat, lon, parts[2], parts[3] if len(parts) > 3 else ""))
    return rows


def parse_iso6709(text):
    """'+4843+00220' or '+404251-0740023' -> (latitude, longitude) in degrees."""
    split = max(text.rfind("+"), text.rfind("-"))
    return _dms(text[:split], 2), _dms(text[split:], 3)


def _dms(text, degree_digits):
    sign = -1 if text[0] == "-" else 1
    digits = text[1:]
    d = int(digits[:degree_digits])
    m = int(digits[degree_digits:degree_digits + 2])
    s = int(digits[degree_digits + 2:] or 0)
    return sign * (d + m / 60 + s / 3600)


def links(root=ZONEINFO):
    """{link name: target} from tzdata.zi, followed to the end of any chain."""
    table = {}
    with open(os.path.join(root, "tzdata.zi"), encoding="ascii") as f:
        for line in f:
            if line.startswith("L "):
                _, target, name = line.split()
                table[name] = target
    resolved = {}
    for name in table:
        target = table[name]
        seen = {name}
        while target in table and target not in seen:
            seen.add(target)
            target = table[target]
        resolved[name] = target
    return resolved


class Zone:
    """UTC offsets of one IANA zone, from Python's zoneinfo over the installed TZif files."""

    def __init__(self, name):
        self.name = name
        self.tz = zoneinfo.ZoneInfo(name)

    def offset(self, utc):
        d = datetime.datetime.fromtimestamp(utc, self.tz)
        return int(d.utcoffset().total_seconds())

    def transitions(self, t0, t1, step=3 * 3600):
        """[(instant, offset before, offset after)] for t0 < instant <= t1, to the second."""
        found = []
        t, off = t0, self.offset(t0)
        while t < t1:
            nxt = min(t + step, t1)
            noff = self.offset(nxt)
            if noff != off:
                lo, hi = t, nxt  # offset(lo) == off, offset(hi) != off
                while hi - lo > 1:
                    mid = (lo + hi) // 2
                    if self.offset(mid) == off:
                        lo = mid
                    else:
                        hi = mid
                found.append((hi, off, self.offset(hi)))
                off = self.offset(hi)
                t = hi
                if off != noff:
                    continue
            t = nxt
        return found


def write_zone_copy(out, zones, root=ZONEINFO):
    """The compiled files of the given zones, a tzdata.zi of the version line and the links, and
    zone.tab and zone1970.tab (the zones' reference locations), shipped with the tables: the
    program reads the database the tables were made from where the machine's is older, and so
    do its tests, whatever the machine has installed."""
    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(out)
    for zone in sorted(set(zones)):
        target = os.path.join(out, zone)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(os.path.join(root, zone), target)
    for name in ("zone.tab", "zone1970.tab"):
        shutil.copyfile(os.path.join(root, name), os.path.join(out, name))
    with open(os.path.join(root, "tzdata.zi"), encoding="ascii") as f:
        kept = [line for number, line in enumerate(f) if number == 0 or line.startswith("L ")]
    with open(os.path.join(out, "tzdata.zi"), "w", encoding="ascii", newline="\n") as f:
        f.writelines(kept)
