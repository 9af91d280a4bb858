#include "engine/what_if.h"

#include <algorithm>

#include "engine/money.h"

namespace kanaru {

namespace text = what_if_text;

namespace {

bool Blank(std::string_view cell) { return TrimBlanks(cell).empty(); }

template <std::size_t N>
bool BlankRow(const std::array<std::string, N>& row) {
  return std::all_of(row.begin(), row.end(), [](const std::string& cell) { return Blank(cell); });
}

std::string RangeDetail(std::int64_t low, std::int64_t high, std::string_view what) {
  return "には " + std::to_string(low) + " から " + std::to_string(high) + " までの" + std::string(what) +
         "を指定してください。";
}

std::string TooMany(std::string_view table, int row, int limit) {
  return std::string(table) + "の" + std::to_string(row) + "行目は使えません。" + std::string(table) + "は " +
         std::to_string(limit) + " 行までです。";
}

// A whole number within [low, high]; "," between digits is allowed when `commas`.
std::optional<std::int64_t> WholeIn(std::string_view cell, std::int64_t low, std::int64_t high, bool commas) {
  std::string digits(TrimBlanks(cell));
  if (commas) {
    if (!digits.empty() && (digits.front() == ',' || digits.back() == ',')) return std::nullopt;
    digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());
  }
  const auto value = ParseWholeNumber(digits);
  if (!value || *value < low || *value > high) return std::nullopt;
  return value;
}

bool Borrows(const RepaymentPlan& plan, LoanSource source) {
  const SourcePlan& s = plan.sources[static_cast<int>(source)];
  return s.monthly.amount != 0 || s.bonus.amount != 0;
}

constexpr long double kMaxRatePercent = 100;

}  // namespace

bool WhatIfRows::Empty() const {
  return std::all_of(rateChanges.begin(), rateChanges.end(), [](const auto& row) { return BlankRow(row); }) &&
         std::all_of(prepayments.begin(), prepayments.end(), [](const auto& row) { return BlankRow(row); });
}

std::string_view MethodText(PrepaymentMethod method) { return text::kMethods[static_cast<int>(method)]; }

std::string WhatIfRowMessage(std::string_view table, int row, std::string_view column, std::string_view detail) {
  return std::string(table) + "の" + std::to_string(row) + "行目の「" + std::string(column) + "」" +
         std::string(detail);
}

WhatIfReading ReadWhatIf(const WhatIfRows& rows, const RepaymentPlan& plan) {
  WhatIfReading out;
  WhatIf whatIf;
  const int years = plan.years;
  bool inPrepayments = false;
  int faultRow = -1, faultColumn = -1;
  const auto fail = [&](std::string message) {
    out.error = std::move(message);
    out.rows = {};
    out.faultInPrepayments = inPrepayments;
    out.faultRow = faultRow;
    out.faultColumn = faultColumn;
    return out;
  };

  for (std::size_t i = 0; i < rows.rateChanges.size(); ++i) {
    const auto& row = rows.rateChanges[i];
    if (BlankRow(row)) continue;
    const int n = static_cast<int>(i) + 1;
    faultRow = static_cast<int>(i);
    faultColumn = -1;
    if (n > kMaxRateChanges) return fail(TooMany(text::kRateChanges, n, kMaxRateChanges));
    const auto cell = [&](int col, std::string_view detail) {
      faultColumn = col;
      return WhatIfRowMessage(text::kRateChanges, n, text::kRateChangeColumns[col], detail);
    };
    const auto year = WholeIn(row[0], 2, years, false);
    if (!year) return fail(cell(0, RangeDetail(2, years, "整数")));
    const auto rate = TryStrToFloat(row[1]);
    if (!rate || *rate < 0 || *rate > kMaxRatePercent) return fail(cell(1, RangeDetail(0, 100, "数値")));
    if (!Borrows(plan, LoanSource::BankLoan))
      return fail(cell(1, "は、" + std::string(text::kSources[4]) + "の借入額がないため変更できません。"));
    whatIf.rateChanges.push_back({static_cast<int>(*year), *rate});
    out.rows.rateChanges.push_back({std::to_string(*year), std::string(TrimBlanks(row[1]))});
  }

  for (std::size_t i = 0; i < rows.prepayments.size(); ++i) {
    const auto& row = rows.prepayments[i];
    if (BlankRow(row)) continue;
    const int n = static_cast<int>(i) + 1;
    inPrepayments = true;
    faultRow = static_cast<int>(i);
    faultColumn = -1;
    if (n > kMaxPrepayments) return fail(TooMany(text::kPrepayments, n, kMaxPrepayments));
    const auto cell = [&](int col, std::string_view detail) {
      faultColumn = col;
      return WhatIfRowMessage(text::kPrepayments, n, text::kPrepaymentColumns[col], detail);
    };
    Prepayment p;
    const auto year = WholeIn(row[0], 1, years, false);
    if (!year) return fail(cell(0, RangeDetail(1, years, "整数")));
    p.year = static_cast<int>(*year);
    const std::string_view source = TrimBlanks(row[1]);
    const auto found = std::find(text::kSources.begin(), text::kSources.end(), source);
    if (found == text::kSources.end())
      return fail(cell(1, "には 公庫、公庫特別、年金、年金特別、提携ﾛｰﾝ のいずれかを指定してください。"));
    p.source = static_cast<LoanSource>(found - text::kSources.begin());
    if (!Borrows(plan, p.source)) return fail(cell(1, "の" + std::string(source) + "には借入額がありません。"));
    const auto amount = WholeIn(row[2], 1, kMaxPrepaymentManYen, true);
    if (!amount) return fail(cell(2, RangeDetail(1, kMaxPrepaymentManYen, "整数")));
    p.amount = *amount;
    const std::string_view method = TrimBlanks(row[3]);
    if (method == text::kMethods[0]) {
      p.method = PrepaymentMethod::ShortenTerm;
    } else if (method == text::kMethods[1]) {
      p.method = PrepaymentMethod::ReducePayment;
    } else {
      return fail(cell(3, "には 期間短縮 か 返済額軽減 を指定してください。"));
    }
    whatIf.prepayments.push_back(p);
    out.rows.prepayments.push_back(
        {std::to_string(p.year), std::string(source), std::to_string(p.amount), std::string(method)});
  }
  out.whatIf = std::move(whatIf);
  return out;
}

}  // namespace kanaru
