// Every caption, label, unit, item and hint of the search window fmFindPlans. UTF-8.
#pragma once

#include <array>
#include <string_view>

#include "windows/qt_texts.h"

namespace kanaru::texts {

inline constexpr std::string_view kFindPlansCaption = "最適ﾌﾟﾗﾝの検索";

inline constexpr std::array<ControlText, 11> kFindPlansControls = {{
    {"edMaxMonthly", "毎月返済額:", "円以下", "毎月返済額(各期間の合計の最大)の上限を入力してください。空欄は上限なしです。"},
    {"edMaxBonus", "ﾎﾞｰﾅｽ返済額:", "円以下", "ﾎﾞｰﾅｽ返済額(各期間の合計の最大)の上限を入力してください。空欄は上限なしです。"},
    {"edMaxRatio", "返済負担率:", "％以下", "返済負担率の上限を入力してください。既定値は年収の上限の基準(年間返済額が年収の5分の1まで)です。空欄は上限なしです。"},
    {"edMaxAge", "完済時年齢:", "歳以下", "完済時の年齢(年齢＋返済期間)の上限を入力してください。"},
    {"coObjective", "目的:", "", "何が最小のﾌﾟﾗﾝを探すかを選択してください。"},
    {"btFindPlans", "検索(&S)", "", "優先順位、返済期間、ゆとり・ｽﾃｯﾌﾟ返済、段階金利とﾎﾞｰﾅｽ返済額のすべての組み合わせから検索します。"},
    {"btCancelFind", "中止(&C)", "", "検索を中止します。"},
    {"cbShowFront", "ﾊﾟﾚｰﾄ最適なﾌﾟﾗﾝを表示(&V)", "", "総返済額と毎月返済額の両方で他のﾌﾟﾗﾝに劣らないﾌﾟﾗﾝを総返済額の順に表示します。"},
    {"sgFoundPlans", "", "", "ﾌﾟﾗﾝに追加する行を選択してください。順位の▸をｸﾘｯｸするか+ｷｰを押すと、借入額が同じでﾎﾞｰﾅｽ返済額だけが違うﾌﾟﾗﾝを表示します(-ｷｰで閉じます)。"},
    {"btAddFoundPlans", "ﾌﾟﾗﾝに追加(&A)", "", "選択した行を「最適n」という名前のﾌﾟﾗﾝとして案件に追加します。"},
    {"btCloseFindPlans", "閉じる", "", ""},
}};

inline constexpr std::array<std::string_view, 2> kObjectiveItems = {"総返済額が最小", "毎月返済額が最小"};

// sgFoundPlans: the column headings; the bonus parts in 万円.
inline constexpr std::array<std::string_view, 16> kFoundPlanColumns = {
    "順位",         "返済期間",       "優先順位",      "ゆとり",         "ｽﾃｯﾌﾟ",
    "段階金利",     "公庫ﾎﾞｰﾅｽ",      "公庫特別ﾎﾞｰﾅｽ", "年金ﾎﾞｰﾅｽ",      "年金特別ﾎﾞｰﾅｽ",
    "提携ﾛｰﾝﾎﾞｰﾅｽ", "毎月返済額(最大)", "ﾎﾞｰﾅｽ返済額(最大)", "返済負担率", "総返済額",
    "利息総額"};
// Beside edMaxRatio: where its default comes from, kDefaultRatioBefore + the ratio + kDefaultRatioAfter.
inline constexpr std::string_view kDefaultRatioBefore = "(既定値 ";
inline constexpr std::string_view kDefaultRatioAfter = "％: 年収の上限の基準)";
// The rank of a split's best plan, with a mark when the plans of the same split that differ only in
// their bonus parts are hidden (kCollapsed) or shown below it (kExpanded); such a plan's rank is
// the split's rank, kVariantRank and its place in the split ("1-2").
inline constexpr std::string_view kCollapsed = "▸ ";
inline constexpr std::string_view kExpanded = "▾ ";
inline constexpr std::string_view kVariantRank = "-";
// A period "35年"; an option in use "○"; the priority order's sources joined by the arrow.
inline constexpr std::string_view kYears = "年";
inline constexpr std::string_view kOptionUsed = "○";
inline constexpr std::string_view kPriorityArrow = "→";
// The count of candidates after a search: kSearched + the count + kCandidates.
inline constexpr std::string_view kSearched = "検索した候補: ";
inline constexpr std::string_view kCandidates = "件";
// The name of an added plan: kFoundPlanName + n, n the lowest number no plan's name has.
inline constexpr std::string_view kFoundPlanName = "最適";
// Adding more plans than a case holds (warning), or fields a case file cannot hold (error).
inline constexpr std::string_view kTooManyPlans = "ﾌﾟﾗﾝは9個までです。選択する行を減らしてください。";
inline constexpr std::string_view kFoundPlansNotHeld = "入力欄に改行などﾌｧｲﾙに書けない文字があるため、ﾌﾟﾗﾝを追加できません。";

}  // namespace kanaru::texts
