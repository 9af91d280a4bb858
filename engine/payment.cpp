/*
 * Computes level-payment instalments in long double and turns them into whole-yen amounts and
 * money texts. FactorsOf supplies the growth and annuity factors that LevelPayment and
 * PrincipalPart share. PaidPrincipal sums principal parts, rounding the running total to 1/10000
 * yen after each step; the phase routines subtract that sum from the loan to get the balance they
 * reschedule. Every instalment passes through ToYen4, which throws range_error for NaN, infinity
 * or 9e14 yen and above, and is then reduced by RoundedYen.
 */
#include "engine/payment.h"

#include <cmath>
#include <stdexcept>

#include "engine/money.h"

namespace kanaru {

namespace {

// Below this magnitude of rate the closed forms lose their precision to cancellation.
constexpr long double kSmallRate = 6.1e-5L;
constexpr long double kLargeGrowth = 1e16L;

// Square-and-multiply over the bits of the exponent, which the callers keep at 0 or more. For
// example, 1.01^5 has bits 101, so it is computed as 1.01 × 1.01^4.
long double PowInt(long double base, int exponent) {
  long double result = 1.0L;
  unsigned e = static_cast<unsigned>(exponent);
  while (e != 0) {
    if (e & 1u) result *= base;
    base *= base;
    e >>= 1;
  }
  return result;
}

struct Factors {
  long double growth;   // G(r, n)
  long double annuity;  // F(r, n)
};

Factors FactorsOf(long double rate, int periods) {
  const long double n = periods;
  if (rate == 0.0L) return {1.0L, n};
  if (std::fabs(rate) < kSmallRate) {
    // Computing growth with exp/log, and the annuity factor with its first-order series, avoids
    // the cancellation in (G - 1) / r.
    return {std::exp(n * std::log(1.0L + rate)), n * (1.0L + (n - 1.0L) * rate / 2.0L)};
  }
  const long double growth = PowInt(1.0L + rate, periods);
  return {growth, (growth - 1.0L) / rate};
}

// Money beyond this magnitude cannot be carried with four decimals in 64 bits.
constexpr long double kMoneyLimit = 9e14L;

Yen4 ToYen4(long double yen) {
  if (!(std::fabs(yen) < kMoneyLimit)) throw std::range_error("instalment out of the range of money");
  return Yen4::FromYen(yen);
}

// The principal repaid by the first `count` instalments, the running sum kept at four decimals.
Yen4 PaidPrincipal(long double rate, int count, int periods, long double amount) {
  Yen4 sum;
  // Each sum is rounded to four decimals before the next part is added; a count of 0 gives zero
  // without calling PrincipalPart.
  for (int k = 1; k <= count; ++k) sum = ToYen4(sum.Yen() + PrincipalPart(rate, k, periods, amount));
  return sum;
}

std::int64_t InstalmentYen(long double rate, int periods, long double amount) {
  return ToYen4(LevelPayment(rate, periods, amount)).RoundedYen();
}

Yen4 WholeYen(std::int64_t yen) { return Yen4{yen * 10000}; }

void RequirePeriods(int periods) {
  if (periods < 1) throw std::invalid_argument("payment periods must be at least 1");
}

}  // namespace

long double LevelPayment(long double rate, int periods, long double amount) {
  const Factors f = FactorsOf(rate, periods);
  // G/F equals r·G/(G − 1), which tends to r as G grows, so beyond 1e16 the instalment is taken as
  // amount × r.
  if (f.growth > kLargeGrowth) return amount * rate;
  // For example, 1,200,000 yen over 12 periods at 0.01 gives G ≈ 1.126825 and F ≈ 12.68250, so the
  // instalment is about 106,618.55; at rate 0 it is 100,000.
  return amount * f.growth / f.annuity;
}

long double PrincipalPart(long double rate, int k, int periods, long double amount) {
  if (k < 1 || k > periods) throw std::invalid_argument("PrincipalPart: k outside 1..periods");
  if (rate <= -1.0L) throw std::invalid_argument("PrincipalPart: rate <= -1");
  // The first part is amount / F, and each later part is (1 + r) times the one before.
  return amount * PowInt(1.0L + rate, k - 1) / FactorsOf(rate, periods).annuity;
}

std::int64_t LevelPaymentYen(long double rate, int periods, long double amount) {
  RequirePeriods(periods);
  return InstalmentYen(rate, periods, amount);
}

std::int64_t PaymentYen(int periods, std::int64_t amount, long double rate) {
  RequirePeriods(periods);
  return InstalmentYen(rate, periods, static_cast<long double>(amount));
}

std::int64_t RestPaymentYen(int firstPeriods, int restPeriods, std::int64_t amount, int count, long double rate) {
  return TwoRatePaymentYen(firstPeriods, restPeriods, amount, count, rate, rate);
}

std::int64_t TwoRatePaymentYen(int firstPeriods, int restPeriods, std::int64_t amount, int count,
                               long double firstRate, long double secondRate) {
  // Only restPeriods is checked here; firstPeriods is checked by PrincipalPart, and only when
  // count is at least 1.
  RequirePeriods(restPeriods);
  const Yen4 paid = PaidPrincipal(firstRate, count, firstPeriods, static_cast<long double>(amount));
  // The whole-yen loan and the paid principal are both counts of 1/10000 yen, so the balance keeps
  // four decimals.
  const Yen4 balance{WholeYen(amount).units - paid.units};
  return InstalmentYen(secondRate, restPeriods, balance.Yen());
}

std::int64_t ThirdPhasePaymentYen(int firstPeriods, int secondPeriods, int thirdPeriods, std::int64_t amount,
                                  int count, long double firstRate, long double secondRate) {
  RequirePeriods(thirdPeriods);
  const std::int64_t firstBalance =
      amount - PaidPrincipal(firstRate, count, firstPeriods, static_cast<long double>(amount)).RoundedYen();
  const Yen4 paid = PaidPrincipal(firstRate, count, secondPeriods, static_cast<long double>(firstBalance));
  const Yen4 secondBalance{WholeYen(firstBalance).units - paid.units};
  return InstalmentYen(secondRate, thirdPeriods, secondBalance.Yen());
}

std::string FormatPayment(int periods, std::int64_t amount, long double rate) {
  return FormatMoney(PaymentYen(periods, amount, rate));
}

std::string FormatRestPayment(int firstPeriods, int restPeriods, std::int64_t amount, int count, long double rate) {
  return FormatMoney(RestPaymentYen(firstPeriods, restPeriods, amount, count, rate));
}

std::string FormatTwoRatePayment(int firstPeriods, int restPeriods, std::int64_t amount, int count,
                                 long double firstRate, long double secondRate) {
  return FormatMoney(TwoRatePaymentYen(firstPeriods, restPeriods, amount, count, firstRate, secondRate));
}

std::string FormatThirdPhasePayment(int firstPeriods, int secondPeriods, int thirdPeriods, std::int64_t amount,
                                    int count, long double firstRate, long double secondRate) {
  return FormatMoney(
      ThirdPhasePaymentYen(firstPeriods, secondPeriods, thirdPeriods, amount, count, firstRate, secondRate));
}

}  // namespace kanaru
