// The section and key names of the settings file and the fields or table entries they fill, in
// the order they are read and written. Names are UTF-8; on disk they are CP932.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/case_state.h"
#include "engine/parameter_tables.h"

namespace kanaru {

// A text key and the options-dialog field it fills; `fallback` is the text of a missing key. A
// field of several lines is stored on one line (EncodeLines).
struct TextKey {
  std::string_view key;
  std::string_view field;
  std::string_view fallback;
  bool lines = false;
};

// A boolean key ("1"/"0") and the check box it sets.
struct SwitchKey {
  std::string_view key;
  std::string_view field;
  bool fallback;
};

inline constexpr std::string_view kRateSection = "金利";
inline constexpr std::string_view kOptionSection = "設定";
inline constexpr std::string_view kRegistrationSection = "表示保存登記";
inline constexpr std::string_view kInsuranceSection = "火災地震保険";

// The rate boxes of the options dialog, in file order.
inline constexpr std::array<TextKey, 25> kRateKeys = [] {
  std::array<TextKey, 25> keys{};
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const RateBox& box = kRateBoxes[kRateFileOrder[i]];
    keys[i] = {box.key, box.box, "0"};
  }
  return keys;
}();
inline constexpr std::array<SwitchKey, 6> kOptionSwitches = {{
    {"物件条件項目の保存", "cbSaveHouseTerm", true},
    {"購入者条件項目の保存", "cbSavePurchaser", true},
    {"公的資金の上限", "cb80Check", false},
    {"年収の上限", "cbCheckIncome", false},
    {"タテモの使用", "cbUseTatemo", false},
    {"新築マンションのみ", "cbUseOnlyNew", false},
}};
inline constexpr TextKey kTatemoDirKey = {"タテモパス", "edTatemoDir", ""};

inline constexpr std::array<TextKey, 2> kRegistrationKeys = {{
    {"保存登記", "edOwnRegistration", "0"},
    {"表示登記", "edDispRegistration", "0"},
}};
inline constexpr std::array<TextKey, 5> kInsuranceKeys = {{
    {"火災基本利率", "edFireInsuranceRate", "0"},
    {"火災長期係数", "edFireLongTermCoefficient", "0"},
    {"建物平均単価", "edInsuranceUnitPrice", "0"},
    {"地震基本利率", "edEarthquakeInsuranceRate", "0"},
    {"地震長期係数", "edEarthquakeLongTermCoefficient", "0"},
}};

// The hand-out's section: the consultant's company, name and contact, and the note at the foot of
// each page. A file without the note (one written before the hand-out existed) gives the note the
// program is delivered with.
inline constexpr std::string_view kHandoutSection = "資金計画書";
inline constexpr std::string_view kDefaultHandoutNote =
    "この資金計画書の金額は、記載の金利その他の条件に基づく試算であり、実際の借入額・返済額を保証するものではありません。"
    "金利は金融機関の審査結果や実行時の金利により変わることがあります。";
inline constexpr std::array<TextKey, 4> kHandoutKeys = {{
    {"会社名", "edCompanyName", ""},
    {"担当者", "edConsultant", ""},
    {"連絡先", "edContact", ""},
    {"注記", "meNote", kDefaultHandoutNote, true},
}};

// A text of several lines on one line of the settings file: each line break ("\n", "\r\n" or
// "\r") becomes the two characters "\n" and each backslash becomes "\\". DecodeLines reverses
// it; a backslash before any other character, or at the end, stands for itself.
std::string EncodeLines(std::string_view text);
std::string DecodeLines(std::string_view text);

// A key of the saved case conditions and the main-window field it holds. `fallback` is the value of
// a missing key in the file's own encoding: the text, "1"/"0" for a check box, the item index of a
// list or radio group, the radio-button code.
struct CaseKey {
  enum class Kind {
    Text,            // the field's text
    Switch,          // a check box, "1" or "0"
    Choice,          // a list's or radio group's item index, -1 for none
    TreasuryRadios,  // 2 rbAddTreasury, 1 rbUseTreasury, 0 rbNoTreasury
  };
  std::string_view key;
  Kind kind;
  std::string_view field;
  std::string_view fallback;
};

inline constexpr std::string_view kRepaymentSection = "返済方法";
inline constexpr std::string_view kHouseTermSection = "物件条件項目";
inline constexpr std::string_view kPurchaserSection = "購入者条件項目";
inline constexpr std::string_view kCostOptionSection = "諸費用項目";

// Each section's keys in the order they are written.
inline constexpr std::array<CaseKey, 8> kRepaymentKeys = {{
    {"返済期間", CaseKey::Kind::Choice, "coLoanPeriod", "-1"},
    {"優先順位１", CaseKey::Kind::Choice, "coFirstUse", "-1"},
    {"優先順位２", CaseKey::Kind::Choice, "coSecondUse", "-1"},
    {"優先順位３", CaseKey::Kind::Choice, "coThirdUse", "-1"},
    {"優先順位４", CaseKey::Kind::Choice, "coFourthUse", "-1"},
    {"年金ステップ", CaseKey::Kind::Switch, "cbAnnuityStep", "1"},
    {"公庫ゆとり", CaseKey::Kind::Switch, "cbTreasuryStep", "1"},
    {"年金2段階金利", CaseKey::Kind::Switch, "cbAnnuity2Phase", "1"},
}};
inline constexpr std::array<CaseKey, 20> kHouseTermKeys = {{
    {"物件名", CaseKey::Kind::Text, "edTatemoName", ""},
    {"部屋番号", CaseKey::Kind::Text, "edRoomNo", ""},
    {"階", CaseKey::Kind::Text, "edFloor", ""},
    {"タイプ", CaseKey::Kind::Text, "edType", ""},
    {"間取り", CaseKey::Kind::Text, "edLayout", ""},
    {"備考", CaseKey::Kind::Text, "edRemark", ""},
    {"住居価格", CaseKey::Kind::Text, "edHousePrice", "0"},
    {"諸費用", CaseKey::Kind::Text, "edOtherPrice", "0"},
    {"諸費用自動", CaseKey::Kind::Switch, "cbOtherPriceAuto", "1"},
    {"専有面積", CaseKey::Kind::Choice, "coFloorSpace", "-1"},
    {"地域", CaseKey::Kind::Choice, "coLocale", "-1"},
    {"駐車料金", CaseKey::Kind::Text, "edParkPrice", "0"},
    {"管理費", CaseKey::Kind::Text, "edManagePrice", "0"},
    {"修繕積立金", CaseKey::Kind::Text, "edRepairPrice", "0"},
    {"６階建て", CaseKey::Kind::Switch, "cbSixFloor", "1"},
    {"住宅金融公庫付", CaseKey::Kind::TreasuryRadios, "", "0"},
    {"住宅金融公庫付融資額", CaseKey::Kind::Text, "edAddTreasury", "0"},
    {"住宅金融公庫付特別融資額", CaseKey::Kind::Text, "edAddSpecialTreasury", "0"},
    {"年金割増", CaseKey::Kind::Switch, "cbPremiumAnnuity", "0"},
    {"基準金利適用", CaseKey::Kind::Switch, "cbStandardRate", "0"},
}};
// "同居予定者" and "同居家族" both hold cbHousehold; on restore the later one decides.
inline constexpr std::array<CaseKey, 10> kPurchaserKeys = {{
    {"年金", CaseKey::Kind::Choice, "rgAnnuity", "-1"},
    {"はじめて", CaseKey::Kind::Switch, "cbFirstLoan", "1"},
    {"同居予定者", CaseKey::Kind::Switch, "cbHousehold", "1"},
    {"勤続年数", CaseKey::Kind::Choice, "coLenOfService", "-1"},
    {"年収", CaseKey::Kind::Text, "edYearlyIncome", "0"},
    {"自己資金", CaseKey::Kind::Text, "edSelfFund", "0"},
    {"社内融資", CaseKey::Kind::Text, "edOfficeFinance", "0"},
    {"同居家族", CaseKey::Kind::Switch, "cbHousehold", "1"},
    {"年齢", CaseKey::Kind::Text, "edAge", ""},
    {"公庫併せ貸し", CaseKey::Kind::Switch, "cbTreasuryTogether", "1"},
}};
inline constexpr std::array<CaseKey, 4> kCostOptionKeys = {{
    {"公庫団信加入", CaseKey::Kind::Switch, "cbTreasuryLifeInsurance", "1"},
    {"地震保険加入", CaseKey::Kind::Switch, "cbEarthquake", "1"},
    {"火災保険保険金額", CaseKey::Kind::Text, "edFireInsurance", "0"},
    {"修繕積立基金", CaseKey::Kind::Text, "edBasisRepairPrice", "0"},
}};

// One run of keys of a parameter-table section and the entries they fill, key i into entry i.
// Integer entries come through `ints`; the guarantee rates (percent text held as a fraction)
// through `rates`. Exactly one of the two is set.
struct TableKeys {
  std::string_view section;
  std::span<const std::string_view> keys;
  std::span<std::int32_t> (*ints)(ParameterTables&);
  std::span<long double> (*rates)(ParameterTables&);
};

// Every key of the parameter tables, in the order the start-up pass reads them.
extern const std::array<TableKeys, 23> kParameterTableKeys;

}  // namespace kanaru
