"""Text layouts of the files that the program reads: Windows-1252, lines ended by CR LF."""

import json
import os


def write_lines(path, lines):
    data = "".join(line + "\r\n" for line in lines).encode("cp1252")
    tmp = path + ".new"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def read_lines(path):
    with open(path, "rb") as f:
        data = f.read()
    text = data.decode("cp1252")
    if text and not text.endswith("\r\n"):
        raise ValueError("%s does not end with CR LF" % path)
    lines = text.split("\r\n")[:-1]
    if any("\n" in l or "\r" in l for l in lines):
        raise ValueError("%s has a line break other than CR LF" % path)
    return lines


def zone_line(offset, start, end, code, name):
    """Columns 1-7 offset, 8-32 start rule, 34-58 end rule, 60-62 code, 64- name."""
    for text, width in ((offset, 7), (start, 25), (end, 25)):
        if len(text) > width:
            raise ValueError("%r does not fit %d columns" % (text, width))
    if len(code) != 3:
        raise ValueError("country code %r is not three letters" % code)
    return "%-7s%-25s %-25s %s %s" % (offset, start, end, code, name)


def zone_fields(line):
    """(offset, start, end, code, name) of a zone line, as the program reads the columns."""
    return (line[0:7].strip(), line[7:32].strip(), line[33:58].strip(), line[59:62],
            line[63:].strip())


def flag_row(code, country, region, files):
    """A FLAG.INF row: code only, code and country, or code, country and region."""
    fields = 1 if country is None else (2 if region is None else 3)
    head = "%d%s%s " % (len(files), " " if fields == 1 else str(fields), code)
    names = "" if fields == 1 else country + ":" + ("" if region is None else region + ":")
    for text in (country or "", region or "", *files):
        if "'" in text or ("," in text) or (":" in text):
            raise ValueError("%r cannot be written in FLAG.INF" % text)
    return head + names + " ".join(files)


def settings(my_local, locals_, program_version, table_version, exceptions):
    """TIMEZONE.INI of a fresh installation, in the order the program writes its settings.

    Only the places, the versions and the daylight-saving exceptions are given; every other
    setting is left out so that the program starts from its own default.
    """
    if len(locals_) != 7:
        raise ValueError("seven places are needed")
    lines = ["MyLocal=" + my_local]
    lines += ["Local%d=%s" % (i + 1, p) for i, p in enumerate(locals_)]
    lines += ["ProgramVersion=" + program_version, "TimezonetableVersion=" + table_version]
    for name, amount in exceptions:
        if name.count(",") > 1:
            raise ValueError("exception place %r has more than one comma" % name)
        lines.append("Exception=%s,%s" % (name, amount))
    return lines


CREDITS = """Zentavo data files: sources and licences
=======================================

The tables TIMEZONE.INF, CITY.INF, FLAG.INF, FLAG.ZIP, zone-sources.tsv, holidays.tsv and the
map layers in WorldMap are generated from the following public sources.

Time zones and daylight-saving rules
  IANA Time Zone Database (tzdata {tz_version}), https://www.iana.org/time-zones
  Public domain.

Country codes and names
  iso-codes (Debian package), ISO 3166-1 data.
  Licensed under the GNU Lesser General Public License, version 2.1 or later.

Cities: names, populations and positions
  GeoNames, geonames.org (cities with a population of 15,000 or more).
  Licensed under the Creative Commons Attribution 4.0 License (CC BY 4.0),
  https://creativecommons.org/licenses/by/4.0/
  Names are transliterated to the Windows-1252 code page; some duplicate names carry their
  region; a few entries are left out.

Country outlines
  Made with Natural Earth, https://www.naturalearthdata.com (public domain), as packaged
  in world-atlas {atlas_version} by Michael Bostock (ISC licence) and read with
  topojson-client {topo_version} (ISC licence). The outlines are cut at 180 degrees.

  world-atlas and topojson-client notice:
{isc}
Public and bank holidays (holidays.tsv)
  date-holidays {holidays_version} by commenthol, https://github.com/commenthol/date-holidays,
  evaluated for the years the table covers. Its holiday data is licensed under the Creative
  Commons Attribution-ShareAlike 4.0 License (CC BY-SA 4.0),
  https://creativecommons.org/licenses/by-sa/4.0/, and so is holidays.tsv, which is made from
  it; the package's code is under the ISC licence:
{holidays_isc}
Flags
  flag-icons {flags_version}, https://github.com/lipis/flag-icons, rendered to PNG.
  Licensed under the MIT License:

{mit}"""


def _indent(text, prefix="  "):
    return "".join(prefix + line if line.strip() else line for line in text.splitlines(True))


def _version(node_modules, pkg):
    with open(os.path.join(node_modules, pkg, "package.json"), encoding="utf-8") as f:
        return json.load(f)["version"]


def write_credits(path, tz_version, node_modules):
    with open(os.path.join(node_modules, "flag-icons", "LICENSE"), encoding="utf-8") as f:
        mit = f.read().strip() + "\n"
    with open(os.path.join(node_modules, "world-atlas", "LICENSE"), encoding="utf-8") as f:
        isc = f.read().strip() + "\n"
    with open(os.path.join(node_modules, "date-holidays", "LICENSE"), encoding="utf-8") as f:
        notice = f.read()
    start = notice.index("Copyright (c) 2015-present")
    holidays_isc = notice[start:notice.index("----", start)]
    holidays_isc = holidays_isc.strip() + "\n"
    text = CREDITS.format(tz_version=tz_version, atlas_version=_version(node_modules, "world-atlas"),
                          topo_version=_version(node_modules, "topojson-client"),
                          flags_version=_version(node_modules, "flag-icons"),
                          holidays_version=_version(node_modules, "date-holidays"),
                          holidays_isc=_indent(holidays_isc, "    "),
                          isc=_indent(isc, "    "), mit=_indent(mit))
    write_lines(path, text.rstrip("\n").split("\n"))
