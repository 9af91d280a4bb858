// Level-payment (annuity) instalments and the texts of the payment cells. All arithmetic is in
// extended precision; payments fall due at the end of each period. Rates are per period (monthly,
// or half-yearly for bonus instalments: monthly rate x 6), amounts in yen.
//
// Money in between steps is carried as Yen4 (four decimals of a yen, ties to even after every
// step); a cell shows the instalment rounded to 1/10000 yen and then to the yen, both ties to even,
// with "," between groups of three digits.
#pragma once

#include <cstdint>
#include <string>

namespace kanaru {

// The instalment of an n-period loan of `amount` at `rate`: amount x G / F with G = (1 + r)^n and
// F = (G - 1) / r; r = 0 gives amount / n; for 0 < |r| < 6.1e-5 G = exp(n ln(1 + r)) and
// F = n (1 + (n - 1) r / 2). When G exceeds 1e16 the instalment is amount x r. periods >= 1.
long double LevelPayment(long double rate, int periods, long double amount);

// The principal repaid by the k-th instalment (1 <= k <= periods) of that schedule:
// amount x (1 + r)^(k - 1) / F. k outside 1..periods or rate <= -1 throws std::invalid_argument.
long double PrincipalPart(long double rate, int k, int periods, long double amount);

// The Format routines throw std::invalid_argument for periods below 1 (and, through PrincipalPart,
// for a rate <= -1 where instalments have been paid) and std::range_error when an instalment or a
// paid principal is not finite or reaches 9e14 yen in magnitude.

// Each Format routine below has a twin returning the instalment it shows, in whole yen
// (PaymentYen, RestPaymentYen, TwoRatePaymentYen, ThirdPhasePaymentYen); the text is that amount as
// money text.

// LevelPayment(rate, periods, amount) as a payment cell shows it: to four decimals of a yen, then
// to the yen, both ties to even. `amount` is yen, possibly with four decimals (a balance). Throws as
// the Format routines do.
std::int64_t LevelPaymentYen(long double rate, int periods, long double amount);

// Text of LevelPayment(rate, periods, amount).
std::string FormatPayment(int periods, std::int64_t amount, long double rate);
std::int64_t PaymentYen(int periods, std::int64_t amount, long double rate);

// Second phase at the same rate: `count` instalments of the firstPeriods schedule have been paid;
// the balance (four decimals) is spread over restPeriods.
std::string FormatRestPayment(int firstPeriods, int restPeriods, std::int64_t amount, int count, long double rate);
std::int64_t RestPaymentYen(int firstPeriods, int restPeriods, std::int64_t amount, int count, long double rate);

// As FormatRestPayment, with the balance spread at secondRate.
std::string FormatTwoRatePayment(int firstPeriods, int restPeriods, std::int64_t amount, int count,
                                 long double firstRate, long double secondRate);
std::int64_t TwoRatePaymentYen(int firstPeriods, int restPeriods, std::int64_t amount, int count,
                               long double firstRate, long double secondRate);

// Third phase of a step repayment: after `count` instalments of the firstPeriods schedule the
// balance, rounded to the whole yen, is rescheduled over secondPeriods at firstRate; after `count`
// instalments of that the balance (four decimals) is spread over thirdPeriods at secondRate.
std::string FormatThirdPhasePayment(int firstPeriods, int secondPeriods, int thirdPeriods, std::int64_t amount,
                                    int count, long double firstRate, long double secondRate);
std::int64_t ThirdPhasePaymentYen(int firstPeriods, int secondPeriods, int thirdPeriods, std::int64_t amount,
                                  int count, long double firstRate, long double secondRate);

}  // namespace kanaru
