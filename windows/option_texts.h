// Texts of the options dialog, as the user sees them: captions, group and row labels, units and
// hints. UTF-8.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace kanaru::texts::option {

// Captions, labels, units and hints of the dialog, as the user sees them. UTF-8.
inline constexpr std::string_view kCaption = "ｵﾌﾟｼｮﾝ設定";
inline constexpr std::string_view kOk = "OK";
inline constexpr std::string_view kCancel = "ｷｬﾝｾﾙ";
inline constexpr std::string_view kPercent = "%";
// The dialog's proportional gothic font, and the one that stands in for it where it is missing.
inline constexpr std::string_view kFont = "ＭＳ Ｐゴシック";
inline constexpr std::string_view kFontStandIn = "IPAPGothic";

struct PageText { std::string_view name, caption; };
inline constexpr std::array<PageText, 6> kPages = {{
    {"tsTreasuryRate", "公庫金利"},
    {"tsAnnuityRate", "年金金利"},
    {"tsOtherRate", "その他金利"},
    {"tsOtherPrice", "諸費用"},
    {"tsProperty", "その他"},
    {"tsHandout", "資金計画書"},
}};

// A group of rate boxes: the page caption it sits on, its caption, its two column headings ("" for
// none) and its boxes row by row, left column first ("" for no box).
struct RateGroupText { std::string_view page, caption, column1, column2; std::array<std::string_view, 4> boxes; };
inline constexpr std::array<RateGroupText, 8> kRateGroups = {{
    {"公庫金利", "基本融資額金利(55㎡以上175㎡以下)", "当初10年間", "11年目以降", {"edTreasuryRate", "edTreasuryRate2", "edNSTreasuryRate", "edNSTreasuryRate2"}},
    {"公庫金利", "特別融資額金利", "当初10年間", "11年目以降", {"edSpecialTreasuryRate", "edSpecialTreasuryRate2", "", ""}},
    {"公庫金利", "基本融資金利(175㎡以上280㎡以下)", "当初10年間", "11年目以降", {"ed280TreasuryRate", "ed280TreasuryRate2", "", ""}},
    {"年金金利", "年金段階金利(一般貸付)", "当初10年間", "11年目以降", {"edAnnuityRate", "edAnnuityRate2", "edAnnuityRateA", "edAnnuityRateA2"}},
    {"年金金利", "年金固定金利(一般貸付)", "25年以内", "30年以上", {"edAnnuity25Rate", "edAnnuity30Rate", "edAnnuity25RateA", "edAnnuity30RateA"}},
    {"年金金利", "年金段階金利(特別貸付)", "当初10年間", "11年目以降", {"edSpecialAnnuityRate", "edSpecialAnnuityRate2", "edSpecialAnnuityRateA", "edSpecialAnnuityRateA2"}},
    {"年金金利", "年金固定金利(特別貸付)", "25年以内", "30年以上", {"edSpecialAnnuity25Rate", "edSpecialAnnuity30Rate", "edSpecialAnnuity25RateA", "edSpecialAnnuity30RateA"}},
    {"その他金利", "提携ﾛｰﾝ金利", "", "", {"edBankLoanRate", "", "", ""}},
}};

// Each rate box: the label of its row ("" for none), its hint and its typing limit (0: none).
struct RateBoxText { std::string_view box, row_label, hint; int limit; };
inline constexpr std::array<RateBoxText, 25> kRateBoxTexts = {{
    {"edTreasuryRate", "基準金利適用:", "当初10年間の公庫の金利が変更できます。", 4},
    {"edSpecialTreasuryRate", "公庫特別金利:", "当初10年間の公庫特別の金利が変更できます。", 4},
    {"edTreasuryRate2", "基準金利適用:", "11年目以降の公庫の金利が変更できます。", 4},
    {"edSpecialTreasuryRate2", "公庫特別金利:", "11年目以降の公庫特別の金利が変更できます。", 4},
    {"edNSTreasuryRate", "基準金利適用外:", "当初10年間の公庫の金利が変更できます。", 4},
    {"edNSTreasuryRate2", "基準金利適用外:", "11年目以降の公庫の金利が変更できます。", 4},
    {"ed280TreasuryRate", "", "当初10年間の公庫の金利が変更できます。", 4},
    {"ed280TreasuryRate2", "", "11年目以降の公庫の金利が変更できます。", 4},
    {"edAnnuityRate", "70㎡～175㎡:", "当初10年間の年金一般の金利が変更できます。", 4},
    {"edAnnuityRate2", "70㎡～175㎡:", "11年目以降の年金一般の金利が変更できます。", 0},
    {"edSpecialAnnuityRate", "70㎡～175㎡:", "当初10年間の年金特別の金利が変更できます。", 4},
    {"edSpecialAnnuityRate2", "70㎡～175㎡:", "11年目以降の年金特別の金利が変更できます。", 0},
    {"edAnnuity25Rate", "70㎡～175㎡:", "返済期間が25年以内の固定金利の年金一般の金利が変更できます。", 4},
    {"edAnnuity30Rate", "70㎡～175㎡:", "返済期間が30年以上の固定金利の年金一般の金利が変更できます。", 0},
    {"edSpecialAnnuity25Rate", "70㎡～175㎡:", "返済期間が25年以内の固定金利の年金特別の金利が変更できます。", 4},
    {"edSpecialAnnuity30Rate", "70㎡～175㎡:", "返済期間が30年以上の固定金利の年金特別の金利が変更できます。", 0},
    {"edAnnuityRateA", "175㎡～280㎡:", "当初10年間の年金一般の金利が変更できます。", 4},
    {"edAnnuityRateA2", "175㎡～280㎡:", "11年目以降の年金一般の金利が変更できます。", 0},
    {"edSpecialAnnuityRateA", "175㎡～280㎡:", "当初10年間の年金特別の金利が変更できます。", 4},
    {"edSpecialAnnuityRateA2", "175㎡～280㎡:", "11年目以降の年金特別の金利が変更できます。", 0},
    {"edAnnuity25RateA", "175㎡～280㎡:", "返済期間が25年以内の固定金利の年金一般の金利が変更できます。", 4},
    {"edAnnuity30RateA", "175㎡～280㎡:", "返済期間が30年以上の固定金利の年金一般の金利が変更できます。", 0},
    {"edSpecialAnnuity25RateA", "175㎡～280㎡:", "返済期間が25年以内の固定金利の年金特別の金利が変更できます。", 4},
    {"edSpecialAnnuity30RateA", "175㎡～280㎡:", "返済期間が30年以上の固定金利の年金特別の金利が変更できます。", 0},
    {"edBankLoanRate", "提携ﾛｰﾝ金利:", "提携ﾛｰﾝの金利が変更できます。", 4},
}};

// Figures of the purchase costs: group, label, box, typing limit, unit label.
struct CostBoxText { std::string_view group, label, box; int limit; std::string_view unit; };
inline constexpr std::array<CostBoxText, 7> kCostBoxes = {{
    {"火災・地震保険", "火災保険基本利率：", "edFireInsuranceRate", 5, "円"},
    {"火災・地震保険", "火災保険長期係数：", "edFireLongTermCoefficient", 5, ""},
    {"火災・地震保険", "地震保険基本利率：", "edEarthquakeInsuranceRate", 5, "円"},
    {"火災・地震保険", "地震保険長期係数：", "edEarthquakeLongTermCoefficient", 5, ""},
    {"火災・地震保険", "建物平均単価：", "edInsuranceUnitPrice", 3, "万円"},
    {"表示登記・保存登記", "区分建物表示登記：", "edDispRegistration", 6, "円"},
    {"表示登記・保存登記", "所有権保存登記：", "edOwnRegistration", 6, "円"},
}};

// Controls of the page "その他": group, control, caption (the label before a text box), hint.
struct OptionControlText { std::string_view group, control, caption, hint; };
inline constexpr std::array<OptionControlText, 8> kOptionControls = {{
    {"借入額の計算時のｵﾌﾟｼｮﾝ", "cb80Check", "公的資金の借入額を物件価格の80%までとする。", "借入額のうちの公的資金を物件価格の80%までとする場合はチェックしてください。"},
    {"借入額の計算時のｵﾌﾟｼｮﾝ", "cbCheckIncome", "公庫の借入額の計算時に年収を考慮する。", "年収から公庫の借入限度額を自動計算します。"},
    {"設定ﾌｧｲﾙへの保存", "cbSaveHouseTerm", "物件条件の保存", "物件条件を保存する場合はチェックしてください。"},
    {"設定ﾌｧｲﾙへの保存", "cbSavePurchaser", "購入者条件の保存", "購入者条件を保存する場合はチェックしてください。"},
    {"ﾀﾃﾓ", "cbUseTatemo", "ﾀﾃﾓの使用", "ﾀﾃﾓのﾃﾞｰﾀを使用可能にします。"},
    {"ﾀﾃﾓ", "cbUseOnlyNew", "新築ﾏﾝｼｮﾝのﾃﾞｰﾀのみ使用", "ﾀﾃﾓのﾃﾞｰﾀのうち新築ﾏﾝｼｮﾝのﾃﾞｰﾀのみを使用します。"},
    {"ﾀﾃﾓ", "edTatemoDir", "ﾀﾃﾓのﾊﾟｽ:", "ﾀﾃﾓのﾃﾞｨﾚｸﾄﾘを入力してください。"},
    {"ﾀﾃﾓ", "bbSelectDir", "", "ﾀﾃﾓのﾃﾞｨﾚｸﾄﾘを選択するのに使用してください。"},
}};

// Fields of the page "資金計画書": field, label, hint, typing limit (0: none; the note is a text of
// several lines without a limit).
struct HandoutFieldText { std::string_view field, label, hint; int limit; };
inline constexpr std::array<HandoutFieldText, 4> kHandoutFields = {{
    {"edCompanyName", "会社名:", "資金計画書に載せる会社名を入力してください。", 30},
    {"edConsultant", "担当者:", "資金計画書に載せる担当者名を入力してください。", 20},
    {"edContact", "連絡先:", "資金計画書に載せる電話番号などの連絡先を入力してください。", 40},
    {"meNote", "注記:", "資金計画書の各ページの下に載せる注記を入力してください。", 0},
}};

inline const RateBoxText& RateText(std::string_view box) {
  return *std::find_if(kRateBoxTexts.begin(), kRateBoxTexts.end(), [&](const RateBoxText& t) { return t.box == box; });
}

}  // namespace kanaru::texts::option
