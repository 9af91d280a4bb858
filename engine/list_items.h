// The items of the main window's drop-down lists and radio group, as the user sees them. UTF-8.
#pragma once

#include <array>
#include <string_view>

namespace kanaru::texts {

inline constexpr std::array<std::string_view, 7> kFloorSpaceItems = {"50㎡以上～55㎡以下", "～75㎡以下", "～95㎡以下", "～125㎡以下", "～165㎡以下", "～175㎡以下", "～280㎡以下"};
inline constexpr std::array<std::string_view, 4> kLocaleItems = {"東京圏", "大阪圏", "名古屋圏・広島圏・福岡圏", "その他地域"};
inline constexpr std::array<std::string_view, 3> kLenOfServiceItems = {"3年未満", "3年以上10年未満", "10年以上"};
inline constexpr std::array<std::string_view, 3> kAnnuityItems = {"厚生年金加入", "国民年金加入", "年金なし"};
inline constexpr std::array<std::string_view, 5> kPriorityItems = {"公庫", "公庫特別", "年金", "年金特別", "提携ﾛｰﾝ"};
// coLoanPeriod items: i + 10 followed by this unit, for i = 0 .. 25.
inline constexpr std::string_view kYearUnit = "年";

}  // namespace kanaru::texts
