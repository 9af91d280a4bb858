// The section and key names of the settings file and the fields or table entries they fill, in
// the order they are read and written. Names are UTF-8; on disk they are CP932.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/parameter_tables.h"

namespace kanaru {

// A text key and the options-dialog field it fills; `fallback` is the text of a missing key.
struct TextKey {
  std::string_view key;
  std::string_view field;
  std::string_view fallback;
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
inline constexpr std::array<TextKey, 25> kRateKeys = {{
    {"住宅金融公庫", "edTreasuryRate", "0"},
    {"住宅金融公庫特別", "edSpecialTreasuryRate", "0"},
    {"住宅金融公庫2", "edTreasuryRate2", "0"},
    {"住宅金融公庫特別2", "edSpecialTreasuryRate2", "0"},
    {"住宅金融公庫基準外", "edNSTreasuryRate", "0"},
    {"住宅金融公庫基準外2", "edNSTreasuryRate2", "0"},
    {"住宅金融公庫175以上", "ed280TreasuryRate", "0"},
    {"住宅金融公庫175以上2", "ed280TreasuryRate2", "0"},
    {"年金", "edAnnuityRate", "0"},
    {"年金2", "edAnnuityRate2", "0"},
    {"年金特別", "edSpecialAnnuityRate", "0"},
    {"年金特別2", "edSpecialAnnuityRate2", "0"},
    {"年金25", "edAnnuity25Rate", "0"},
    {"年金30", "edAnnuity30Rate", "0"},
    {"年金特別25", "edSpecialAnnuity25Rate", "0"},
    {"年金特別30", "edSpecialAnnuity30Rate", "0"},
    {"年金A", "edAnnuityRateA", "0"},
    {"年金A2", "edAnnuityRateA2", "0"},
    {"年金特別A", "edSpecialAnnuityRateA", "0"},
    {"年金特別A2", "edSpecialAnnuityRateA2", "0"},
    {"年金25A", "edAnnuity25RateA", "0"},
    {"年金30A", "edAnnuity30RateA", "0"},
    {"年金特別25A", "edSpecialAnnuity25RateA", "0"},
    {"年金特別30A", "edSpecialAnnuity30RateA", "0"},
    {"提携ローン", "edBankLoanRate", "0"},
}};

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
