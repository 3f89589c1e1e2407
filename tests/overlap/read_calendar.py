#!/usr/bin/env python3
"""Reads an iCalendar file with the icalendar package, as calendar programs read it, and
prints each event's fields, one "NAME<TAB>value" a line; the DESCRIPTION one line per line
of its text. Exit status 1 when the file does not parse."""
import sys

from icalendar import Calendar


def main():
    sys.stdout.reconfigure(encoding="utf-8")
    with open(sys.argv[1], "rb") as f:
        calendar = Calendar.from_ical(f.read())
    for event in calendar.walk("VEVENT"):
        print("UID\t" + str(event["UID"]))
        for key in ("DTSTAMP", "DTSTART", "DTEND"):
            print(key + "\t" + event.decoded(key).strftime("%Y-%m-%dT%H:%M:%S%z"))
        print("SUMMARY\t" + str(event["SUMMARY"]))
        for line in str(event["DESCRIPTION"]).split("\n"):
            print("DESCRIPTION\t" + line)


if __name__ == "__main__":
    try:
        main()
    except ValueError as error:
        print(error, file=sys.stderr)
        sys.exit(1)
