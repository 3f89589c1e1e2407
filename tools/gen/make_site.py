"""Writes a folder that any static web server can serve as the program's download site.

    tools/make-site --version 2026b --out site/ [--from data/] [--previous OLD_DIR]
                    [--program-version 1.8] [--changes FILE] [--new-server URL]

The folder gets server.inf, timezone.inf and city.inf (copies of the generated TIMEZONE.INF
and CITY.INF, byte for byte) and VERSION.txt, the changes shown after a download: the text of
--changes, or else the zones added, changed and removed since the tables in --previous, one a
line. Text files are Windows-1252 with CR LF, as the program reads them.
"""

import argparse
import pathlib
import re
import shutil
import sys

VERSION = re.compile(r"^[A-Za-z0-9._-]{1,32}$")
MAX_TABLE = 5 * 1024 * 1024
MAX_CHANGES = 1024 * 1024


def read_lines(path):
    return path.read_bytes().decode("cp1252").splitlines()


def write_lines(path, lines):
    path.write_bytes("".join(line + "\r\n" for line in lines).encode("cp1252"))


def zone_changes(old_zone, new_zone):
    """The zone lines added, changed and removed, by name (from column 64)."""
    def by_name(lines):
        return {line[63:]: line for line in lines if len(line) > 63}
    old, new = by_name(read_lines(old_zone)), by_name(read_lines(new_zone))
    out = []
    for name in sorted(new.keys() - old.keys()):
        out.append("Added: " + name)
    for name in sorted(old.keys() & new.keys()):
        if old[name] != new[name]:
            out.append("Changed: " + name + " (" + new[name][:58].rstrip() + ")")
    for name in sorted(old.keys() - new.keys()):
        out.append("Removed: " + name)
    return out or ["No zone changed."]


def main(argv):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--version", required=True, help="table version, e.g. 2026b")
    p.add_argument("--out", required=True, type=pathlib.Path)
    p.add_argument("--from", dest="source", type=pathlib.Path,
                   default=pathlib.Path(__file__).resolve().parents[2] / "data")
    p.add_argument("--previous", type=pathlib.Path, help="folder with the tables replaced")
    p.add_argument("--program-version", default="")
    p.add_argument("--changes", type=pathlib.Path, help="text file of the changes")
    p.add_argument("--new-server", default="", help="address the site moved to")
    a = p.parse_args(argv)

    if not VERSION.match(a.version) or ".." in a.version:
        p.error("the version must be 1 to 32 of A-Z a-z 0-9 . _ - without '..'")
    if a.new_server and not a.new_server.startswith("https://"):
        p.error("--new-server must be an https:// address")
    zone, city = a.source / "TIMEZONE.INF", a.source / "CITY.INF"
    for table in (zone, city):
        if not table.is_file():
            p.error(f"{table} is missing")
        if table.stat().st_size > MAX_TABLE:
            p.error(f"{table} is larger than the program accepts (5 MB)")

    if a.changes:
        changes = a.changes.read_text(encoding="utf-8").splitlines()
    elif a.previous:
        changes = zone_changes(a.previous / "TIMEZONE.INF", zone)
    else:
        changes = ["Zone tables " + a.version]

    a.out.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(zone, a.out / "timezone.inf")
    shutil.copyfile(city, a.out / "city.inf")
    write_lines(a.out / (a.version + ".txt"), changes)
    if (a.out / (a.version + ".txt")).stat().st_size > MAX_CHANGES:
        sys.exit("the changes text is larger than the program accepts (1 MB)")
    server = []
    if a.new_server:
        server.append("NewServer=" + a.new_server)
    if a.program_version:
        server.append("ProgramVersion=" + a.program_version)
    server.append("TimezonetableVersion=" + a.version)
    write_lines(a.out / "server.inf", server)
    print(f"{a.out}: server.inf, timezone.inf, city.inf, {a.version}.txt")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
