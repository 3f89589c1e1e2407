"""Daylight-saving rule texts of TIMEZONE.INF and the local time the program derives from them.

The program reads a zone line as: standard offset, a start rule read on the standard clock,
an end rule read on the daylight clock, and a daylight-saving amount (1 hour unless the
settings file names another one for the place). This module writes and reads those rule texts
and computes, for a UTC instant, the local time the program shows, so that the generator can
fit rules to real transitions and the self-check can verify the written tables.

Times are plain integers: seconds since 1970-01-01 00:00 of the clock in question (UTC for
instants, the place's clock for local times). Offsets and amounts are whole seconds.
"""

import datetime

WEEKDAYS = ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"]  # index = date.weekday()
MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]
EPOCH = datetime.date(1970, 1, 1)


def day_number(d):
    return (d - EPOCH).days


def date_of(seconds):
    return EPOCH + datetime.timedelta(days=seconds // 86400)


def year_of(seconds):
    return date_of(seconds).year


# ---------------------------------------------------------------- texts

def format_hours(seconds):
    """Offset text of columns 1-7: sign, whole hours, shortest decimal fraction (+1, -3.5, +5.75)."""
    minutes = seconds // 60
    if minutes * 60 != seconds:
        raise ValueError("offset is not a whole number of minutes")
    sign = "-" if minutes < 0 else "+"
    minutes = abs(minutes)
    text = ("%d.%02d" % (minutes // 60, round((minutes % 60) * 100 / 60))).rstrip("0").rstrip(".")
    if offset_to_seconds(sign + text) != (-minutes * 60 if sign == "-" else minutes * 60):
        raise ValueError("offset %d s cannot be written exactly" % seconds)
    return sign + text


def format_time(minute_of_day):
    """Four-character decimal time of a rule: H.HH below ten hours, HH.H from ten (23:00 is 23.0).

    Returns None when the time cannot be written in four characters to the minute.
    """
    h, m = divmod(minute_of_day, 60)
    if h < 10:
        text = "%d.%02d" % (h, round(m * 100 / 60))
    elif m % 6 == 0:
        text = "%d.%d" % (h, m // 6)
    else:
        return None
    return text if time_minutes(text) == minute_of_day else None


def rule_fixed(day, month, time):
    return "%02d%s %s" % (day, MONTHS[month - 1], time)


def rule_first(weekday, month, time):
    return "First%s%s %s" % (WEEKDAYS[weekday], MONTHS[month - 1], time)


def rule_first_after(weekday, day, month, time):
    return "First%sAfter%02d%s %s" % (WEEKDAYS[weekday], day, MONTHS[month - 1], time)


def rule_last(weekday, month, time):
    return "Last%s%s %s" % (WEEKDAYS[weekday], MONTHS[month - 1], time)


# ---------------------------------------------------------------- reading, as the program does

def offset_to_hours(text):
    return float(text.strip())


def offset_to_seconds(text):
    return round(offset_to_hours(text) * 3600)


def time_minutes(text):
    """Whole hours of the time, then its fraction turned into minutes, rounded to the minute."""
    x = offset_to_hours(text[:4])
    whole = int(x)
    return whole * 60 + round((x - whole) * 60)


def _first_weekday_on_or_after(weekday, month, year, day):
    if day == 0:
        day = 1
    first = datetime.date(year, month, 1)
    for d in range(day, 39):
        date = first + datetime.timedelta(days=d - 1)
        if date.weekday() == weekday:
            return date
    return None


def _last_weekday_of_month(weekday, month, year):
    nxt = datetime.date(year + (month == 12), month % 12 + 1, 1)
    for back in range(1, 8):
        date = nxt - datetime.timedelta(days=back)
        if date.weekday() == weekday:
            return date
    return None


def rule_date(year, rule):
    """Local seconds at which the rule falls in the year, or None for a text of none of the forms."""
    rule = rule.strip()
    if len(rule) >= 2 and rule[:2].isdigit():
        day, month, time = int(rule[:2]), MONTHS.index(rule[2:5]) + 1, rule[6:10]
        date = datetime.date(year, month, 1) + datetime.timedelta(days=day - 1)
    elif rule.startswith("First"):
        weekday = WEEKDAYS.index(rule[5:8])
        if rule[8:13] == "After":
            day, month, time = int(rule[13:15]), MONTHS.index(rule[15:18]) + 1, rule[19:23]
        else:
            day, month, time = 1, MONTHS.index(rule[8:11]) + 1, rule[12:16]
        date = _first_weekday_on_or_after(weekday, month, year, day)
    elif rule.startswith("Last"):
        weekday, month, time = WEEKDAYS.index(rule[4:7]), MONTHS.index(rule[7:10]) + 1, rule[11:15]
        date = _last_weekday_of_month(weekday, month, year)
    else:
        return None
    return day_number(date) * 86400 + time_minutes(time) * 60


class Line:
    """The columns of one zone line that decide its clock."""

    __slots__ = ("std", "start", "end", "amount", "_cache")

    def __init__(self, std, start="", end="", amount=3600):
        self.std, self.start, self.end, self.amount = std, start.strip(), end.strip(), amount
        self._cache = {}

    def dates(self, year):
        got = self._cache.get(year)
        if got is None:
            got = self._cache[year] = (rule_date(year, self.start), rule_date(year, self.end))
        return got

    def local(self, utc):
        """Local time of the place at a UTC instant, computed from GMT as the clocks do."""
        local = utc + self.std
        if not self.start:
            return local
        start, end = self.dates(year_of(utc))
        amount = self.amount
        if end - amount < local < end:
            return local  # the repeated hour, taken as standard time
        if not dst_active(local, start, end):
            return local
        return local + amount


def dst_active(local, start, end):
    """Both the start and, on the daylight clock, the last moment before the end count as inside."""
    southern = end // 86400 < start // 86400
    s1 = local - start
    s2 = end - local
    return (s1 >= 0 or s2 > 0) if southern else (s1 >= 0 and s2 > 0)
