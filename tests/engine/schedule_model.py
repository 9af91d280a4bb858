#!/usr/bin/env python3
"""Independent model of the year-by-year repayment schedule, in exact rational arithmetic.

Written from the rules of the repayment calculation and of the schedule, not from the program:
rates are percent per year / 1200 (bonus: x 6), instalments are level payments (A r G / (G - 1),
A / n at a zero rate), money is carried at four decimals of a yen with ties to even after every
step and rounded to the yen with ties to even when shown. Writes the expected schedules of the
named cases to tests/data/schedule/expected.txt (run it again after changing a case).
"""
from fractions import Fraction as F
import os

def rhe(x):  # nearest integer, ties to even
    return round(x)  # Fraction.__round__ rounds half to even

def fix4(x):
    return F(rhe(x * 10000), 10000)

def level_payment(r, n, a):
    if r == 0:
        return a / n
    g = (1 + r) ** n
    assert g <= 10 ** 16
    return a * r * g / (g - 1)

def annuity_factor(r, n):
    return F(n) if r == 0 else ((1 + r) ** n - 1) / r

def paid(r, m, n, a):  # principal of the first m instalments of the n-period schedule
    s = F(0)
    fac = annuity_factor(r, n)
    for k in range(1, m + 1):
        s = fix4(s + a * (1 + r) ** (k - 1) / fac)
    return s

def shown(x):  # instalment as the table shows it, whole yen
    return rhe(fix4(x))

def pay(n, a, r):
    return shown(level_payment(r, n, a))

def two_rate(f, s, a, m, r1, r2):
    return shown(level_payment(r2, s, a - paid(r1, m, f, a)))

def third(f, s, t, a, m, r1, r2):
    b1 = a - rhe(paid(r1, m, f, a))
    b2 = b1 - paid(r1, m, s, b1)
    return shown(level_payment(r2, t, b2))

# Phases of one part: list of (payments, rate per period, instalment).
def part_phases(kind, p, y, y5, a, r1, r2, step, two_phase):
    k = 6 if p == 2 else 1
    r1, r2 = k * r1, k * r2
    if kind == 'bank' or (kind == 'pension' and not step and not two_phase):
        n = (y if kind == 'bank' else y5) * p
        return [(n, r1, pay(n, a, r1))]
    if step:
        rest = (y - 5) * p
        first = [(5 * p, r1, pay(50 * p, a, r1))]
        middle = two_rate(50 * p, rest, a, 5 * p, r1, r1)
        if kind == 'pension' and not two_phase:
            return first + [(rest, r1, middle)]
        return first + [(5 * p, r1, middle), ((y - 10) * p, r2, third(50 * p, rest, (y - 10) * p, a, 5 * p, r1, r2))]
    years = y if kind == 'corporation' else y5
    early = pay(years * p, a, r1)
    if y == 10:
        return [(years * p, r1, early)]
    return [(10 * p, r1, early), ((y - 10) * p, r2, two_rate(years * p, (y - 10) * p, a, 10 * p, r1, r2))]

def part_years(phases, p, amount, last_year):
    """Per year [payments, principal, interest, balance] in exact four-decimal yen."""
    rows = [[F(0)] * 4 for _ in range(last_year)]
    bal = F(amount)
    total = sum(n for n, _, _ in phases)
    k = 0
    for n, r, inst in phases:
        for _ in range(n):
            k += 1
            interest = fix4(bal * r)
            payment = bal + interest if k == total else F(inst)
            principal = payment - interest
            bal -= principal
            row = rows[(k - 1) // p]
            row[0] += payment; row[1] += principal; row[2] += interest
            row[3] = bal
    assert bal == 0
    b = F(amount)
    for row in rows:
        b -= row[1]
        row[3] = b
    return rows

RATE_BOXES = ['TreasuryRate', 'TreasuryRate2', 'NSTreasuryRate', 'NSTreasuryRate2', 'Treasury280Rate',
              'Treasury280Rate2', 'SpecialTreasuryRate', 'SpecialTreasuryRate2', 'AnnuityRate', 'AnnuityRate2',
              'SpecialAnnuityRate', 'SpecialAnnuityRate2', 'Annuity25Rate', 'Annuity30Rate',
              'SpecialAnnuity25Rate', 'SpecialAnnuity30Rate', 'AnnuityRateA', 'AnnuityRateA2',
              'SpecialAnnuityRateA', 'SpecialAnnuityRateA2', 'Annuity25RateA', 'Annuity30RateA',
              'SpecialAnnuity25RateA', 'SpecialAnnuity30RateA', 'BankLoanRate']

def source_kinds(c):
    """Per source: (kind, rate 1, rate 2, step) as the repayment calculation chooses them."""
    rate = {name: F(text) / 1200 for name, text in zip(RATE_BOXES, c['rates'])}
    y = c['years']; y5 = y // 5 * 5
    large = c['floor'] == 6
    if large:
        t1, t2 = rate['Treasury280Rate'], rate['Treasury280Rate2']
    elif not c['standard']:
        t1, t2 = rate['NSTreasuryRate'], rate['NSTreasuryRate2']
    else:
        t1, t2 = rate['TreasuryRate'], rate['TreasuryRate2']
    sfx = 'A' if large else ''
    def pension(prefix):
        if c['two_phase']:
            return rate[prefix + 'Rate' + sfx], rate[prefix + 'Rate' + sfx + '2']
        fixed = rate[prefix + ('30' if y >= 30 else '25') + 'Rate' + sfx]
        return fixed, rate[prefix + 'Rate' + sfx + '2']
    sources = [('corporation', t1, t2, c['tstep']),
               ('corporation', rate['SpecialTreasuryRate'], rate['SpecialTreasuryRate2'], c['tstep']),
               ('pension',) + pension('Annuity') + (c['astep'],),
               ('pension',) + pension('SpecialAnnuity') + (c['astep'],),
               ('bank', rate['BankLoanRate'], rate['BankLoanRate'], False)]
    return sources

def schedule(c):
    y = c['years']; y5 = y // 5 * 5
    sources = source_kinds(c)
    parts = []  # (source, p, amount, phases)
    for s, (kind, r1, r2, step) in enumerate(sources):
        for p, amount in ((12, (c['loans'][s] - c['bonus'][s]) * 10000), (2, c['bonus'][s] * 10000)):
            if amount != 0:
                parts.append((s, p, amount, part_phases(kind, p, y, y5, amount, r1, r2, step, c['two_phase'])))
    last = max((sum(n for n, _, _ in ph) + p - 1) // p for _, p, _, ph in parts)
    per_source = {}
    for s, p, amount, ph in parts:
        rows = part_years(ph, p, amount, last)
        acc = per_source.setdefault(s, [[F(0)] * 4 for _ in range(last)])
        for a_row, row in zip(acc, rows):
            for i in range(4):
                a_row[i] += row[i]
    return last, per_source, parts

CASES = []
RATES = ["2.0", "3.5", "2.5", "4.0", "2.8", "4.2", "2.6", "3.8", "1.8", "3.0", "2.1", "3.3", "2.2", "2.4", "2.3",
         "2.5", "1.9", "3.1", "2.2", "3.4", "2.3", "2.5", "2.4", "2.6", "1.5"]
ODD = ["1.35", "2.85", "2.15", "3.65", "2.55", "3.95", "1.75", "3.25", "1.95", "2.75", "2.05", "3.15", "2.65",
       "2.95", "2.45", "2.35", "1.85", "3.05", "2.25", "3.45", "2.35", "2.55", "2.45", "2.65", "2.475"]
ZERO = ["0"] * 25

def case(name, rates, years, loans, bonus, tstep=False, astep=False, two_phase=False, floor=-1, standard=True):
    CASES.append(dict(name=name, rates=rates, years=years, loans=loans, bonus=bonus, tstep=tstep, astep=astep,
                      two_phase=two_phase, floor=floor, standard=standard))

case('normal-35-one-source', RATES, 35, [1000, 0, 0, 0, 0], [0, 0, 0, 0, 0])
case('normal-35-all-sources-bonus', RATES, 35, [1500, 500, 800, 300, 1200], [500, 100, 300, 100, 400])
case('treasury-step', RATES, 35, [1000, 600, 0, 0, 0], [200, 0, 0, 0, 0], tstep=True)
case('annuity-step-fixed', RATES, 30, [0, 0, 1200, 400, 500], [300, 100, 0, 0, 0], astep=True)
case('annuity-step-two-phase', ODD, 32, [700, 0, 1200, 400, 0], [0, 0, 300, 100, 0], astep=True, two_phase=True)
case('both-steps-two-phase', ODD, 35, [1000, 300, 900, 200, 600], [200, 0, 300, 50, 100], tstep=True, astep=True,
     two_phase=True)
case('two-phase-pension', ODD, 28, [0, 0, 1500, 700, 300], [0, 0, 500, 200, 0], two_phase=True)
case('ten-years', RATES, 10, [800, 200, 600, 100, 300], [200, 50, 100, 0, 100])
case('27-years-fixed-pension', ODD, 27, [900, 0, 1100, 300, 400], [100, 0, 200, 0, 100])
case('zero-rate', ZERO, 35, [1000, 200, 700, 300, 800], [300, 0, 200, 100, 0], tstep=True)
case('large-floor-non-standard', ODD, 33, [1300, 400, 900, 200, 500], [300, 0, 200, 0, 100], floor=6,
     standard=False)
case('non-standard-odd-rates', ODD, 19, [2350, 0, 0, 0, 1770], [450, 0, 0, 0, 330], standard=False)

def yen(x):
    return rhe(x)

def main():
    out = []
    for c in CASES:
        last, per_source, parts = schedule(c)
        flags = ''.join(k[0] if c[k] else '-' for k in ('tstep', 'astep', 'two_phase', 'standard'))
        out.append('case %s %d %s %s %s %d %s' % (c['name'], c['years'], ','.join(map(str, c['loans'])),
                   ','.join(map(str, c['bonus'])), flags, c['floor'], ','.join(c['rates'])))
        for s, p, amount, ph in parts:
            out.append('part %d %d %s' % (s, p, ' '.join('%d:%d' % (n, i) for n, _, i in ph)))
        total = [[F(0)] * 4 for _ in range(last)]
        grand = [F(0), F(0)]
        for s in sorted(per_source):
            rows = per_source[s]
            out.append('source %d %d %d' % (s, yen(sum(r[0] for r in rows)), yen(sum(r[2] for r in rows))))
            for y, r in enumerate(rows, 1):
                out.append('year %d %d %d %d %d %d' % (s, y, yen(r[0]), yen(r[1]), yen(r[2]), yen(r[3])))
                for i in range(4):
                    total[y - 1][i] += r[i]
            grand[0] += sum(r[0] for r in rows); grand[1] += sum(r[2] for r in rows)
        for y, r in enumerate(total, 1):
            out.append('year T %d %d %d %d %d' % (y, yen(r[0]), yen(r[1]), yen(r[2]), yen(r[3])))
        out.append('total %d %d' % (yen(grand[0]), yen(grand[1])))
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data', 'schedule', 'expected.txt')
    with open(path, 'w') as f:
        f.write('\n'.join(out) + '\n')

if __name__ == '__main__':
    main()
