#include "settings/settings_keys.h"

namespace kanaru {

namespace {

std::span<std::int32_t> Single(std::int32_t& entry) { return {&entry, 1}; }

constexpr std::string_view kLimitKeys[] = {"６階建未満1", "６階建未満2", "６階建未満3", "６階建未満4",
                                           "６階建以上1", "６階建以上2", "６階建以上3", "６階建以上4"};
constexpr std::string_view kSpecialTreasuryKeys[] = {"特別", "ゆったり"};
constexpr std::string_view kAnnuityKeys[] = {"３から１０未満1", "３から１０未満2", "３から１０未満3", "１０年以上1",
                                             "１０年以上2",     "１０年以上3",     "割増融資"};
constexpr std::string_view kSpecialAnnuityKeys[] = {"３から１０未満1", "３から１０未満2", "１０年以上1", "１０年以上2"};
constexpr std::string_view kStampDutyKeys[] = {"５Ｍ以下", "１０Ｍ以下", "５０Ｍ以下", "１００Ｍ以下"};
constexpr std::string_view kAnnuityLoanFeeKeys[] = {"１Ｍ以下", "５Ｍ以下", "１０Ｍ以下", "１０Ｍ以上"};
constexpr std::string_view kMortgageFeeKeys[] = {"５Ｍ以下", "１０Ｍ以下", "５０Ｍ以下", "１００Ｍ以下"};
constexpr std::string_view kGuaranteeBaseKeys[] = {"初期値５年",   "初期値１０年", "初期値１５年", "初期値２０年",
                                                   "初期値２５年", "初期値３０年", "初期値３５年"};
constexpr std::string_view kGuaranteeRateKeys[] = {"利率５年",   "利率１０年", "利率１５年", "利率２０年",
                                                   "利率２５年", "利率３０年", "利率３５年"};
constexpr std::string_view kPeriodKeys[] = {"５年", "１０年", "１５年", "２０年", "２５年", "３０年", "３５年"};
constexpr std::string_view kStepPeriodKeys[] = {"２０年", "２５年", "３０年", "３５年"};
constexpr std::string_view kFirstHomeKeys[] = {"初めてマイホーム"};
constexpr std::string_view kTreasuryLoanFeeKeys[] = {"公庫新築"};
constexpr std::string_view kBankLoanFeeKeys[] = {"提携ローン"};
constexpr std::string_view kLifeInsuranceKeys[] = {"公庫"};
}  // namespace

const std::array<TableKeys, 23> kParameterTableKeys = {{
    {"融資額", kFirstHomeKeys, [](ParameterTables& t) { return std::span<std::int32_t>(Single(t.FirstHomeAddition)); },
     nullptr},
    {"公庫東京圏", kLimitKeys, [](ParameterTables& t) { return std::span<std::int32_t>(t.TreasuryLimitTable[0]); },
     nullptr},
    {"公庫大阪圏", kLimitKeys, [](ParameterTables& t) { return std::span<std::int32_t>(t.TreasuryLimitTable[1]); },
     nullptr},
    {"公庫名古屋圏", kLimitKeys, [](ParameterTables& t) { return std::span<std::int32_t>(t.TreasuryLimitTable[2]); },
     nullptr},
    {"公庫その他", kLimitKeys, [](ParameterTables& t) { return std::span<std::int32_t>(t.TreasuryLimitTable[3]); },
     nullptr},
    {"公庫特別東京圏", kSpecialTreasuryKeys,
     [](ParameterTables& t) { return std::span<std::int32_t>(t.SpecialTreasuryTable[0]); }, nullptr},
    {"公庫特別大阪圏", kSpecialTreasuryKeys,
     [](ParameterTables& t) { return std::span<std::int32_t>(t.SpecialTreasuryTable[1]); }, nullptr},
    {"公庫特別名古屋圏", kSpecialTreasuryKeys,
     [](ParameterTables& t) { return std::span<std::int32_t>(t.SpecialTreasuryTable[2]); }, nullptr},
    {"公庫特別その他", kSpecialTreasuryKeys,
     [](ParameterTables& t) { return std::span<std::int32_t>(t.SpecialTreasuryTable[3]); }, nullptr},
    {"厚生年金一般", kAnnuityKeys, [](ParameterTables& t) { return std::span<std::int32_t>(t.EmployeeAnnuityTable); },
     nullptr},
    {"国民年金一般", kAnnuityKeys, [](ParameterTables& t) { return std::span<std::int32_t>(t.NationalAnnuityTable); },
     nullptr},
    {"厚生年金特別", kSpecialAnnuityKeys,
     [](ParameterTables& t) { return std::span<std::int32_t>(t.SpecialAnnuityTable); }, nullptr},
    {"印紙代", kStampDutyKeys, [](ParameterTables& t) { return std::span<std::int32_t>(t.StampDutyTable); }, nullptr},
    {"融資手数料", kTreasuryLoanFeeKeys,
     [](ParameterTables& t) { return std::span<std::int32_t>(Single(t.TreasuryLoanFee)); }, nullptr},
    {"融資手数料", kAnnuityLoanFeeKeys,
     [](ParameterTables& t) { return std::span<std::int32_t>(t.AnnuityLoanFeeTable); }, nullptr},
    {"融資手数料", kBankLoanFeeKeys, [](ParameterTables& t) { return std::span<std::int32_t>(Single(t.BankLoanFee)); },
     nullptr},
    {"抵当権設定登記報酬額", kMortgageFeeKeys,
     [](ParameterTables& t) { return std::span<std::int32_t>(t.MortgageFeeTable); }, nullptr},
    {"公庫保証料", kGuaranteeBaseKeys,
     [](ParameterTables& t) { return std::span<std::int32_t>(t.TreasuryGuaranteeBase); }, nullptr},
    {"公庫保証料", kGuaranteeRateKeys, nullptr,
     [](ParameterTables& t) { return std::span<long double>(t.TreasuryGuaranteeRate); }},
    {"年金保証料", kPeriodKeys, [](ParameterTables& t) { return std::span<std::int32_t>(t.AnnuityGuaranteeTable); },
     nullptr},
    {"年金保証料３", kStepPeriodKeys,
     [](ParameterTables& t) { return std::span<std::int32_t>(std::span(t.AnnuityStepGuaranteeTable).subspan(3)); },
     nullptr},
    {"銀行保証料", kPeriodKeys, [](ParameterTables& t) { return std::span<std::int32_t>(t.BankGuaranteeTable); },
     nullptr},
    {"団信特約料", kLifeInsuranceKeys,
     [](ParameterTables& t) { return std::span<std::int32_t>(Single(t.TreasuryLifeInsuranceRate)); }, nullptr},
}};

std::string EncodeLines(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

std::string DecodeLines(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
      out += text[i + 1] == 'n' ? '\n' : '\\';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace kanaru
