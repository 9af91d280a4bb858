#include "settings/settings_file.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/message_text.h"
#include "engine/messages.h"
#include "engine/money.h"
#include "settings/settings_keys.h"

namespace kanaru {

namespace {

constexpr std::string_view kUseTatemoBox = "cbUseTatemo";
constexpr std::string_view kTatemoPage = "tsTatemo";

void LoadTextKeys(const IniFile& file, std::string_view section, std::span<const TextKey> keys, Form& form) {
  for (const TextKey& entry : keys) {
    if (entry.lines) {
      const std::optional<std::string> value = file.Find(section, entry.key);
      form.SetText(entry.field, value ? DecodeLines(*value) : std::string(entry.fallback));
    } else {
      form.SetText(entry.field, file.ReadString(section, entry.key, entry.fallback));
    }
  }
}

bool SaveTextKeys(IniFile& file, std::string_view section, std::span<const TextKey> keys, const Form& form) {
  for (const TextKey& entry : keys) {
    const std::string text = form.Text(entry.field);
    if (!file.WriteString(section, entry.key, entry.lines ? EncodeLines(text) : text)) return false;
  }
  return true;
}

bool SaveOptionSections(IniFile& file, const Form& options) {
  if (!SaveRateSettings(file, options)) return false;
  for (const SwitchKey& entry : kOptionSwitches) {
    if (!file.WriteBool(kOptionSection, entry.key, options.Checked(entry.field))) return false;
  }
  return SaveTextKeys(file, kOptionSection, std::span(&kTatemoDirKey, 1), options) &&
         SaveTextKeys(file, kRegistrationSection, kRegistrationKeys, options) &&
         SaveTextKeys(file, kInsuranceSection, kInsuranceKeys, options) &&
         SaveTextKeys(file, kHandoutSection, kHandoutKeys, options);
}

constexpr std::array<std::string_view, 3> kTreasuryRadios = {"rbNoTreasury", "rbUseTreasury", "rbAddTreasury"};

std::int32_t FallbackInteger(const CaseKey& entry) { return ParseIniInteger(entry.fallback).value_or(0); }

// The stored item index of a list or radio group; an index below -1 counts as -1.
int StoredIndex(const IniFile& file, std::string_view section, const CaseKey& entry) {
  return std::max(file.ReadInteger(section, entry.key, FallbackInteger(entry)), -1);
}

void RestoreKey(const IniFile& file, std::string_view section, const CaseKey& entry, Form& main) {
  switch (entry.kind) {
    case CaseKey::Kind::Text:
      main.SetText(entry.field, file.ReadString(section, entry.key, entry.fallback));
      break;
    case CaseKey::Kind::Switch:
      main.SetChecked(entry.field, file.ReadBool(section, entry.key, entry.fallback == "1"));
      break;
    case CaseKey::Kind::Choice: {
      int index = StoredIndex(file, section, entry);
      if (entry.field == "rgAnnuity") index = std::min(index, 2);
      main.SetIndex(entry.field, index);
      break;
    }
    case CaseKey::Kind::TreasuryRadios: {
      const std::int32_t code = file.ReadInteger(section, entry.key, FallbackInteger(entry));
      if (code >= 0 && code < static_cast<int>(kTreasuryRadios.size())) main.SetChecked(kTreasuryRadios[code], true);
      if (main.Checked("rbAddTreasury")) {
        main.SetEnabled("edAddTreasury", true);
        main.SetEnabled("edAddSpecialTreasury", true);
      }
      break;
    }
  }
}

void RestoreKeys(const IniFile& file, std::string_view section, std::span<const CaseKey> keys, Form& main) {
  for (const CaseKey& entry : keys) RestoreKey(file, section, entry, main);
}

// Writes every key of the section in table order. A value the file cannot hold leaves its key as
// the file had it; the key's name is added to `refused`.
void SaveKeys(IniFile& file, std::string_view section, std::span<const CaseKey> keys, const Form& main,
              std::vector<std::string_view>& refused) {
  for (const CaseKey& entry : keys) {
    std::string value;
    switch (entry.kind) {
      case CaseKey::Kind::Text:
        value = main.Text(entry.field);
        break;
      case CaseKey::Kind::Switch:
        value = main.Checked(entry.field) ? "1" : "0";
        break;
      case CaseKey::Kind::Choice:
        value = std::to_string(main.Index(entry.field));
        break;
      case CaseKey::Kind::TreasuryRadios:
        value = main.Checked("rbAddTreasury") ? "2" : main.Checked("rbUseTreasury") ? "1" : "0";
        break;
    }
    if (!file.WriteString(section, entry.key, value)) refused.push_back(entry.key);
  }
}

}  // namespace

std::optional<long double> ParseGuaranteeRate(std::string_view text) {
  const auto percent = TryStrToFloat(text);
  if (!percent) return std::nullopt;
  return *percent / 100.0L;
}

void LoadParameterTables(ParameterTables& tables, Notifier& notifier,
                         const std::function<void(const IniFile&)>& restoreCaseConditions,
                         const std::filesystem::path& path) {
  tables = ParameterTables{};
  try {
    IniFile file(path);
    if (file.Load() == IniFile::LoadResult::Unreadable) {
      notifier.Error(msg::kSettingsReadError);
      return;
    }
    for (const TableKeys& run : kParameterTableKeys) {
      if (run.ints) {
        const std::span<std::int32_t> entries = run.ints(tables);
        for (std::size_t i = 0; i < run.keys.size(); ++i) entries[i] = file.ReadInteger(run.section, run.keys[i], 0);
      } else {
        const std::span<long double> entries = run.rates(tables);
        for (std::size_t i = 0; i < run.keys.size(); ++i) {
          const auto rate = ParseGuaranteeRate(file.ReadString(run.section, run.keys[i], "0"));
          if (!rate) {
            notifier.Error(msg::kSettingsReadError);
            return;
          }
          entries[i] = *rate;
        }
      }
    }
    if (restoreCaseConditions) restoreCaseConditions(file);
  } catch (...) {
    notifier.Error(msg::kSettingsReadError);
  }
}

void RestoreCaseConditions(const IniFile& file, Form& main, CaseState& state, std::string_view prefix) {
  const std::string repaymentSection = std::string(prefix) + std::string(kRepaymentSection);
  const std::span<const CaseKey> repayment(kRepaymentKeys);
  const CaseKey& period = repayment[0];
  const int periodIndex = file.ReadInteger(repaymentSection, period.key, FallbackInteger(period));
  main.SetIndex(period.field, std::max(periodIndex, -1));
  state.LastLoanPeriodIndex = periodIndex;
  RestoreKeys(file, repaymentSection, repayment.subspan(5, 3), main);  // step and phase boxes
  RestoreKeys(file, repaymentSection, repayment.subspan(1, 4), main);  // priorities
  RestoreKeys(file, std::string(prefix) + std::string(kHouseTermSection), kHouseTermKeys, main);
  RestoreKeys(file, std::string(prefix) + std::string(kPurchaserSection), kPurchaserKeys, main);
  RestoreKeys(file, std::string(prefix) + std::string(kCostOptionSection), kCostOptionKeys, main);
}

bool WriteCaseConditions(IniFile& file, const Form& main, std::string_view prefix, std::string* refusedKey) {
  const auto section = [&](std::string_view name) { return std::string(prefix) + std::string(name); };
  std::vector<std::string_view> refused;
  SaveKeys(file, section(kHouseTermSection), kHouseTermKeys, main, refused);
  SaveKeys(file, section(kPurchaserSection), kPurchaserKeys, main, refused);
  SaveKeys(file, section(kCostOptionSection), kCostOptionKeys, main, refused);
  SaveKeys(file, section(kRepaymentSection), kRepaymentKeys, main, refused);
  if (refusedKey && !refused.empty()) *refusedKey = refused.front();
  return refused.empty();
}

void SaveCaseConditions(const Form& main, const Form& options, Notifier& notifier, const std::filesystem::path& path) {
  bool ok = false;
  std::vector<std::string_view> refused;
  try {
    IniFile file(path);
    if (file.Load() != IniFile::LoadResult::Unreadable) {
      SaveKeys(file, kRepaymentSection, kRepaymentKeys, main, refused);
      if (options.Checked("cbSaveHouseTerm")) SaveKeys(file, kHouseTermSection, kHouseTermKeys, main, refused);
      if (options.Checked("cbSavePurchaser")) {
        SaveKeys(file, kPurchaserSection, kPurchaserKeys, main, refused);
        SaveKeys(file, kCostOptionSection, kCostOptionKeys, main, refused);
      }
      ok = file.Save() && refused.empty();
    }
  } catch (...) {
    ok = false;
  }
  if (ok) return;
  std::string detail;
  for (std::string_view key : refused) detail += FillIn(msg::kSettingsValueNotStored, {key}) + "\n";
  if (!detail.empty()) detail.pop_back();
  notifier.ErrorWithDetail(msg::kSettingsWriteError, detail);
}

void LoadRateSettings(const IniFile& file, Form& options) { LoadTextKeys(file, kRateSection, kRateKeys, options); }

void LoadHandoutSettings(const IniFile& file, Form& options) {
  LoadTextKeys(file, kHandoutSection, kHandoutKeys, options);
}

bool SaveRateSettings(IniFile& file, const Form& options) {
  return SaveTextKeys(file, kRateSection, kRateKeys, options);
}

void LoadOptionSettings(Form& options, Form& main, Notifier& notifier, const std::filesystem::path& path) {
  try {
    IniFile file(path);
    // A file that cannot be opened gives the defaults, as a missing one does; the start-up's read
    // error has been shown once by the parameter tables' load.
    file.Load();
    LoadRateSettings(file, options);
    for (const SwitchKey& entry : kOptionSwitches) {
      options.SetChecked(entry.field, file.ReadBool(kOptionSection, entry.key, entry.fallback));
    }
    if (options.Checked(kUseTatemoBox)) {
      main.SetPageVisible(kTatemoPage, true);
      main.ShowPage(kTatemoPage);
    }
    LoadTextKeys(file, kOptionSection, std::span(&kTatemoDirKey, 1), options);
    LoadTextKeys(file, kRegistrationSection, kRegistrationKeys, options);
    LoadTextKeys(file, kInsuranceSection, kInsuranceKeys, options);
    LoadHandoutSettings(file, options);
  } catch (...) {
    notifier.Error(msg::kSettingsReadError);
  }
}

void SaveOptionSettings(const Form& options, Notifier& notifier, const std::filesystem::path& path) {
  bool ok = false;
  try {
    IniFile file(path);
    if (file.Load() != IniFile::LoadResult::Unreadable) {
      const bool written = SaveOptionSections(file, options);
      ok = file.Save() && written;
    }
  } catch (...) {
    ok = false;
  }
  if (!ok) notifier.Error(msg::kSettingsWriteError);
}

}  // namespace kanaru
