// The working copy of the loan case: what the commands capture from the windows, the split of the
// total loan over the five sources, the bonus shares, the 25 monthly rates and the cost options.
// Amounts are 万円 unless named otherwise; rates are monthly fractions (percent per year / 1200).
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

namespace kanaru {

static_assert(std::numeric_limits<long double>::digits == 64, "extended precision is required");

// The loan sources, in the order of the priority lists and of the payment grid rows.
enum class LoanSource : int { Treasury = 0, SpecialTreasury = 1, Annuity = 2, SpecialAnnuity = 3, BankLoan = 4 };
inline constexpr int kLoanSourceCount = 5;

// The four public sources (the corporation's and the pension fund's loans), as against the bank loan.
constexpr bool IsPublic(LoanSource source) {
  return source >= LoanSource::Treasury && source <= LoanSource::SpecialAnnuity;
}

struct Rates {
  long double TreasuryRate = 0, TreasuryRate2 = 0;
  long double NSTreasuryRate = 0, NSTreasuryRate2 = 0;
  long double Treasury280Rate = 0, Treasury280Rate2 = 0;
  long double SpecialTreasuryRate = 0, SpecialTreasuryRate2 = 0;
  long double AnnuityRate = 0, AnnuityRate2 = 0;
  long double SpecialAnnuityRate = 0, SpecialAnnuityRate2 = 0;
  long double Annuity25Rate = 0, Annuity30Rate = 0;
  long double SpecialAnnuity25Rate = 0, SpecialAnnuity30Rate = 0;
  long double AnnuityRateA = 0, AnnuityRateA2 = 0;
  long double SpecialAnnuityRateA = 0, SpecialAnnuityRateA2 = 0;
  long double Annuity25RateA = 0, Annuity30RateA = 0;
  long double SpecialAnnuity25RateA = 0, SpecialAnnuity30RateA = 0;
  long double BankLoanRate = 0;
};

// The 25 rates: each rate box of the options dialog with its key in the settings file's rate
// section and its rate, in the order ReadRates reads them.
struct RateBox {
  std::string_view box;
  std::string_view key;
  long double Rates::*rate;
};
inline constexpr std::array<RateBox, 25> kRateBoxes = {{
    {"edTreasuryRate", "住宅金融公庫", &Rates::TreasuryRate},
    {"edTreasuryRate2", "住宅金融公庫2", &Rates::TreasuryRate2},
    {"edNSTreasuryRate", "住宅金融公庫基準外", &Rates::NSTreasuryRate},
    {"edNSTreasuryRate2", "住宅金融公庫基準外2", &Rates::NSTreasuryRate2},
    {"ed280TreasuryRate", "住宅金融公庫175以上", &Rates::Treasury280Rate},
    {"ed280TreasuryRate2", "住宅金融公庫175以上2", &Rates::Treasury280Rate2},
    {"edSpecialTreasuryRate", "住宅金融公庫特別", &Rates::SpecialTreasuryRate},
    {"edSpecialTreasuryRate2", "住宅金融公庫特別2", &Rates::SpecialTreasuryRate2},
    {"edAnnuityRate", "年金", &Rates::AnnuityRate},
    {"edAnnuityRate2", "年金2", &Rates::AnnuityRate2},
    {"edSpecialAnnuityRate", "年金特別", &Rates::SpecialAnnuityRate},
    {"edSpecialAnnuityRate2", "年金特別2", &Rates::SpecialAnnuityRate2},
    {"edAnnuity25Rate", "年金25", &Rates::Annuity25Rate},
    {"edAnnuity30Rate", "年金30", &Rates::Annuity30Rate},
    {"edSpecialAnnuity25Rate", "年金特別25", &Rates::SpecialAnnuity25Rate},
    {"edSpecialAnnuity30Rate", "年金特別30", &Rates::SpecialAnnuity30Rate},
    {"edAnnuityRateA", "年金A", &Rates::AnnuityRateA},
    {"edAnnuityRateA2", "年金A2", &Rates::AnnuityRateA2},
    {"edSpecialAnnuityRateA", "年金特別A", &Rates::SpecialAnnuityRateA},
    {"edSpecialAnnuityRateA2", "年金特別A2", &Rates::SpecialAnnuityRateA2},
    {"edAnnuity25RateA", "年金25A", &Rates::Annuity25RateA},
    {"edAnnuity30RateA", "年金30A", &Rates::Annuity30RateA},
    {"edSpecialAnnuity25RateA", "年金特別25A", &Rates::SpecialAnnuity25RateA},
    {"edSpecialAnnuity30RateA", "年金特別30A", &Rates::SpecialAnnuity30RateA},
    {"edBankLoanRate", "提携ローン", &Rates::BankLoanRate},
}};
// The order of the rates in the settings file: indexes into kRateBoxes.
inline constexpr std::array<int, 25> kRateFileOrder = {0, 6, 1, 7, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};

struct CaseState {
  std::int32_t HousePrice = 0;
  std::int32_t LoanTotal = 0;
  // Amounts per source, indexed by LoanSource.
  std::array<std::int32_t, kLoanSourceCount> Loan{};
  std::array<std::int32_t, kLoanSourceCount> Bonus{};
  std::int32_t YearlyIncome = 0;
  bool TreasuryStep = false;
  bool Check80 = false;
  bool CheckIncome = false;
  bool HasAddTreasury = false;
  std::int32_t AddTreasury = 0;
  std::int32_t AddSpecialTreasury = 0;
  int LastLoanPeriodIndex = -1;
  int Age = 0;
  Rates rates;
  // Cost options (fractions where the box holds percent).
  long double FireInsuranceRate = 0;
  long double FireLongTermCoefficient = 0;
  std::int32_t InsuranceUnitPrice = 0;
  long double EarthquakeInsuranceRate = 0;
  long double EarthquakeLongTermCoefficient = 0;

  std::int32_t& LoanOf(LoanSource s) { return Loan[static_cast<int>(s)]; }
  std::int32_t LoanOf(LoanSource s) const { return Loan[static_cast<int>(s)]; }
  std::int32_t& BonusOf(LoanSource s) { return Bonus[static_cast<int>(s)]; }
  std::int32_t BonusOf(LoanSource s) const { return Bonus[static_cast<int>(s)]; }
};

// Loan boxes of the main window and bonus spin fields, indexed by LoanSource.
inline constexpr std::array<std::string_view, kLoanSourceCount> kLoanBoxes = {
    "edTreasury", "edSpecialTreasury", "edAnnuity", "edSpecialAnnuity", "edBankLoan"};
inline constexpr std::array<std::string_view, kLoanSourceCount> kBonusBoxes = {
    "edBonusTreasury", "edBonusSpecialTreasury", "edBonusAnnuity", "edBonusSpecialAnnuity", "edBonusBankLoan"};

// The eight purchase-cost boxes of the main window, in the order of the estimate.
inline constexpr std::array<std::string_view, 8> kPurchaseCostBoxes = {
    "edOpStampDuty",     "edOpLoanCharge",    "edOpMortgageRegist", "edOpSecurityMoney",
    "edOpLifeInsurance", "edOpFireInsurance", "edOpRegistration",   "edOpBasisRepairPrice"};

// The identification boxes of the main window's property page.
inline constexpr std::array<std::string_view, 6> kTatemoBoxes = {"edTatemoName", "edRoomNo", "edFloor",
                                                                 "edType",       "edLayout", "edRemark"};

// A rate of percent per year as the engine holds it: the monthly fraction percent / 1200.
constexpr long double MonthlyRate(long double percentPerYear) { return percentPerYear / 1200.0L; }

class Form;

// Reads the 25 rate boxes of the options form into state.rates (empty box = 0, else value / 1200).
// A box that holds no number throws ConversionError; rates read before it keep their new values.
void ReadRates(const Form& options, CaseState& state);

// Sets the five source amounts to 0; LoanTotal and the bonus shares stay.
void ClearLoanAmounts(CaseState& state);

}  // namespace kanaru
