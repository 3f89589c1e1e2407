"""Writes a folder that any static web server can serve as the program's download site.

    tools/make-site --version 2026b --out site/ [--from data/] [--previous OLD_DIR]
                    [--program-version 1.8] [--changes FILE] [--new-server URL]

The folder gets server.inf, timezone.inf and city.inf (copies of the generated TIMEZONE.INF
and CITY.INF, byte for byte) and VERSION.txt, the changes shown after a download: the text of
--changes (UTF-8), or else the zones added, changed and removed since the tables in
--previous, one a line. Text files are Windows-1252 with CR LF, as the program reads them.
server.inf gives the size and SHA-256 of each file ("Size.NAME=", "SHA256.NAME="); the
program refuses a download that does not match them.
"""

import argparse
import hashlib
import ipaddress
import pathlib
import re
import shutil
import sys
import urllib.parse

VERSION = re.compile(r"^[A-Za-z0-9._-]{1,32}$")
MAX_TABLE = 5 * 1024 * 1024
MAX_CHANGES = 1024 * 1024


def read_lines(path):
    return path.read_bytes().decode("cp1252").splitlines()


class NotCp1252(ValueError):
    """A text the program could not read: it holds a character outside Windows-1252."""


def encode_lines(lines, what):
    text = "".join(line + "\r\n" for line in lines)
    try:
        return text.encode("cp1252")
    except UnicodeEncodeError as e:
        line = text.count("\n", 0, e.start) + 1
        raise NotCp1252(f"{what}, line {line}: the character {text[e.start]!r} "
                        f"(U+{ord(text[e.start]):04X}) is not in Windows-1252") from None


def write_lines(path, lines, what):
    path.write_bytes(encode_lines(lines, what))


def usable_site(address):
    """The program's rule: HTTPS, or HTTP to this computer (127.0.0.0/8, ::1, localhost)."""
    url = urllib.parse.urlsplit(address)
    if not url.hostname:
        return False
    if url.scheme == "https":
        return True
    if url.scheme != "http":
        return False
    if url.hostname.lower() == "localhost":
        return True
    try:
        return ipaddress.ip_address(url.hostname).is_loopback
    except ValueError:
        return False


def file_facts(path):
    data = path.read_bytes()
    return [f"Size.{path.name}={len(data)}",
            f"SHA256.{path.name}={hashlib.sha256(data).hexdigest()}"]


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
    if a.new_server and not usable_site(a.new_server):
        p.error("--new-server must be an https:// address, or http:// on this computer "
                "(127.0.0.1, ::1, localhost)")
    zone, city = a.source / "TIMEZONE.INF", a.source / "CITY.INF"
    for table in (zone, city):
        if not table.is_file():
            p.error(f"{table} is missing")
        if table.stat().st_size > MAX_TABLE:
            p.error(f"{table} is larger than the program accepts (5 MB)")

    if a.changes:
        try:
            changes = a.changes.read_text(encoding="utf-8").splitlines()
        except (OSError, UnicodeDecodeError) as e:
            p.error(f"{a.changes}: not a readable UTF-8 text ({e})")
    elif a.previous:
        changes = zone_changes(a.previous / "TIMEZONE.INF", zone)
    else:
        changes = ["Zone tables " + a.version]

    try:
        encode_lines([a.program_version, a.new_server], "--program-version or --new-server")
        changes_bytes = encode_lines(changes, str(a.changes or "the changes text"))
    except NotCp1252 as e:
        p.error(str(e))
    if len(changes_bytes) > MAX_CHANGES:
        p.error("the changes text is larger than the program accepts (1 MB)")

    a.out.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(zone, a.out / "timezone.inf")
    shutil.copyfile(city, a.out / "city.inf")
    (a.out / (a.version + ".txt")).write_bytes(changes_bytes)
    server = []
    if a.new_server:
        server.append("NewServer=" + a.new_server)
    if a.program_version:
        server.append("ProgramVersion=" + a.program_version)
    server.append("TimezonetableVersion=" + a.version)
    for name in ("timezone.inf", "city.inf", a.version + ".txt"):
        server += file_facts(a.out / name)
    write_lines(a.out / "server.inf", server, "server.inf")
    print(f"{a.out}: server.inf, timezone.inf, city.inf, {a.version}.txt")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
