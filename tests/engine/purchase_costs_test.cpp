/*
 * Exercises the purchase-cost side of the engine: the stamp-duty bands, CalcPurchaseCosts filling
 * eight cost boxes of the main form, the reading of cost options into a CaseState, the
 * fire-coverage preset and the other-price switch. CalcPurchaseCosts reads loan amounts, the
 * loan-period index, switches and option settings. Each CalcPurchaseCosts test builds a Fixture,
 * changes a few boxes and calls Run. Run calculates against small tables that can be checked by
 * hand and reads the boxes back in kCostBoxes order. The fixture first fills every cost box with
 * 999, so any box the calculation does not write shows up in the expected arrays.
 */
#include "engine/purchase_costs.h"

#include <gtest/gtest.h>

#include "engine/errors.h"
#include "engine/input_reactions.h"
#include "tests/support/memory_form.h"

namespace kanaru {
namespace {

// Round values so every expected cost can be traced by hand. The tables keyed by amount have four
// band entries and those keyed by period have seven; the loan-period index reaches entries 1 to 6
// in the tests below.
ParameterTables CostTables() {
  ParameterTables t;
  t.TreasuryLoanFee = 31500;
  t.BankLoanFee = 32400;
  t.TreasuryLifeInsuranceRate = 2810;
  // Bands checked in BandsOfTheLoanGroup: 100-500, 501-1000, 1001-5000 and 5001-10000 万円. Below
  // 100, above 10000 or negative, the duty is 0.
  t.StampDutyTable = {2000, 10000, 20000, 60000};
  t.AnnuityLoanFeeTable = {5000, 10000, 20000, 30000};
  // Each mortgage group pays its band entry plus 10 per 万円 of its amount, e.g. a 3000 bank loan
  // gives 28930 + 30000 = 58930. In these cases the corporation loans add no mortgage fee.
  t.MortgageFeeTable = {19120, 21840, 28930, 36010};
  t.TreasuryGuaranteeBase = {0, 1000, 2000, 3000, 4000, 5000, 6000};
  // Entry k adds TreasuryGuaranteeBase[k] plus this rate times the guaranteed amount in yen (万円 x
  // 10000). 1/256 is exact in binary floating point, so 3000万円 gives exactly 117187.5 before the
  // cut to hundreds.
  t.TreasuryGuaranteeRate = {0, 0.00400125L, 1.0L / 256, 0, 0, 0, 0};
  // Pension guarantee per 100万円 when paid separately: at period index 9 a 1000万円 pension loan
  // gives 11982 x 1000 / 100 = 119820.
  t.AnnuityGuaranteeTable = {4580, 8544, 11982, 14834, 17254, 19137, 20614};
  // Zero below entry 3, so a step pension loan at period index 9 adds no guarantee of its own.
  t.AnnuityStepGuaranteeTable = {0, 0, 0, 16300, 19000, 21000, 22700};
  // Bank guarantee per 100万円: a 3000万円 loan at period index 15 takes entry 4, 5000 x 30 = 150000.
  t.BankGuaranteeTable = {1000, 2000, 3000, 4000, 5000, 6000, 7000};
  return t;
}

// Order of the eight result boxes, shared by Costs and by every expected array below.
constexpr std::array<std::string_view, 8> kCostBoxes = {
    "edOpStampDuty",     "edOpLoanCharge",    "edOpMortgageRegist", "edOpSecurityMoney",
    "edOpLifeInsurance", "edOpFireInsurance", "edOpRegistration",   "edOpBasisRepairPrice"};
using Costs = std::array<std::string, 8>;

// One case per test: a CaseState, the cost tables and two in-memory forms, main and options.
struct Fixture {
  CaseState state;
  ParameterTables tables = CostTables();
  MemoryForm main, options;

  // Loan boxes: basic, special, general pension, special pension, bank (万円).
  void Loans(std::array<const char*, 5> amounts) {
    for (int i = 0; i < 5; ++i) main.SetText(kLoanBoxes[i], amounts[i]);
  }
  // Zeroes the loan, fire-coverage and registration inputs the calculation reads, and seeds each
  // cost box with 999 so a box the calculation does not write keeps a visible value.
  Fixture() {
    Loans({"0", "0", "0", "0", "0"});
    main.SetText("edFireInsurance", "0");
    options.SetText("edOwnRegistration", "0");
    options.SetText("edDispRegistration", "0");
    for (auto box : kCostBoxes) main.SetText(box, "999");
  }
  // Runs the calculation, which may throw ConversionError, and returns the eight cost boxes in
  // kCostBoxes order.
  Costs Run() {
    CalcPurchaseCosts(state, tables, main, options);
    Costs out;
    for (std::size_t i = 0; i < kCostBoxes.size(); ++i) out[i] = main.Text(kCostBoxes[i]);
    return out;
  }
};

TEST(StampDuty, BandsOfTheLoanGroup) {
  const ParameterTables tables = CostTables();
  const std::pair<std::int64_t, std::int32_t> cases[] = {
      {0, 0},         {99, 0},        {100, 2000},   {500, 2000},   {501, 10000},  {1000, 10000},
      {1001, 20000},  {5000, 20000},  {5001, 60000}, {10000, 60000}, {10001, 0},   {-500, 0}};
  for (auto [amount, duty] : cases) EXPECT_EQ(StampDuty(tables, amount), duty) << amount;
}

// Trace: stamp 20000 for the 1001-5000 band, bank fee 32400, mortgage 28930 + 30000, guarantee
// 5000 x 30, no life premium with no corporation loan, fire 100 x 0.5 x 1 x 1000 = 50000,
// registration 30000 + 15000, and the repair price copied through.
TEST(CalcPurchaseCosts, BankLoanOnly) {
  Fixture f;
  f.Loans({"0", "0", "0", "0", "3000"});
  f.main.SetIndex("coLoanPeriod", 15);  // 25 years
  f.main.SetChecked("cbTreasuryLifeInsurance", true);
  f.main.SetText("edFireInsurance", "100");
  f.options.SetText("edFireInsuranceRate", "50");
  f.options.SetText("edFireLongTermCoefficient", "1");
  f.options.SetText("edOwnRegistration", "30000");
  f.options.SetText("edDispRegistration", "15000");
  f.main.SetText("edBasisRepairPrice", "250000");
  EXPECT_EQ(f.Run(), (Costs{"20000", "32400", "58930", "150000", "0", "50000", "45000", "250000"}));
}

// Life premium is TreasuryLifeInsuranceRate per 100万円 insured: 2810 x 3000 / 100 = 84300 with the
// pension loans together, 2810 x 2000 / 100 = 56200 for the corporation loans alone. Together, the
// pension loan fee is dropped, leaving 31500.
TEST(CalcPurchaseCosts, PensionLoanTogetherWithTheCorporation) {
  struct Case {
    const char* name;
    bool together, step;
    std::array<const char*, 5> loans;
    Costs expected;
  } cases[] = {
      // 19 years: the 15-year entries. Corporation fee 2000 + 3000 x 10000 / 256 = 119187.5 -> 119100.
      {"together: one fee and one guarantee on T + A",
       true, false, {"1500", "500", "600", "400", "0"},
       {"30000", "31500", "31840", "119100", "84300", "0", "0", ""}},
      // 2000 + 78125 -> 80100, and 11982 x 1000 / 100 for the pension loan.
      {"separate", false, false, {"1500", "500", "600", "400", "0"},
       {"30000", "51500", "31840", "199920", "56200", "0", "0", ""}},
      {"separate, step table has no entry under 20 years", false, true, {"1500", "500", "600", "400", "0"},
       {"30000", "51500", "31840", "80100", "56200", "0", "0", ""}},
      {"together without a corporation loan: no guarantee, premium on A", true, false, {"0", "0", "1000", "0", "0"},
       {"10000", "0", "31840", "0", "28100", "0", "0", ""}},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.Loans(c.loans);
    // Index 9 takes the second period entries: guarantee base 2000 with rate 1/256, and pension
    // guarantee 11982.
    f.main.SetIndex("coLoanPeriod", 9);
    f.main.SetChecked("cbTreasuryTogether", c.together);
    f.main.SetChecked("cbAnnuityStep", c.step);
    f.main.SetChecked("cbTreasuryLifeInsurance", true);
    EXPECT_EQ(f.Run(), c.expected) << c.name;
  }
}

// Index 0 still uses entry 1 of the corporation guarantee. The sum 41012.5 is cut to 41000, not
// rounded.
TEST(CalcPurchaseCosts, CorporationGuaranteeRoundedDownToHundreds) {
  Fixture f;
  f.Loans({"1000", "0", "0", "0", "0"});
  f.main.SetIndex("coLoanPeriod", 0);  // 1000 + 40012.5
  EXPECT_EQ(f.Run()[3], "41000");
}

// Pension and bank amounts are equal, so the fees add AnnuityLoanFeeTable's band entry to 32400,
// and the mortgage doubles one group's fee: 101 gives 2 x (19120 + 1010) = 40260. The fee band
// stays at 30000 above 5000.
TEST(CalcPurchaseCosts, LoanFeeAndMortgageBands) {
  struct Case {
    const char* amount;
    const char* fees;      // pension fee + bank fee
    const char* mortgage;  // for both groups
  } cases[] = {
      {"100", "37400", "40240"},    {"101", "42400", "40260"},    {"500", "42400", "48240"},
      {"501", "52400", "53700"},    {"1000", "52400", "63680"},   {"1001", "62400", "77880"},
      {"5000", "62400", "157860"},  {"5001", "62400", "172040"},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.Loans({"0", "0", c.amount, "0", c.amount});
    const Costs costs = f.Run();
    EXPECT_EQ(costs[1], c.fees) << c.amount;
    EXPECT_EQ(costs[2], c.mortgage) << c.amount;
  }
}

// Period-index bands seen here: -1 to 4 take entry 1, 5 to 9 entry 2, 10 entry 3, 24 entry 5 and
// 25 entry 6 of BankGuaranteeTable, for one 100万円 unit.
TEST(CalcPurchaseCosts, PeriodBandOfTheGuaranteeTables) {
  const std::pair<int, const char*> cases[] = {{-1, "2000"}, {0, "2000"}, {4, "2000"}, {5, "3000"},
                                               {9, "3000"},  {10, "4000"}, {24, "6000"}, {25, "7000"}};
  for (auto [index, fee] : cases) {
    Fixture f;
    f.Loans({"0", "0", "0", "0", "100"});
    f.main.SetIndex("coLoanPeriod", index);
    EXPECT_EQ(f.Run()[3], fee) << index;
  }
}

// Fire premium is coverage x rate x coefficient x 1000, with the rate text read as percent.
// Earthquake coverage is half the fire coverage, at most 5000, priced the same way and added:
// 12000 gives 6000000 + 5000 x 0.0025 x 2 x 1000 = 8500000.
TEST(CalcPurchaseCosts, FireAndEarthquakeInsurance) {
  struct Case {
    const char* name;
    const char* coverage;
    bool earthquake;
    const char *fireRate, *fireCoefficient, *quakeRate, *quakeCoefficient;
    const char* expected;
  } cases[] = {
      {"earthquake coverage capped at 5000", "12000", true, "50", "1", "25", "2", "8500000"},
      {"earthquake coverage is half the fire coverage", "9000", true, "50", "1", "25", "2", "6750000"},
      {"no earthquake insurance", "12000", false, "50", "1", "25", "2", "6000000"},
      // 1000 x 0.0013 x 8.2 x 1000 comes to just under 10660 in extended precision.
      {"integer part of the extended product", "1000", false, "0.13", "8.2", "", "", "10659"},
      {"empty settings count as 0", "1000", true, "", "", "", "", "0"},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.main.SetText("edFireInsurance", c.coverage);
    f.main.SetChecked("cbEarthquake", c.earthquake);
    f.options.SetText("edFireInsuranceRate", c.fireRate);
    f.options.SetText("edFireLongTermCoefficient", c.fireCoefficient);
    f.options.SetText("edEarthquakeInsuranceRate", c.quakeRate);
    f.options.SetText("edEarthquakeLongTermCoefficient", c.quakeCoefficient);
    EXPECT_EQ(f.Run()[5], c.expected) << c.name;
  }
}

// Each case stops at a conversion error. Boxes before the failing input keep their results, and
// every box from it onward reads 0 rather than the fixture's 999.
TEST(CalcPurchaseCosts, AConversionFailureLeavesTheLaterItemsAtZero) {
  Fixture f;
  f.Loans({"0", "0", "0", "0", "3000"});
  f.main.SetText("edFireInsurance", "");
  f.main.SetText("edBasisRepairPrice", "250000");
  EXPECT_THROW(f.Run(), ConversionError);
  Costs costs;
  for (std::size_t i = 0; i < kCostBoxes.size(); ++i) costs[i] = f.main.Text(kCostBoxes[i]);
  // The guarantee 60000 comes from the unset period index -1, which takes entry 1: 2000 x 30.
  EXPECT_EQ(costs, (Costs{"20000", "32400", "58930", "60000", "0", "0", "0", "0"}));

  // An empty loan box fails before any cost is written, so all eight boxes read 0.
  Fixture g;
  g.main.SetText("edAnnuity", "");
  EXPECT_THROW(g.Run(), ConversionError);
  for (auto box : kCostBoxes) EXPECT_EQ(g.main.Text(box), "0") << box;

  Fixture h;
  // A thousands separator is not accepted in the registration setting.
  h.options.SetText("edDispRegistration", "15,000");
  EXPECT_THROW(h.Run(), ConversionError);
  EXPECT_EQ(h.main.Text("edOpRegistration"), "0");
}

// Inputs at the 32-bit maximum. The expected values are exact results far beyond 32 bits. Stamp
// duty is 0 because the amount is past the top band.
TEST(CalcPurchaseCosts, LargeAmountsDoNotOverflow) {
  Fixture f;
  f.Loans({"2147483647", "2147483647", "2147483647", "2147483647", "2147483647"});
  f.tables.TreasuryLifeInsuranceRate = 2147483647;
  // Rate zeroed so the corporation guarantee stays at its base 1000.
  f.tables.TreasuryGuaranteeRate[1] = 0;
  f.tables.BankGuaranteeTable[1] = 2147483647;
  f.main.SetIndex("coLoanPeriod", 0);
  f.main.SetChecked("cbTreasuryTogether", true);
  f.main.SetChecked("cbTreasuryLifeInsurance", true);
  const Costs costs = f.Run();
  EXPECT_EQ(costs[0], "0");
  EXPECT_EQ(costs[1], "63900");
  EXPECT_EQ(costs[2], "64424581430");           // (4294967294 + 2147483647) x 10 + 2 x 36010
  EXPECT_EQ(costs[3], "46116860141325206");     // 1000 + 2147483647 x 2147483647 / 100
  EXPECT_EQ(costs[4], "184467440565296824");    // 2147483647 x 8589934588 / 100: the product exceeds 64 bits
}

// Rates and coefficients are read as decimals, with rates as percent and an empty box as 0. The
// unit price is read only as a whole number.
TEST(ReadCostOptions, ReadsTheFiveSettings) {
  MemoryForm options;
  CaseState state;
  state.InsuranceUnitPrice = 99;
  options.SetText("edFireInsuranceRate", "50");
  options.SetText("edFireLongTermCoefficient", "");
  options.SetText("edInsuranceUnitPrice", "20");
  options.SetText("edEarthquakeInsuranceRate", "25");
  options.SetText("edEarthquakeLongTermCoefficient", "2.5");
  ReadCostOptions(options, state);
  EXPECT_EQ(state.FireInsuranceRate, 0.5L);
  EXPECT_EQ(state.FireLongTermCoefficient, 0.0L);
  EXPECT_EQ(state.InsuranceUnitPrice, 20);
  EXPECT_EQ(state.EarthquakeInsuranceRate, 0.25L);
  EXPECT_EQ(state.EarthquakeLongTermCoefficient, 2.5L);

  options.SetText("edFireInsuranceRate", "25");
  options.SetText("edInsuranceUnitPrice", "20.5");
  // Boxes are read in order and the first failure stops the read: the new fire rate is already
  // stored, while the unit price keeps 20.
  EXPECT_THROW(ReadCostOptions(options, state), ConversionError);
  EXPECT_EQ(state.FireInsuranceRate, 0.25L);  // read before the failing box
  EXPECT_EQ(state.InsuranceUnitPrice, 20);
}

// Coverage is unit price times the area of the selected floor-space entry: at 20 a unit, index 0
// gives 1060 and index 6 gives 4500. An index outside 0-6 leaves the coverage box as it was.
TEST(PresetFireCoverage, UnitPriceTimesRepresentativeArea) {
  const std::pair<int, const char*> cases[] = {{0, "1060"}, {1, "1300"}, {2, "1700"}, {3, "2200"}, {4, "2900"},
                                               {5, "3400"}, {6, "4500"}, {-1, "1234"}, {7, "1234"}};
  for (auto [index, coverage] : cases) {
    MemoryForm main, options;
    options.SetText("edInsuranceUnitPrice", "20");
    main.SetText("edFireInsurance", "1234");
    main.SetIndex("coFloorSpace", index);
    FloorSpaceChanged(options, main);
    EXPECT_EQ(main.Text("edFireInsurance"), coverage) << index;
  }
  MemoryForm main, options;
  // With no unit price entered the preset writes 0; a non-numeric unit price throws.
  PresetFireCoverage(options, main, 3);
  EXPECT_EQ(main.Text("edFireInsurance"), "0");
  options.SetText("edInsuranceUnitPrice", "x");
  EXPECT_THROW(PresetFireCoverage(options, main, 3), ConversionError);
}

// The switch only toggles the box's enabled state; the text stays.
TEST(OtherPriceAutoChanged, DisablesTheManualCostBoxWhileAutomatic) {
  MemoryForm main;
  main.SetText("edOtherPrice", "120");
  main.SetChecked("cbOtherPriceAuto", true);
  OtherPriceAutoChanged(main);
  EXPECT_FALSE(main.Enabled("edOtherPrice"));
  main.SetChecked("cbOtherPriceAuto", false);
  OtherPriceAutoChanged(main);
  EXPECT_TRUE(main.Enabled("edOtherPrice"));
  EXPECT_EQ(main.Text("edOtherPrice"), "120");
}

}  // namespace
}  // namespace kanaru
