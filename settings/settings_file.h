// The procedures that read and write the settings file: the start-up load of the parameter tables
// and the rate and option sections behind the options dialog. Each opens the file, does its work
// and closes it; each reports its own failures through the Notifier with an error box. The file
// path defaults to kSettingsPath (relative to the current directory); tests pass their own.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/case_state.h"
#include "engine/form.h"
#include "engine/parameter_tables.h"
#include "settings/ini_file.h"

namespace kanaru {

// The guarantee-rate value rule: decimal floating-point text in percent -> fraction (value / 100).
// nullopt for an empty text or one that is not a number.
std::optional<long double> ParseGuaranteeRate(std::string_view text);

// Start-up load: sets every table entry to 0, reads every key of kParameterTableKeys in order (a
// missing or non-integer integer key gives 0, a missing rate key gives 0), then calls
// `restoreCaseConditions` with the open file. An unreadable file, a guarantee rate that is present but no number,
// or an exception out of `restoreCaseConditions` ends the pass there with the read-error box:
// entries read before keep their values, the rest stay 0, and the callback is not (or no further)
// run. A missing file is no failure: the tables stay 0 and the callback runs.
void LoadParameterTables(ParameterTables& tables, Notifier& notifier,
                         const std::function<void(const IniFile&)>& restoreCaseConditions,
                         const std::filesystem::path& path = kSettingsPath);

// Puts the saved case conditions of `file` back into the main window, in this order: the period
// (also into state.LastLoanPeriodIndex, unchanged whatever its value), the three step and phase
// boxes, the four priorities, the property conditions, the purchaser conditions, the purchase-cost
// options. Texts and list choices are set without checks; check boxes and radio buttons through
// Form::SetChecked, so the window's reactions follow. A missing key takes its default; an index
// beyond a list leaves it without a choice; rgAnnuity takes an index above 2 as 2 and one below -1
// as -1; a radio code other than 0, 1, 2 leaves the attached-loan buttons as they are.
// A case file's plan names its sections with a prefix ("プラン2/返済方法").
void RestoreCaseConditions(const IniFile& file, Form& main, CaseState& state, std::string_view prefix = "");

// Writes every key of the saved case conditions' four sections from the main window into `file`
// (in memory), whatever the options say: the property conditions, the purchaser conditions, the
// purchase-cost options and the repayment method, each in table order. A case file's plan names
// its sections with a prefix. Every key that can be written is; false when a text could not be
// held (see IniFile::WriteString), its key then keeping what the file had, and the first such key's
// name in `refusedKey` when given.
bool WriteCaseConditions(IniFile& file, const Form& main, std::string_view prefix = "",
                         std::string* refusedKey = nullptr);

// Writes the saved case conditions at close: the repayment method always, the property conditions
// with options' cbSaveHouseTerm checked, the purchaser conditions and the purchase-cost options with
// cbSavePurchaser checked, each section's keys in table order. Sections not written keep what the
// file held. Every key that can be written is written: a value the file cannot hold (a character
// without a Shift_JIS form, a line break, a zero byte) leaves that key with the value the file had,
// and the keys after it are written all the same. The file is replaced once, by a safe save. The
// write-error box is shown once when a value could not be stored (the box's detail names the keys
// kept), or when the file cannot be read or replaced (the file then stays as it was).
void SaveCaseConditions(const Form& main, const Form& options, Notifier& notifier,
                        const std::filesystem::path& path = kSettingsPath);

// The 25 keys of the rate section into the options dialog's rate boxes, each as the box's text
// (default "0"). No error handling of its own.
void LoadRateSettings(const IniFile& file, Form& options);
// The texts of the 25 rate boxes into the rate section of `file` (in memory). False at the first
// text the file cannot hold (see IniFile::WriteString); the keys before it stay written.
bool SaveRateSettings(IniFile& file, const Form& options);

// The hand-out's section (company, consultant, contact, note) into the options dialog's fields.
// No error handling of its own.
void LoadHandoutSettings(const IniFile& file, Form& options);

// Loads the rate, option, registration, insurance and hand-out sections into the options dialog. With
// "cbUseTatemo" on after loading, makes the main window's page "tsTatemo" visible and current;
// never hides it. A missing file, or one that cannot be opened (a folder in its place, no read
// permission), gives every field its default without a message. Any failure while loading shows
// the read-error box and skips the rest; fields already filled keep their new values.
void LoadOptionSettings(Form& options, Form& main, Notifier& notifier,
                        const std::filesystem::path& path = kSettingsPath);

// Writes the five sections from the options dialog's fields: every key, in file order, booleans as
// "1"/"0". Other sections and keys of the file stay as they are. The file is replaced once, at the
// end, by a safe save. When a text cannot be held (no CP932 form, a line break) the keys before it
// are saved and the rest are not; when the file cannot be read or replaced, it stays as it was.
// Either way the write-error box is shown. The fields never change.
void SaveOptionSettings(const Form& options, Notifier& notifier, const std::filesystem::path& path = kSettingsPath);

}  // namespace kanaru
