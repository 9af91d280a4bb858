#!/usr/bin/env python3
"""Independent model of the schedule under a what-if, payment by payment, in exact rational arithmetic.

The plan (the phases of each part) comes from schedule_model.py; this file adds the what-if rules:

- a rate change (year N, R %) runs the bank loan's monthly part at R/1200 and its bonus part at R/200
  from the first instalment of year N; each part's instalment becomes the level payment at the new
  rate over the instalments left, on the balance after year N-1, shown to the yen; a later row for
  the same year takes over;
- a prepayment (year N, source, amount 万円, method) is paid after the source's last instalment of
  year N, split in proportion to the parts' balances (the bonus share rounded down to the yen, the
  monthly part the rest), a share beyond its part's balance passing its excess to the other part, an
  amount beyond the whole balance repaying the source;
- 期間短縮 keeps the instalments, the part ends when its balance reaches 0; 返済額軽減 recomputes the
  instalment from year N+1 over the instalments left in the term (the plan's term), and every later
  phase of the part starts from its balance by the same rule at its own rate;
- step repayment: within the step phase (years 1-5) the instalment is recomputed on the step's own
  50-year schedule; within years 1-10 of a two-phase pension loan on its Y5 schedule.

Writes tests/data/schedule/what_if_expected.txt (run it again after changing a case): every figure
as an exact count of 1/10000 yen, the saved interest in yen (the difference of the two totals, each
rounded to the yen, ties to even) and the payoff year.
"""
from fractions import Fraction as F
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import schedule_model as sm  # noqa: E402

SOURCE_NAMES = ['公庫', '公庫特別', '年金', '年金特別', '提携ﾛｰﾝ']
METHODS = ['期間短縮', '返済額軽減']


def schedule_ends(kind, p, y, y5, step, two_phase, phases):
    """The instalment count at which the schedule of each phase's instalment ends."""
    term = sum(n for n, _, _ in phases)
    if step:
        return [50 * p] + [term] * (len(phases) - 1)
    if len(phases) == 2:  # years 1-10, then year 11 on
        years = y if kind == 'corporation' else y5
        return [years * p, term]
    return [term]


def plan_parts(c):
    """[(source, p, amount, [(n, rate, instalment, end)])] of a case of the schedule model."""
    y = c['years']; y5 = y // 5 * 5
    parts = []
    for s, (kind, r1, r2, step) in enumerate(sm.source_kinds(c)):
        for p, amount in ((12, (c['loans'][s] - c['bonus'][s]) * 10000), (2, c['bonus'][s] * 10000)):
            if amount == 0:
                continue
            phases = sm.part_phases(kind, p, y, y5, amount, r1, r2, step, c['two_phase'])
            ends = schedule_ends(kind, p, y, y5, step, c['two_phase'], phases)
            parts.append((s, p, amount, [(n, r, i, e) for (n, r, i), e in zip(phases, ends)]))
    return parts


class Part:
    def __init__(self, source, p, amount, phases):
        self.source, self.p, self.phases = source, p, phases
        self.term = sum(n for n, _, _, _ in phases)
        self.bal = F(amount)
        self.k = 0
        self.phase = -1
        self.phase_end = 0
        self.rate = F(0)
        self.inst = 0
        self.bank_rate = None  # monthly, after a rate change
        self.touched = False
        self.recompute = False
        self.pending = False
        self.ended = False
        self.rows = {}  # year -> [payments, principal, interest, prepayment, balance]

    def row(self, year):
        return self.rows.setdefault(year, [F(0)] * 5)

    def period_rate(self, monthly):
        return monthly if self.p == 12 else 6 * monthly

    def level(self):
        end = self.phases[self.phase][3]
        left = end - self.k
        assert left >= 1
        return sm.shown(sm.level_payment(self.rate, left, self.bal))

    def pay(self):
        k = self.k + 1
        if k > self.phase_end:
            self.phase += 1
            n, r, inst, _ = self.phases[self.phase]
            self.phase_end += n
            self.rate = self.period_rate(self.bank_rate) if self.bank_rate is not None else r
            self.inst = self.level() if self.recompute else inst
        elif self.pending:
            self.inst = self.level()
        self.pending = False
        interest = sm.fix4(self.bal * self.rate)
        owed = self.bal + interest
        last = k == self.term or (self.touched and self.inst >= owed)
        payment = owed if last else F(self.inst)
        row = self.row((k - 1) // self.p + 1)
        row[0] += payment; row[1] += payment - interest; row[2] += interest
        self.bal = owed - payment
        self.k = k
        if last:
            self.ended = True
            assert self.bal == 0

    def pay_year(self, year):
        while not self.ended and (self.k // self.p) + 1 == year:
            self.pay()
        self.pending = False

    def change_rate(self, monthly):
        if self.ended:
            return
        self.bank_rate = monthly
        self.rate = self.period_rate(monthly)
        self.touched = self.recompute = self.pending = True

    def prepay(self, year, share, method):
        if self.ended or share == 0:
            return
        assert 0 < share <= self.bal
        self.bal -= share
        self.row(year)[3] += share
        self.touched = True
        if self.bal == 0:
            self.ended = True
        if method == 1:
            self.recompute = self.pending = True


def split(amount, bm, bb):
    """(monthly share, bonus share, excess passed) of a prepayment of `amount` yen."""
    whole = bm + bb
    if amount >= whole:
        return bm, bb, False
    bonus = (amount * bb / whole).__floor__()
    monthly = amount - bonus
    if monthly > bm:
        return bm, bonus + (monthly - bm), True
    if bonus > bb:
        return monthly + (bonus - bb), bb, True
    return monthly, F(bonus), False


def simulate(parts, rates, prepays):
    runs = [Part(*part) for part in parts]
    plan_years = max((r.term + r.p - 1) // r.p for r in runs)
    rates = sorted(rates, key=lambda rc: rc[0])  # stable: a later row for the same year takes over
    excess = False
    for year in range(1, plan_years + 1):
        for ry, text in rates:
            if ry == year:
                for r in runs:
                    if r.source == 4:
                        r.change_rate(F(text) / 1200)
        for r in runs:
            r.pay_year(year)
        for py, s, amount, method in prepays:
            if py != year:
                continue
            mine = [r for r in runs if r.source == s]
            monthly = next((r for r in mine if r.p == 12), None)
            bonus = next((r for r in mine if r.p == 2), None)
            bal = lambda r: F(0) if r is None or r.ended else r.bal
            ms, bs, passed = split(F(amount * 10000), bal(monthly), bal(bonus))
            excess = excess or passed
            if monthly:
                monthly.prepay(year, ms, method)
            if bonus:
                bonus.prepay(year, bs, method)
        for r in runs:
            r.row(year)[4] = F(0) if r.ended else r.bal
    for r in runs:
        assert r.ended and r.bal == 0
        for row in r.rows.values():
            assert row[4] >= 0
    last = max(y for r in runs for y, row in r.rows.items() if row[0] != 0 or row[3] != 0)
    per_source = {}
    for r in runs:
        acc = per_source.setdefault(r.source, [[F(0)] * 5 for _ in range(last)])
        for y in range(1, last + 1):
            row = r.rows.get(y, [F(0)] * 5)
            for i in range(5):
                acc[y - 1][i] += row[i]
    return last, per_source, excess


def totals(per_source):
    repayment = sum(row[0] + row[3] for rows in per_source.values() for row in rows)
    interest = sum(row[2] for rows in per_source.values() for row in rows)
    return repayment, interest


CASES = []


def what_if(name, base, rates=(), prepays=(), raw=None):
    CASES.append(dict(name=name, base=base, rates=list(rates), prepays=list(prepays), raw=raw))


def plan_case(**kw):
    c = dict(rates=sm.RATES, tstep=False, astep=False, two_phase=False, floor=-1, standard=True)
    c.update(kw)
    return c


BANK = plan_case(years=35, loans=[0, 0, 0, 0, 3000], bonus=[0, 0, 0, 0, 0])
BANK_BONUS = plan_case(years=35, loans=[0, 0, 0, 0, 3000], bonus=[0, 0, 0, 0, 800])
SPLIT = plan_case(years=35, loans=[1800, 0, 0, 0, 1200], bonus=[400, 0, 0, 0, 300])
CORP = plan_case(years=30, rates=sm.ODD, loans=[2000, 0, 0, 0, 500], bonus=[500, 0, 0, 0, 0])
STEP = plan_case(years=35, loans=[1500, 0, 1000, 0, 500], bonus=[300, 0, 200, 0, 0], tstep=True, astep=True,
                 two_phase=True)
PENSION = plan_case(years=27, rates=sm.ODD, loans=[0, 0, 1500, 0, 600], bonus=[0, 0, 300, 0, 0], two_phase=True)
PENSION_FIXED = plan_case(years=27, rates=sm.ODD, loans=[0, 0, 1500, 0, 600], bonus=[0, 0, 300, 0, 0])
SHORT = plan_case(years=10, loans=[0, 0, 0, 0, 1000], bonus=[0, 0, 0, 0, 200])

S, R = 0, 1  # 期間短縮, 返済額軽減
what_if('bank-rise-no-bonus', BANK, rates=[(6, '2.5')])
what_if('bank-rise-bonus', BANK_BONUS, rates=[(6, '2.5')])
what_if('bank-fall-bonus', BANK_BONUS, rates=[(4, '0.875')])
what_if('bank-fall-to-zero', BANK_BONUS, rates=[(12, '0')])
what_if('bank-rise-then-fall-rows-out-of-order', BANK_BONUS, rates=[(20, '1.2'), (6, '2.5'), (20, '1.0')])
what_if('bank-shorten', SPLIT, prepays=[(10, 4, 300, S)])
what_if('bank-reduce', SPLIT, prepays=[(10, 4, 300, R)])
what_if('rise-and-shorten', SPLIT, rates=[(6, '2.5')], prepays=[(10, 4, 300, S)])
what_if('rise-and-reduce', SPLIT, rates=[(6, '2.5')], prepays=[(10, 4, 300, R)])
what_if('corporation-shorten-across-year-11', CORP, prepays=[(8, 0, 500, S)])
what_if('corporation-reduce-across-year-11', CORP, prepays=[(8, 0, 500, R)])
what_if('corporation-reduce-in-year-10-and-15', CORP, prepays=[(10, 0, 300, R), (15, 0, 200, R)])
what_if('bank-only-shorten', BANK_BONUS, prepays=[(10, 4, 300, S)])
what_if('repays-everything', BANK_BONUS, prepays=[(12, 4, 9999, S)])
what_if('repays-the-bank-loan-of-two', SPLIT, prepays=[(12, 4, 9999, S)])
what_if('repays-everything-reduce', SPLIT, prepays=[(12, 0, 9999, R)])
what_if('same-year-rate-and-reduce', SPLIT, rates=[(10, '3.0')], prepays=[(10, 4, 200, R)])
what_if('same-year-two-prepayments', SPLIT, prepays=[(10, 4, 200, S), (10, 4, 150, R), (10, 0, 100, S)])
what_if('shorten-then-reduce-keeps-the-term', SPLIT, prepays=[(5, 4, 400, S), (15, 4, 100, R)])
what_if('shorten-then-rate-change', SPLIT, rates=[(15, '3.0')], prepays=[(5, 4, 400, S)])
what_if('step-reduce-in-step-phase', STEP, prepays=[(3, 0, 200, R), (3, 2, 150, R)])
what_if('step-reduce-in-middle-phase', STEP, prepays=[(7, 0, 300, R), (8, 2, 100, S)])
what_if('pension-two-phase-y5-reduce', PENSION, prepays=[(5, 2, 300, R)])
what_if('fixed-pension-after-its-term', PENSION_FIXED, prepays=[(26, 2, 100, S), (20, 2, 100, S)])
what_if('ten-years-rate-in-last-year', SHORT, rates=[(10, '4.0')], prepays=[(9, 4, 100, R)])
# A monthly part left with less than a yen: its share of a prepayment passes the excess to the bonus part.
what_if('share-beyond-balance', None, prepays=[(1, 4, 50, S)],
        raw=dict(years=2, parts=[(4, 12, 9932, [(12, '1.2', 833, 0), (1, '1.2', 833, 0)]),
                                 (4, 2, 1000000, [(4, '1.2', 253761, 0)])]))


def raw_parts(raw):
    parts = []
    for s, p, amount, phases in raw['parts']:
        out = []
        for n, percent, inst, end in phases:
            monthly = F(percent) / 1200
            out.append((n, monthly if p == 12 else 6 * monthly, inst, end or sum(x[0] for x in phases)))
        parts.append((s, p, amount, out))
    return parts


def yen(x):
    return sm.rhe(x)


def units(x):  # exact count of 1/10000 yen
    u = x * 10000
    assert u.denominator == 1
    return u.numerator


def main():
    out = []
    for w in CASES:
        if w['raw']:
            raw = w['raw']
            parts = raw_parts(raw)
            out.append('raw %s %d' % (w['name'], raw['years']))
            for s, p, amount, phases in raw['parts']:
                out.append('rawpart %d %d %d %s' % (s, p, amount, ' '.join('%d:%s:%d:%d' % ph for ph in phases)))
        else:
            c = w['base']
            parts = plan_parts(c)
            flags = ''.join(k[0] if c[k] else '-' for k in ('tstep', 'astep', 'two_phase', 'standard'))
            out.append('case %s %d %s %s %s %d %s' % (w['name'], c['years'], ','.join(map(str, c['loans'])),
                       ','.join(map(str, c['bonus'])), flags, c['floor'], ','.join(c['rates'])))
        for year, text in w['rates']:
            out.append('rate %d,%s' % (year, text))
        for year, s, amount, method in w['prepays']:
            out.append('prepay %d,%s,%d,%s' % (year, SOURCE_NAMES[s], amount, METHODS[method]))
        base_last, base_sources, _ = simulate(parts, [], [])
        last, per_source, excess = simulate(parts, w['rates'], w['prepays'])
        if w['name'] == 'share-beyond-balance':
            assert excess
        total = [[F(0)] * 5 for _ in range(last)]
        for s in sorted(per_source):
            rows = per_source[s]
            rep, intr = totals({s: rows})
            out.append('source %d %d %d' % (s, units(rep), units(intr)))
            for y, r in enumerate(rows, 1):
                out.append('year %d %d %s' % (s, y, ' '.join(str(units(v)) for v in r)))
                for i in range(5):
                    total[y - 1][i] += r[i]
        for y, r in enumerate(total, 1):
            out.append('year T %d %s' % (y, ' '.join(str(units(v)) for v in r)))
        rep, intr = totals(per_source)
        base_rep, base_intr = totals(base_sources)
        out.append('total %d %d' % (units(rep), units(intr)))
        out.append('base %d %d' % (units(base_rep), units(base_intr)))
        out.append('saved %d' % (yen(base_intr) - yen(intr)))
        out.append('payoff %d' % last)
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data', 'schedule', 'what_if_expected.txt')
    with open(path, 'w') as f:
        f.write('\n'.join(out) + '\n')


if __name__ == '__main__':
    main()
