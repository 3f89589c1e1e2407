"""Fitting a zone's real transitions over a period to the rule forms of TIMEZONE.INF."""

import bisect
import datetime

import rules

YEAR = 365 * 86400


class Truth:
    """A zone's UTC offset as a step function: the offset before the first change, then changes."""

    def __init__(self, first_offset, changes):
        self.first = first_offset
        self.changes = list(changes)  # [(instant, before, after)], ascending
        self.instants = [c[0] for c in self.changes]

    def offset(self, utc):
        i = bisect.bisect_right(self.instants, utc)
        return self.first if i == 0 else self.changes[i - 1][2]

    def within(self, t0, t1):
        return [c for c in self.changes if t0 <= c[0] <= t1]

    def key(self, t0, t1):
        """What must agree for two zones to share a line over the period."""
        return (self.offset(t0), tuple(self.within(t0, t1)))


def check_points(line, truth, t0, t1):
    """Instants at which the line and the truth are compared; exact for two step functions.

    Yields (instant, accepted offsets). At the very instant of a real change either side is
    accepted: the program counts both ends of daylight saving as inside, so it changes back one
    moment later than the clock does; a minute either side is compared strictly.
    """
    changes = set(c[0] for c in truth.within(t0, t1))
    crit = set(changes) | {t0, t1}
    for year in range(rules.year_of(t0), rules.year_of(t1) + 1):
        new_year = rules.day_number(datetime.date(year, 1, 1)) * 86400
        crit.add(new_year)
        if line.start:
            start, end = line.dates(year)
            if start is None or end is None:
                continue
            crit.update((start - line.std, end - line.amount - line.std, end - line.std))
    crit = sorted(c for c in crit if t0 <= c <= t1)
    points = set()
    for i, c in enumerate(crit):
        points.update((c - 60, c + 60))
        if c not in changes:
            points.add(c)
        if i + 1 < len(crit):
            points.add((c + crit[i + 1]) // 2)
    for t in sorted(p for p in points if t0 <= p <= t1):
        if t in changes:
            yield t, {truth.offset(t - 1), truth.offset(t)}
        else:
            yield t, {truth.offset(t)}


def mismatches(line, truth, t0, t1, stop_at_first=False):
    bad = []
    for t, accepted in check_points(line, truth, t0, t1):
        if line.local(t) - t not in accepted:
            bad.append(t)
            if stop_at_first:
                break
    return bad


def candidates(local, rank_base=0):
    """Rule texts that fall exactly on the local time in its year, with a preference rank."""
    d = rules.date_of(local)
    time = rules.format_time((local % 86400) // 60)
    if time is None:
        return []
    wd = d.weekday()
    out = []
    if (d + datetime.timedelta(days=7)).month != d.month:
        out.append((0, rules.rule_last(wd, d.month, time)))
    if d.day <= 7:
        out.append((1, rules.rule_first(wd, d.month, time)))
    for k in range(7):
        b = d - datetime.timedelta(days=k)
        out.append((2 if b.day in (8, 15, 22) else 3, rules.rule_first_after(wd, b.day, b.month, time)))
    out.append((4, rules.rule_fixed(d.day, d.month, time)))
    return [(rank + rank_base, text) for rank, text in out]


def pool():
    """Rules for a change that the period does not hold: every day of the year, at midnight."""
    out = []
    leap = datetime.date(2000, 1, 1)
    for n in range(366):
        d = leap + datetime.timedelta(days=n)
        out.append((10, rules.rule_fixed(d.day, d.month, "0.00")))
        for wd in range(7):
            out.append((11, rules.rule_first_after(wd, d.day, d.month, "0.00")))
    return out


class Fit:
    def __init__(self, std, start="", end="", amount=3600, exact=True, horizon=0):
        self.std, self.start, self.end, self.amount = std, start, end, amount
        self.exact, self.horizon = exact, horizon

    def line(self):
        return rules.Line(self.std, self.start, self.end, self.amount)


def fit(truth, t0, t1, horizon_years=8):
    """Best rules for the truth over [t0, t1]; Fit.exact is False when none reproduces it.

    Among the rules that reproduce the period, the ones that stay right for the most following
    years win (so a rule follows the law rather than one year's calendar), then the plainer form.
    """
    offsets = {truth.offset(t0)} | {c[2] for c in truth.within(t0, t1)}
    if len(offsets) == 1:
        return Fit(offsets.pop())
    if len(offsets) > 2:
        return Fit(truth.offset(t0), exact=False)
    lo, hi = sorted(offsets)
    amount = hi - lo
    changes = truth.within(t0, t1)
    starts = [c[0] + lo for c in changes if c[2] == hi]  # standard clock before the change
    ends = [c[0] + hi for c in changes if c[2] == lo]  # daylight clock before the change
    start_cands = candidates(starts[0]) if starts else pool()
    end_cands = candidates(ends[0]) if ends else pool()
    if not start_cands or not end_cands:
        return Fit(truth.offset(t0), exact=False)

    passing = []
    best_bad = None
    for rs, s in start_cands:
        for re_, e in end_cands:
            line = rules.Line(lo, s, e, amount)
            if line.dates(rules.year_of(t0))[0] is None:
                continue
            bad = mismatches(line, truth, t0, t1, stop_at_first=bool(passing) or best_bad == 0)
            if not bad:
                passing.append((rs + re_, s, e))
            elif best_bad is None or len(bad) < best_bad[0]:
                best_bad = (len(bad), s, e)
    if not passing:
        if best_bad is None:
            return Fit(truth.offset(t0), exact=False)
        return Fit(lo, best_bad[1], best_bad[2], amount, exact=False)

    scored = []
    for rank, s, e in passing:
        line = rules.Line(lo, s, e, amount)
        years = 0
        for k in range(horizon_years, 0, -1):
            if not mismatches(line, truth, t0, t1 + k * YEAR, stop_at_first=True):
                years = k
                break
        scored.append((-years, rank, s, e))
    scored.sort()
    years, _, s, e = scored[0]
    return Fit(lo, s, e, amount, horizon=-years)
