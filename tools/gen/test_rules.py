"""Rule texts, rule dates, the program's local time, and the fitting of real transitions."""

import datetime
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import fit  # noqa: E402
import rules  # noqa: E402
import tables  # noqa: E402
import tzsource  # noqa: E402


def local(y, mo, d, h=0, mi=0):
    return rules.day_number(datetime.date(y, mo, d)) * 86400 + h * 3600 + mi * 60


H = 3600


class RuleDates(unittest.TestCase):
    def test_rule_dates(self):
        cases = [
            ("LastSunMar 2.00", 2005, local(2005, 3, 27, 2)),
            ("LastSunOct 3.00", 2005, local(2005, 10, 30, 3)),
            ("FirstSunApr 2.00", 2005, local(2005, 4, 3, 2)),
            ("FirstSunAfter08Mar 2.00", 2005, local(2005, 3, 13, 2)),
            ("FirstSunAfter08Mar 2.00", 2026, local(2026, 3, 8, 2)),  # 8 March is a Sunday
            ("21Mar 0.00", 2005, local(2005, 3, 21)),
            ("31Apr 2.00", 2005, local(2005, 5, 1, 2)),  # rolls over
            ("FirstFriAfter26Oct 0.00", 2028, local(2028, 10, 27)),
            ("FirstSatAfter24Mar 23.0", 2027, local(2027, 3, 27, 23)),
            ("LastSunSep 2.75", 2027, local(2027, 9, 26, 2, 45)),
        ]
        for rule, year, want in cases:
            with self.subTest(rule=rule, year=year):
                self.assertEqual(rules.rule_date(year, rule), want)
        self.assertIsNone(rules.rule_date(2005, "Easter 2.00"))

    def test_times_fit_four_characters(self):
        for minute, text in [(120, "2.00"), (30, "0.50"), (23 * 60, "23.0"), (165, "2.75"),
                             (22 * 60 + 30, "22.5"), (23 * 60 + 45, None)]:
            with self.subTest(minute=minute):
                self.assertEqual(rules.format_time(minute), text)

    def test_offsets(self):
        for seconds, text in [(3600, "+1"), (-12600, "-3.5"), (20700, "+5.75"), (0, "+0"),
                              (45900, "+12.75")]:
            with self.subTest(text=text):
                self.assertEqual(rules.format_hours(seconds), text)
                self.assertEqual(rules.offset_to_seconds(text), seconds)


class LocalTime(unittest.TestCase):
    def test_denmark_from_gmt(self):
        dk = rules.Line(H, "LastSunMar 2.00", "LastSunOct 3.00")
        cases = [  # GMT -> local, the worked example of the program's clock
            (local(2005, 3, 27, 0, 30), local(2005, 3, 27, 1, 30)),
            (local(2005, 3, 27, 1, 30), local(2005, 3, 27, 3, 30)),
            (local(2005, 10, 30, 0, 30), local(2005, 10, 30, 2, 30)),
            (local(2005, 10, 30, 1, 30), local(2005, 10, 30, 2, 30)),
            (local(2005, 10, 30, 2, 0), local(2005, 10, 30, 3, 0)),  # an hour after the end
            (local(2005, 3, 27, 1, 0), local(2005, 3, 27, 3, 0)),  # the start instant
        ]
        for gmt, want in cases:
            with self.subTest(gmt=rules.date_of(gmt)):
                self.assertEqual(dk.local(gmt), want)

    def test_southern_and_amounts(self):
        lhi = rules.Line(10 * H + 1800, "FirstSunOct 2.00", "FirstSunApr 2.00", 1800)
        cases = [(local(2027, 1, 15), 11 * H), (local(2027, 7, 15), 10 * H + 1800),
                 (local(2027, 12, 15), 11 * H)]
        for gmt, offset in cases:
            with self.subTest(gmt=rules.date_of(gmt)):
                self.assertEqual(lhi.local(gmt) - gmt, offset)


class Fitting(unittest.TestCase):
    T0, T1 = local(2026, 12, 13), local(2027, 12, 13)

    def fit_zone(self, name):
        z = tzsource.Zone(name)
        truth = fit.Truth(z.offset(self.T0 - 86400),
                          z.transitions(self.T0 - 86400, self.T1 + 8 * fit.YEAR))
        return fit.fit(truth, self.T0, self.T1)

    def test_zones(self):
        cases = [  # zone, offset, start, end, amount; as tzdata 2026f has them
            ("Europe/Copenhagen", "+1", "LastSunMar 2.00", "LastSunOct 3.00", H),
            ("America/New_York", "-5", "FirstSunAfter08Mar 2.00", "FirstSunNov 2.00", H),
            ("America/Santiago", "-4", "FirstSunAfter02Sep 0.00", "FirstSunAfter02Apr 0.00", H),
            ("America/Nuuk", "-2", "FirstSatAfter24Mar 23.0", "LastSunOct 0.00", H),
            ("Europe/Dublin", "+0", "LastSunMar 1.00", "LastSunOct 2.00", H),
            ("Antarctica/Troll", "+0", "LastSunMar 1.00", "LastSunOct 3.00", 2 * H),
            ("Asia/Tokyo", "+9", "", "", H),
        ]
        for zone, off, start, end, amount in cases:
            with self.subTest(zone=zone):
                f = self.fit_zone(zone)
                self.assertTrue(f.exact)
                self.assertEqual((rules.format_hours(f.std), f.start, f.end), (off, start, end))
                if start:
                    self.assertEqual(f.amount, amount)

    def test_a_year_without_one_of_the_changes(self):
        # Havana keeps daylight time from the start of the period to 7 November 2027.
        f = self.fit_zone("America/Havana")
        self.assertTrue(f.exact)
        line = f.line()
        self.assertEqual(line.local(local(2026, 12, 20)) - local(2026, 12, 20), -4 * H)
        self.assertEqual(line.local(local(2027, 11, 20)) - local(2027, 11, 20), -5 * H)

    def test_three_offsets_cannot_be_expressed(self):
        truth = fit.Truth(0, [(local(2027, 3, 1), 0, H), (local(2027, 6, 1), H, 2 * H)])
        self.assertFalse(fit.fit(truth, self.T0, self.T1).exact)
        self.assertTrue(fit.mismatches(rules.Line(0), truth, self.T0, self.T1))


class Layouts(unittest.TestCase):
    def test_zone_line_columns(self):
        line = tables.zone_line("+1", "LastSunMar 2.00", "LastSunOct 3.00", "DNK", "Denmark")
        self.assertEqual(line[0:7], "+1     ")
        self.assertEqual(line[7:32].rstrip(), "LastSunMar 2.00")
        self.assertEqual(line[32], " ")
        self.assertEqual(line[33:58].rstrip(), "LastSunOct 3.00")
        self.assertEqual(line[59:62], "DNK")
        self.assertEqual(line[63:], "Denmark")

    def test_flag_rows(self):
        cases = [(("DNK", None, None, ["dk.png"]), "1 DNK dk.png"),
                 (("DNK", "Denmark", None, ["dk.png"]), "12DNK Denmark:dk.png"),
                 (("ESP", "Spain", "Canary Islands", ["ic.png", "es.png"]),
                  "23ESP Spain:Canary Islands:ic.png es.png")]
        for args, want in cases:
            self.assertEqual(tables.flag_row(*args), want)
        with self.assertRaises(ValueError):
            tables.flag_row("CIV", "Côte d'Ivoire", None, ["ci.png"])


if __name__ == "__main__":
    unittest.main()
