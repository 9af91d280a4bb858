#include "settings/case_file.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "engine/cp932.h"
#include "engine/main_controls.h"
#include "engine/message_text.h"
#include "engine/money.h"
#include "settings/settings_file.h"
#include "settings/settings_keys.h"
#include "settings/whole_file.h"

namespace kanaru {

const std::array<FieldKey, 11> kLoanPlanKeys = {{
    {"借入総額", "edLoan"},
    {"公庫融資額", "edTreasury"},
    {"公庫特別融資額", "edSpecialTreasury"},
    {"年金融資額", "edAnnuity"},
    {"年金特別融資額", "edSpecialAnnuity"},
    {"提携ﾛｰﾝ", "edBankLoan"},
    {"公庫融資額ﾎﾞｰﾅｽ", "edBonusTreasury"},
    {"公庫特別融資額ﾎﾞｰﾅｽ", "edBonusSpecialTreasury"},
    {"年金融資額ﾎﾞｰﾅｽ", "edBonusAnnuity"},
    {"年金特別融資額ﾎﾞｰﾅｽ", "edBonusSpecialAnnuity"},
    {"提携ﾛｰﾝﾎﾞｰﾅｽ", "edBonusBankLoan"},
}};

const std::array<FieldKey, 8> kCostDetailKeys = {{
    {"ﾛｰﾝ印紙代", "edOpStampDuty"},
    {"融資手数料", "edOpLoanCharge"},
    {"抵当権設定登記", "edOpMortgageRegist"},
    {"保証料", "edOpSecurityMoney"},
    {"団信特約料", "edOpLifeInsurance"},
    {"火災・地震保険", "edOpFireInsurance"},
    {"表示登記・保存登記", "edOpRegistration"},
    {"修繕積立基金", "edOpBasisRepairPrice"},
}};

namespace {

// A case file is a few kilobytes; anything far larger is no case file.
constexpr std::uintmax_t kMaxCaseFileBytes = 16 * 1024 * 1024;
constexpr std::string_view kPlanCountKey = "プラン数";
constexpr std::string_view kSelectedPlanKey = "選択プラン";
constexpr std::string_view kCustomerKey = "顧客名";
constexpr std::string_view kConsultantKey = "担当者";
constexpr std::string_view kMemoKey = "メモ";
constexpr std::string_view kPlanNameKey = "名前";
constexpr std::string_view kPlanSectionPrefix = "プラン";

std::string Quoted(std::string_view name) { return "ファイル \"" + EscapedName(name) + "\" "; }

constexpr std::string_view kPlanSections[] = {kHouseTermSection,  kPurchaserSection,  kCostOptionSection,
                                              kRepaymentSection,  kLoanPlanSection,   kCostDetailSection,
                                              kRateSection,       kRateChangeSection, kPrepaymentSection};

std::string PlanSectionName(int plan) { return std::string(kPlanSectionPrefix) + std::to_string(plan); }

// Why a save failed, as the user can act on it.
std::string SaveFailure(const std::error_code& code) {
  switch (code.value()) {
    case EACCES:
    case EPERM:
      return "書き込む権限がありません。";
    case EROFS:
      return "読み取り専用の場所です。";
    case ENOSPC:
    case EDQUOT:
      return "ディスクの空きが足りません。";
    case ENOENT:
    case ENOTDIR:
      return "保存先のフォルダーがありません。";
    case EISDIR:
      return "同じ名前のフォルダーがあります。";
    case ELOOP:
      return "シンボリックリンクが循環しています。";
    case ENAMETOOLONG:
      return "ファイル名が長すぎます。";
    case kNotRegularFileError:
      return "通常のファイルではありません (装置やパイプなど)。";
    default:
      return "(エラー番号 " + std::to_string(code.value()) + ")";
  }
}

bool HasCaseSection(const IniFile& file, std::string_view prefix) {
  for (std::string_view section : kPlanSections) {
    if (file.HasSection(std::string(prefix) + std::string(section))) return true;
  }
  return false;
}

// The rows of a what-if section: row k (1-based) from key "k", its value split by `split`. Keys that
// are not whole numbers from 1 are no rows; a key beyond 1000 gives row 1000.
template <std::size_t N>
std::vector<std::array<std::string, N>> WhatIfSection(const IniFile& file, const std::string& section,
                                                      std::array<std::string, N> (*split)(std::string_view)) {
  constexpr int kHighestRow = 1000;
  std::vector<std::array<std::string, N>> rows;
  for (const std::string& key : file.KeyNames(section)) {
    const auto row = ParseWholeNumber(key);
    if (!row || *row < 1) continue;
    const int k = static_cast<int>(std::min<std::int64_t>(*row, kHighestRow));
    if (static_cast<int>(rows.size()) < k) rows.resize(k);
    rows[k - 1] = split(file.Find(section, key).value_or(""));
  }
  return rows;
}

std::array<std::string, 2> SplitRateChange(std::string_view value) {
  const std::size_t comma = value.find(',');
  if (comma == std::string_view::npos) return {std::string(value), ""};
  return {std::string(value.substr(0, comma)), std::string(value.substr(comma + 1))};
}

std::array<std::string, 4> SplitPrepayment(std::string_view value) {
  std::array<std::string, 4> cells;
  const std::size_t first = value.find(',');
  cells[0] = std::string(value.substr(0, first));
  if (first == std::string_view::npos) return cells;
  const std::size_t second = value.find(',', first + 1);
  cells[1] = std::string(value.substr(first + 1, second - first - 1));
  if (second == std::string_view::npos) return cells;
  const std::size_t last = value.rfind(',');
  if (last == second) {
    cells[2] = std::string(value.substr(second + 1));
    return cells;
  }
  cells[2] = std::string(value.substr(second + 1, last - second - 1));
  cells[3] = std::string(value.substr(last + 1));
  return cells;
}

}  // namespace

std::optional<CaseFile> CaseFile::Load(const std::filesystem::path& path, std::string& error) {
  const std::string name = path.string();
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) {
    error = Quoted(name) + "が見つかりません。";
    return std::nullopt;
  }
  if (!std::filesystem::is_regular_file(status)) {
    error = Quoted(name) + "はケースファイルではありません。";
    return std::nullopt;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxCaseFileBytes) {
    error = Quoted(name) + "は大きすぎるため、ケースファイルとして読み込めません。";
    return std::nullopt;
  }
  std::string bytes;
  try {
    bytes = ReadFileBytes(name);
  } catch (const std::exception&) {
    error = Quoted(name) + "を読み込めません。";
    return std::nullopt;
  }
  return FromBytes(bytes, name, error);
}

std::optional<CaseFile> CaseFile::FromBytes(std::string_view bytes, std::string_view name, std::string& error) {
  // Byte-order marks (one, or more than one where a program added its own) are no part of the first
  // line; they are written back as they were.
  std::size_t marks = 0;
  while (bytes.substr(marks, 3) == "\xEF\xBB\xBF") marks += 3;
  const std::string_view bom = bytes.substr(0, marks);
  bytes.remove_prefix(marks);
  // Control characters other than tab, line feed, carriage return and form feed: a binary file
  // (a picture, a PDF, a spreadsheet), no case file.
  const bool binary = std::any_of(bytes.begin(), bytes.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f') || b == 0x7F;
  });
  if (binary) {
    error = Quoted(name) + "はケースファイルではありません。";
    return std::nullopt;
  }
  // Every byte must be UTF-8 text: a file in another encoding would lose its texts.
  if (!IsValidUtf8(bytes)) {
    error = Quoted(name) + "は UTF-8 のテキストではありません。";
    return std::nullopt;
  }
  // Lines end in a line feed; a carriage return elsewhere than before one (old Macintosh line ends)
  // would be read as part of a line and lost when the file is saved.
  for (std::size_t cr = bytes.find('\r'); cr != std::string_view::npos; cr = bytes.find('\r', cr + 1)) {
    if (cr + 1 < bytes.size() && bytes[cr + 1] == '\n') continue;
    error = Quoted(name) + "は改行に CR だけを使っているため、ケースファイルとして読み込めません。";
    return std::nullopt;
  }
  IniFile ini(std::filesystem::path(name), IniFile::Encoding::Utf8);
  ini.LoadBytes(bytes);
  CaseFile file(std::move(ini));
  file.bom_ = bom;
  if (const auto count = file.file_.Find(kCaseSection, kPlanCountKey)) {
    file.multi_ = true;
    const auto plans = ParseIniInteger(TrimBlanks(*count));
    if (!plans || *plans < 1 || *plans > kMaxPlans) {
      error = Quoted(name) + "のプラン数が正しくありません (1 から 9 まで)。";
      return std::nullopt;
    }
    file.plans_ = *plans;
  } else if (!HasCaseSection(file.file_, "")) {
    error = Quoted(name) + "はケースファイルではありません。";
    return std::nullopt;
  }
  return file;
}

int CaseFile::SelectedPlan() const {
  if (!multi_) return 1;
  const std::int32_t selected = file_.ReadInteger(kCaseSection, kSelectedPlanKey, 1);
  return selected >= 1 && selected <= plans_ ? selected : 1;
}

std::string CaseFile::Prefix(int plan) const {
  return multi_ ? std::string(kPlanSectionPrefix) + std::to_string(plan) + "/" : std::string();
}

std::string CaseFile::PlanName(int plan) const {
  const std::string fallback = std::string(kPlanSectionPrefix) + std::to_string(plan);
  if (!multi_) return fallback;
  const std::string name = file_.ReadString(fallback, kPlanNameKey, "");
  return name.empty() ? fallback : name;
}

CaseDetails CaseFile::Details() const {
  if (!multi_) return {};
  return {file_.ReadString(kCaseSection, kCustomerKey, ""), file_.ReadString(kCaseSection, kConsultantKey, ""),
          DecodeLines(file_.ReadString(kCaseSection, kMemoKey, ""))};
}

bool CaseFile::SetDetails(const CaseDetails& details) {
  MakePlans();
  return file_.WriteString(kCaseSection, kCustomerKey, details.customer) &&
         file_.WriteString(kCaseSection, kConsultantKey, details.consultant) &&
         file_.WriteString(kCaseSection, kMemoKey, EncodeLines(details.memo));
}

void CaseFile::ApplyPlan(int plan, Form& main, CaseState& state) const {
  const std::string prefix = Prefix(plan);
  RestoreCaseConditions(file_, main, state, prefix);
  const auto restore = [&](std::string_view section, const auto& keys) {
    const std::string name = prefix + std::string(section);
    for (const FieldKey& k : keys) {
      const auto value = file_.Find(name, k.key);
      main.SetText(k.field, value ? *value : std::string(FindMainControl(k.field)->text));
    }
  };
  restore(kLoanPlanSection, kLoanPlanKeys);
  restore(kCostDetailSection, kCostDetailKeys);
}

WhatIfRows CaseFile::WhatIfOf(int plan) const {
  const std::string prefix = Prefix(plan);
  WhatIfRows rows;
  rows.rateChanges = WhatIfSection(file_, prefix + std::string(kRateChangeSection), SplitRateChange);
  rows.prepayments = WhatIfSection(file_, prefix + std::string(kPrepaymentSection), SplitPrepayment);
  return rows;
}

void CaseFile::ApplyRates(int plan, Form& options) const {
  const std::string section = Prefix(plan) + std::string(kRateSection);
  for (const TextKey& k : kRateKeys) {
    if (const auto value = file_.Find(section, k.key)) options.SetText(k.field, *value);
  }
}

std::optional<std::string> CaseFile::BadRate(int plan) const {
  const std::string section = Prefix(plan) + std::string(kRateSection);
  for (const TextKey& k : kRateKeys) {
    const auto value = file_.Find(section, k.key);
    if (!value || TryStrToFloat(*value)) continue;
    return "プラン「" + PlanName(plan) + "」の「" + std::string(kRateSection) + "」の「" + std::string(k.key) + "」の値 \"" +
           QuotedField(*value) + "\" は金利の数値ではありません。";
  }
  return std::nullopt;
}

bool CaseFile::HasRates(int plan) const { return file_.HasSection(Prefix(plan) + std::string(kRateSection)); }

CaseFile CaseFile::NewCase(std::string_view planName) {
  CaseFile file(IniFile(std::filesystem::path(), IniFile::Encoding::Utf8));
  for (std::string_view key : {kCustomerKey, kConsultantKey, kMemoKey})
    file.file_.WriteString(kCaseSection, key, "");
  file.file_.WriteString(kCaseSection, kPlanCountKey, "1");
  file.file_.WriteString(kCaseSection, kSelectedPlanKey, "1");
  file.multi_ = true;
  file.SetPlanName(1, planName);
  return file;
}

void CaseFile::MakePlans() {
  if (multi_) return;
  // Sections named as plan 1's would mix with the plan's own once they are renamed: a file of one
  // plan never reads them, so they go.
  for (const std::string& section : PlanSections(1)) file_.RemoveSection(section);
  for (std::string_view section : kPlanSections) {
    if (file_.HasSection(section)) file_.RenameSection(section, PlanSectionName(1) + "/" + std::string(section));
  }
  file_.WriteString(kCaseSection, kPlanCountKey, "1");
  multi_ = true;
}

std::vector<std::string> CaseFile::PlanSections(int plan) const {
  const std::string own = PlanSectionName(plan);
  const std::string prefix = own + "/";
  std::vector<std::string> sections;
  for (std::string& name : file_.SectionNames()) {
    if (name == own || name.compare(0, prefix.size(), prefix) == 0) sections.push_back(std::move(name));
  }
  return sections;
}

bool CaseFile::StorePlan(int plan, const Form& main, std::string* refusedKey) {
  MakePlans();
  const std::string prefix = Prefix(plan);
  if (!WriteCaseConditions(file_, main, prefix, refusedKey)) return false;
  const auto store = [&](std::string_view section, const auto& keys) {
    const std::string name = prefix + std::string(section);
    for (const FieldKey& k : keys) {
      if (!file_.WriteString(name, k.key, main.Text(k.field))) {
        if (refusedKey) *refusedKey = k.key;
        return false;
      }
    }
    return true;
  };
  return store(kLoanPlanSection, kLoanPlanKeys) && store(kCostDetailSection, kCostDetailKeys);
}

bool CaseFile::StoreWhatIf(int plan, const WhatIfRows& rows, std::string* refusedKey) {
  MakePlans();
  const std::string prefix = Prefix(plan);
  const auto store = [&](std::string_view name, const auto& table) {
    const std::string section = prefix + std::string(name);
    for (const std::string& key : file_.KeyNames(section)) {
      const auto row = ParseWholeNumber(key);
      if (!row || *row < 1) continue;
      const bool blank = *row > static_cast<std::int64_t>(table.size()) ||
                         std::all_of(table[*row - 1].begin(), table[*row - 1].end(),
                                     [](const std::string& cell) { return TrimBlanks(cell).empty(); });
      if (blank) file_.RemoveKey(section, key);
    }
    for (std::size_t k = 0; k < table.size(); ++k) {
      const auto& cells = table[k];
      if (std::all_of(cells.begin(), cells.end(), [](const std::string& cell) { return TrimBlanks(cell).empty(); }))
        continue;
      std::string value;
      for (std::size_t c = 0; c < cells.size(); ++c) value += (c ? "," : "") + cells[c];
      if (!file_.WriteString(section, std::to_string(k + 1), value)) {
        if (refusedKey) *refusedKey = std::string(name) + "の" + std::to_string(k + 1) + "行目";
        return false;
      }
    }
    if (file_.HasSection(section) && file_.KeyNames(section).empty()) file_.RemoveSection(section);
    return true;
  };
  return store(kRateChangeSection, rows.rateChanges) && store(kPrepaymentSection, rows.prepayments);
}

bool CaseFile::SetPlanName(int plan, std::string_view name) {
  MakePlans();
  return file_.WriteString(PlanSectionName(plan), kPlanNameKey, name);
}

bool CaseFile::AddPlan(int from, std::string_view name) {
  if (plans_ >= kMaxPlans) return false;
  MakePlans();
  const int plan = plans_ + 1;
  const std::string source = PlanSectionName(from);
  const std::string target = PlanSectionName(plan);
  // Sections of a plan beyond the count (left by hand or by another program) are no part of the copy.
  for (const std::string& section : PlanSections(plan)) file_.RemoveSection(section);
  // The name section first, so that the new plan's sections follow it as they follow the others.
  if (!file_.CopySection(source, target)) file_.WriteString(target, kPlanNameKey, name);
  for (const std::string& section : PlanSections(from)) {
    if (section != source) file_.CopySection(section, target + section.substr(source.size()));
  }
  plans_ = plan;
  file_.WriteString(kCaseSection, kPlanCountKey, std::to_string(plans_));
  SetPlanName(plan, name);
  return true;
}

bool CaseFile::DeletePlan(int plan) {
  if (plans_ <= 1 || plan < 1 || plan > plans_) return false;
  MakePlans();
  for (const std::string& section : PlanSections(plan)) file_.RemoveSection(section);
  for (int later = plan + 1; later <= plans_; ++later) {
    const std::string from = PlanSectionName(later);
    const std::string to = PlanSectionName(later - 1);
    for (const std::string& section : PlanSections(later)) file_.RenameSection(section, to + section.substr(from.size()));
  }
  --plans_;
  file_.WriteString(kCaseSection, kPlanCountKey, std::to_string(plans_));
  return true;
}

void CaseFile::SetSelectedPlan(int plan) {
  MakePlans();
  file_.WriteString(kCaseSection, kSelectedPlanKey, std::to_string(plan));
}

bool CaseFile::SaveTo(const std::filesystem::path& path, std::string& error) const {
  try {
    WriteFileReplacing(path.string(), Bytes());
    return true;
  } catch (const std::system_error& failure) {
    error = Quoted(path.string()) + "を保存できませんでした。" + SaveFailure(failure.code());
    return false;
  }
}

}  // namespace kanaru
