#include "settings/file_io.h"

#include <span>

#include "engine/messages.h"
#include "engine/money.h"
#include "settings/settings_keys.h"

namespace kanaru {

namespace {

constexpr std::string_view kUseTatemoBox = "cbUseTatemo";
constexpr std::string_view kTatemoPage = "tsTatemo";

void LoadTextKeys(const IniFile& file, std::string_view section, std::span<const TextKey> keys, Form& form) {
  for (const TextKey& entry : keys) form.SetText(entry.field, file.ReadString(section, entry.key, entry.fallback));
}

bool SaveTextKeys(IniFile& file, std::string_view section, std::span<const TextKey> keys, const Form& form) {
  for (const TextKey& entry : keys) {
    if (!file.WriteString(section, entry.key, form.Text(entry.field))) return false;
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
         SaveTextKeys(file, kInsuranceSection, kInsuranceKeys, options);
}

}  // namespace

std::optional<long double> ParseGuaranteeRate(std::string_view text) {
  const auto percent = TryStrToFloat(text);
  if (!percent) return std::nullopt;
  return *percent / 100.0L;
}

void LoadParameterTables(ParameterTables& tables, Notifier& notifier,
                         const std::function<void()>& restoreCaseConditions, const std::filesystem::path& path) {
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
    if (restoreCaseConditions) restoreCaseConditions();
  } catch (...) {
    notifier.Error(msg::kSettingsReadError);
  }
}

void LoadRateSettings(const IniFile& file, Form& options) { LoadTextKeys(file, kRateSection, kRateKeys, options); }

bool SaveRateSettings(IniFile& file, const Form& options) {
  return SaveTextKeys(file, kRateSection, kRateKeys, options);
}

void LoadOptionSettings(Form& options, Form& main, Notifier& notifier, const std::filesystem::path& path) {
  try {
    IniFile file(path);
    if (file.Load() == IniFile::LoadResult::Unreadable) {
      notifier.Error(msg::kSettingsReadError);
      return;
    }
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
