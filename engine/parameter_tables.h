// The rule tables read from the settings file at start-up and read-only afterwards. Every entry is
// 0 until loaded; a figure the file does not hold stays 0. Limits are 万円, fees and premiums yen.
#pragma once

#include <array>
#include <cstdint>

namespace kanaru {

struct ParameterTables {
  std::int32_t FirstHomeAddition = 0;          // 万円, added to the basic corporation limit
  std::int32_t TreasuryLoanFee = 0;            // yen, once when any corporation loan is taken
  std::int32_t BankLoanFee = 0;                // yen
  std::int32_t TreasuryLifeInsuranceRate = 0;  // yen per 100万円 of corporation loan

  // [region 0..3][0..3 fewer than six floors, categories 1-4; 4..7 six floors or more]
  std::array<std::array<std::int32_t, 8>, 4> TreasuryLimitTable{};
  // [region][0 特別, 1 ゆったり]
  std::array<std::array<std::int32_t, 2>, 4> SpecialTreasuryTable{};

  std::array<std::int32_t, 7> EmployeeAnnuityTable{};
  std::array<std::int32_t, 7> NationalAnnuityTable{};
  std::array<std::int32_t, 4> SpecialAnnuityTable{};

  std::array<std::int32_t, 4> StampDutyTable{};       // yen, by loan-amount band
  std::array<std::int32_t, 4> AnnuityLoanFeeTable{};  // yen
  std::array<std::int32_t, 4> MortgageFeeTable{};     // yen

  // Indexed by PeriodBand: N years uses entry N / 5 - 1.
  std::array<std::int32_t, 7> TreasuryGuaranteeBase{};      // yen
  std::array<long double, 7> TreasuryGuaranteeRate{};       // fraction (percent / 100)
  std::array<std::int32_t, 7> AnnuityGuaranteeTable{};      // yen per 100万円
  std::array<std::int32_t, 7> AnnuityStepGuaranteeTable{};  // yen per 100万円; entries 0-2 stay 0
  std::array<std::int32_t, 7> BankGuaranteeTable{};         // yen per 100万円
};

// Entry of the seven-entry period tables for a loan of `years` years (10..35).
constexpr int PeriodBand(int years) { return years / 5 - 1; }

}  // namespace kanaru
