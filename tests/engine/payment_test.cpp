// Instalments of the level-payment schedules and the texts of the payment cells.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/payment.h"

namespace kanaru {
namespace {

constexpr long double kTwoPercent = 2.0L / 1200.0L;
constexpr long double kThreeAndHalfPercent = 3.5L / 1200.0L;
constexpr std::int64_t kTenMillion = 10000000;  // 1000万円

TEST(FormatPayment, MonthlyAndBonusInstalments) {
  struct Case {
    int periods;
    std::int64_t amount;
    long double rate;
    const char* expected;
  } cases[] = {
      {420, kTenMillion, kTwoPercent, "33,126"},          // 35 years at 2.0%
      {600, kTenMillion, kTwoPercent, "26,379"},          // step repayment's 50-year schedule
      {70, 5000000, 6.0L * kTwoPercent, "99,664"},        // 500万円 in half-years at 1.0%
      {420, kTenMillion, 0.0L, "23,810"},                 // no interest: 10,000,000 / 420
      {420, 0, kTwoPercent, "0"},
      {420, 0, 0.0L, "0"},
      {2, 3, 0.0L, "2"},  // 1.5, ties to even
      {2, 5, 0.0L, "2"},  // 2.5
      {2, 7, 0.0L, "4"},  // 3.5
      {2, 21, 0.0L, "10"},
      {1, 2147483647LL * 10000, 0.0L, "21,474,836,470,000"},
      {2, -5, 0.0L, "-2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatPayment(c.periods, c.amount, c.rate), c.expected) << c.periods << " " << c.amount;
  }
}

// Below the bound the factors come from exp/ln and the first-order annuity factor; at the bound and
// above, from the exact power. 1000万円 over 420 months.
TEST(FormatPayment, RatesAroundTheSmallRateBound) {
  struct Case {
    long double rate;
    const char* expected;
  } cases[] = {
      {6.1e-5L, "24,117"},    // exact: 24116.552...
      {6.099e-5L, "24,119"},  // first-order: 24119.103...
      {6.0e-5L, "24,114"},    // first-order: 24114.016...
      {-6.0e-5L, "23,513"},   // first-order: 23512.555...
      {-6.1e-5L, "23,505"},   // exact: 23505.099...
      {1.0e-5L, "23,860"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatPayment(420, kTenMillion, c.rate), c.expected) << double(c.rate);
}

TEST(LevelPayment, VeryLargeGrowthPaysTheInterestOnly) {
  // (1.5)^100000 overflows; the instalment is then the period's interest.
  EXPECT_EQ(LevelPayment(0.5L, 100000, 1000.0L), 500.0L);
  EXPECT_EQ(LevelPayment(1.0L, 60, 1000.0L), 1000.0L);  // 2^60 > 1e16
  EXPECT_EQ(LevelPayment(0.0L, 4, 1000.0L), 250.0L);
}

TEST(PrincipalPart, InvalidArgumentsThrow) {
  struct Case {
    long double rate;
    int k, periods;
  } cases[] = {{0.01L, 0, 10}, {0.01L, 11, 10}, {0.01L, -1, 10}, {-1.0L, 1, 10}, {-2.5L, 5, 10}, {0.0L, 1, 0}};
  for (const Case& c : cases) {
    EXPECT_THROW(PrincipalPart(c.rate, c.k, c.periods, 1000.0L), std::invalid_argument) << c.k << " " << c.periods;
  }
}

TEST(PrincipalPart, FirstAndLastPartsOfASchedule) {
  // Zero rate: every instalment repays amount / n.
  EXPECT_EQ(PrincipalPart(0.0L, 1, 4, 1000.0L), 250.0L);
  EXPECT_EQ(PrincipalPart(0.0L, 4, 4, 1000.0L), 250.0L);
  EXPECT_EQ(PrincipalPart(0.5L, 1, 2, 2500.0L), 1000.0L);  // F = 2.5
  EXPECT_EQ(PrincipalPart(0.5L, 2, 2, 2500.0L), 1500.0L);
  EXPECT_EQ(PrincipalPart(-0.5L, 2, 2, 1500.0L), 500.0L);  // F = 1.5
}

TEST(FormatRestPayment, SecondPhaseOfStepRepayment) {
  EXPECT_EQ(FormatRestPayment(600, 360, kTenMillion, 60, kTwoPercent), "34,699");
  // No instalment paid: the whole amount is spread over the rest periods.
  EXPECT_EQ(FormatRestPayment(600, 360, kTenMillion, 0, kTwoPercent), FormatPayment(360, kTenMillion, kTwoPercent));
  // Every instalment paid: nothing is left.
  EXPECT_EQ(FormatRestPayment(420, 60, kTenMillion, 420, kTwoPercent), "0");
  // Zero rate: 1000 of 4000 repaid by 2 of 8 instalments, 3000 over 3 periods.
  EXPECT_EQ(FormatRestPayment(8, 3, 4000, 2, 0.0L), "1,000");
}

TEST(FormatTwoRatePayment, RateChangeAfterTenYears) {
  struct Case {
    int first, rest;
    std::int64_t amount;
    int count;
    long double r1, r2;
    const char* expected;
  } cases[] = {
      {420, 300, kTenMillion, 120, kTwoPercent, kThreeAndHalfPercent, "39,126"},
      {420, 300, kTenMillion, 120, kTwoPercent, kTwoPercent, "33,126"},  // unchanged rate, unchanged instalment
      {240, 120, 0, 120, kTwoPercent, kThreeAndHalfPercent, "0"},
      {40, 20, 4000, 20, 0.0L, 0.0L, "100"},  // 2000 left over 20
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatTwoRatePayment(c.first, c.rest, c.amount, c.count, c.r1, c.r2), c.expected) << c.expected;
  }
}

TEST(FormatThirdPhasePayment, YearElevenOnOfStepRepayment) {
  EXPECT_EQ(FormatThirdPhasePayment(600, 360, 300, kTenMillion, 60, kTwoPercent, kThreeAndHalfPercent), "40,983");
  EXPECT_EQ(FormatThirdPhasePayment(600, 360, 300, 0, 60, kTwoPercent, kThreeAndHalfPercent), "0");
  // Zero rates: 600 of 6000 after 6 of 60, then 540 of 5400 after 6 of 60, 4860 over 30.
  EXPECT_EQ(FormatThirdPhasePayment(60, 60, 30, 6000, 6, 0.0L, 0.0L), "162");
}

TEST(FormatPayment, IncomputableInstalmentsThrow) {
  EXPECT_THROW(FormatPayment(420, kTenMillion, 1e30L), std::range_error);   // beyond the range of money
  EXPECT_THROW(FormatPayment(420, kTenMillion, -1e30L), std::range_error);
  EXPECT_THROW(FormatRestPayment(600, 360, kTenMillion, 60, -1.0L), std::invalid_argument);
  EXPECT_THROW(FormatThirdPhasePayment(600, 360, 300, kTenMillion, 60, -2.0L, 0.01L), std::invalid_argument);
  EXPECT_EQ(FormatPayment(420, kTenMillion, -1.0L), "0");  // G = 0, F = 1
}

TEST(FormatPayment, PeriodsBelowOneThrow) {
  EXPECT_THROW(FormatPayment(0, 1000, kTwoPercent), std::invalid_argument);
  EXPECT_THROW(FormatTwoRatePayment(120, 0, 1000, 120, kTwoPercent, kTwoPercent), std::invalid_argument);
  EXPECT_THROW(FormatThirdPhasePayment(600, 60, 0, 1000, 60, kTwoPercent, kTwoPercent), std::invalid_argument);
}

}  // namespace
}  // namespace kanaru
