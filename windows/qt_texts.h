// Every caption, label, unit and hint of the main window, as the user sees them. UTF-8.
#pragma once

#include <array>
#include <string_view>

#include "engine/list_items.h"

namespace kanaru::texts {

// One control: its caption (button, check box, radio button, page, menu item) or the label
// before it (fields), the unit label after it, and its hint ("" when it has none).
struct ControlText {
  std::string_view name, caption, unit, hint;
};

inline constexpr std::array<ControlText, 108> kMainControls = {{
    {"btSelectTatemo", "物件選択(&S)...", "", ""},
    {"edTatemoName", "物件名:", "", "物件の名称を入力してください。"},
    {"edRoomNo", "部屋番号:", "", "部屋番号を入力してください。"},
    {"edFloor", "階:", "", "階を入力してください。"},
    {"edType", "ﾀｲﾌﾟ:", "", "タイプを入力してください。"},
    {"edLayout", "間取り:", "", "間取りを入力してください。"},
    {"edRemark", "備考: ", "", ""},
    {"edHousePrice", "住居価格(税込み):", "万円", "物件の価格を税込みで入力してください。 "},
    {"edOtherPrice", "諸費用:", "万円", "物件購入にかかる諸費用を入力してください。"},
    {"cbOtherPriceAuto", "自動計算", "", ""},
    {"coFloorSpace", "専有面積:", "", "物件の専有面積を選択してください。"},
    {"coLocale", "地域:", "", "物件の地域を選択してください。"},
    {"edParkPrice", "駐車料金(月額):", "円", "月額の駐車料金を入力してください。"},
    {"edManagePrice", "管理費(月額):", "円", "月額の管理費を入力してください。"},
    {"edRepairPrice", "修繕維持積立金(月額):", "円", "月額の修繕積立金を入力してください。"},
    {"cbSixFloor", "６階建て以上", "", "マンションが６階建て以上の場合はチェックしてください。"},
    {"rbNoTreasury", "住宅金融公庫利用不可", "", ""},
    {"rbUseTreasury", "住宅金融公庫利用可", "", "住宅金融公庫利用可物件の場合は、こちらを選択してください。"},
    {"rbAddTreasury", "住宅金融公庫付", "", "住宅金融公庫付物件の場合は、こちらを選択してください。"},
    {"edAddTreasury", "基本融資額：", "万円", "住宅金融公庫付物件の場合、物件に付属している公庫融資額を入力してください。"},
    {"edAddSpecialTreasury", "特別融資額：", "万円", "住宅金融公庫付物件の場合、物件に付属している公庫融資額を入力してください。"},
    {"cbStandardRate", "基準金利適用住宅", "", "公庫の基準金利適用住宅に該当する場合はﾁｪｯｸしてください。"},
    {"cbPremiumAnnuity", "年金ﾊﾞﾘｱﾌﾘｰ住宅", "", "年金ﾊﾞﾘｱﾌﾘｰ住宅の場合はﾁｪｯｸしてください。"},
    {"cbFirstLoan", "初めてﾏｲﾎｰﾑ", "", "住居を初めて購入する場合はチェックしてください。"},
    {"cbHousehold", "同居予定者有", "", "同居家族がいる場合はチェックしてください。"},
    {"coLenOfService", "勤続年数:", "", "勤続年数を選択してください。"},
    {"edYearlyIncome", "年収(税込み):", "万円", "年収を税込みで入力してください。"},
    {"edSelfFund", "自己資金(諸費用除く):", "万円", "諸費用を除いた自己資金を入力してください。"},
    {"edOfficeFinance", "社内融資:", "万円", "社内融資を利用する場合は金額を入力してください。"},
    {"edAge", "年齢(１年未満切り上げ）:", "歳", "購入者の年齢を入力してください。（１年未満は切り上げて下さい。）"},
    {"rgAnnuity", "", "", "加入年金を選択してください。"},
    {"cbTreasuryTogether", "公庫併せ貸し", "", ""},
    {"cbTreasuryStep", "公庫ゆとり使用", "", "公庫をゆとり返済する場合はチェックしてください。"},
    {"cbAnnuityStep", "年金ｽﾃｯﾌﾟ使用", "", "年金をｽﾃｯﾌﾟ返済する場合はチェックしてください。"},
    {"cbAnnuity2Phase", "年金段階金利型使用", "", "年金の段階金利を使用する場合はﾁｪｯｸしてください。"},
    {"coLoanPeriod", "返済期間:", "", "返済期間を選択してください。"},
    {"coFirstUse", "優先順位1:", "", "借入の優先順位1番を選択してください。"},
    {"coSecondUse", "優先順位2:", "", "借入の優先順位2番を選択してください。"},
    {"coThirdUse", "優先順位3:", "", "借入の優先順位3番を選択してください。"},
    {"coFourthUse", "優先順位4:", "", "借入の優先順位4番を選択してください。"},
    {"cbTreasuryLifeInsurance", "公庫団信加入", "", ""},
    {"edFireInsurance", "火災保険保険金額:", "万円", "火災保険の保険金額を入力してください。"},
    {"cbEarthquake", "地震保険加入", "", "地震保険に加入する場合は、チェックしてください。"},
    {"edBasisRepairPrice", "修繕積立基金：", "円", ""},
    {"edLoan", "借入総額:", "万円", "借入総額を変更できます。"},
    {"edTreasury", "公庫融資額:", "万円", "住宅金融公庫融資額を変更できます。"},
    {"edBonusTreasury", "", "万円", "ﾎﾞｰﾅｽ時の公庫返済額を入力してください。"},
    {"edSpecialTreasury", "公庫特別融資額:", "万円", "住宅金融公庫特別融資額を変更できます。"},
    {"edBonusSpecialTreasury", "", "万円", "ﾎﾞｰﾅｽ時の公庫特別返済額を入力してください。"},
    {"edAnnuity", "年金融資額:", "万円", "年金融資額を変更できます。"},
    {"edBonusAnnuity", "", "万円", "ﾎﾞｰﾅｽ時の年金返済額を入力してください。"},
    {"edSpecialAnnuity", "年金特別融資額:", "万円", "年金特別融資額を変更できます。"},
    {"edBonusSpecialAnnuity", "", "万円", "ﾎﾞｰﾅｽ時の年金特別返済額を入力してください。"},
    {"edBankLoan", "提携ﾛｰﾝ:", "万円", "提携ﾛｰﾝ融資額を変更できます。"},
    {"edBonusBankLoan", "", "万円", "ﾎﾞｰﾅｽ時の提携ﾛｰﾝ返済額を入力してください。"},
    {"edOpStampDuty", "ﾛｰﾝ印紙代：", "円", "各ﾛｰﾝの印紙代の合計金額です。"},
    {"edOpLoanCharge", "融資手数料：", "円", "各ﾛｰﾝの融資手数料の合計金額です。"},
    {"edOpMortgageRegist", "抵当権設定登記：", "円", "融資の抵当権を敷地に設定する登記費用(報酬額)と登記免許税の合計金額です。"},
    {"edOpSecurityMoney", "保証料：", "円", "融資先に対する融資金額の保証料の合計金額"},
    {"edOpLifeInsurance", "団信特約料(公庫初年度分)：", "円", "住宅金融公庫の初年度分の団信特約料です。"},
    {"edOpFireInsurance", "火災・地震保険：", "円", "火災保険、地震保険保険料です。"},
    {"edOpRegistration", "表示登記・保存登記：", "円", "表示登記・保存登記費用の目安です。"},
    {"edOpBasisRepairPrice", "修繕積立基金：", "円", "修繕積立基金です。"},
    {"miNew", "新規作成(&N)", "", "新しいｹｰｽを作成します。"},
    {"miOpen", "開く(&O)...", "", "ｹｰｽﾌｧｲﾙを開きます。"},
    {"miSave", "上書き保存(&S)", "", "ｹｰｽをﾌｧｲﾙに保存します。"},
    {"miSaveAs", "名前を付けて保存(&A)...", "", "ｹｰｽを新しい名前のﾌｧｲﾙに保存します。"},
    {"miCaseDetails", "ｹｰｽ情報(&I)...", "", "ｹｰｽの顧客名、担当者、メモを入力します。"},
    {"miRecent", "最近使ったﾌｧｲﾙ(&R)", "", "最近使ったｹｰｽﾌｧｲﾙを開きます。"},
    {"miExcel", "Excelにｺﾋﾟｰ(&E)...", "", "計算結果をExcelｼｰﾄへｺﾋﾟｰします。"},
    {"miPrintHandout", "資金計画書の印刷(&P)...", "", "計算結果の資金計画書を印刷します。"},
    {"miSaveHandout", "資金計画書のPDF保存(&D)...", "", "計算結果の資金計画書をPDFﾌｧｲﾙに保存します。"},
    {"miExit", "終了(&X)", "", "住宅ﾛｰﾝを終了します。"},
    {"miLoan", "借入額計算(&L)", "", "設定された条件から借入額の計算をします。"},
    {"miRecalcLoan", "借入額再計算(&R)", "", "物件価格に対する公的資金の割合、年収に対する公庫の割合から借入額を再計算します。"},
    {"miPayment", "返済額計算(&P)", "", "支払計画から金額を計算します。"},
    {"miSchedule", "返済予定表(&T)...", "", "最後に計算した返済額から年ごとの返済予定表を表示します。"},
    {"miClearHouseTerm", "物件条件ｸﾘｱ(&T)", "", "物件条件ﾀﾌﾞをｸﾘｱします。"},
    {"miClearPurchaser", "購入者条件ｸﾘｱ(&P)", "", "購入者条件ﾀﾌﾞをｸﾘｱします。"},
    {"miClearLoan", "返済方法ｸﾘｱ(&L)", "", "返済方法ﾀﾌﾞをｸﾘｱします。"},
    {"miClearLoanPlan", "借入額ｸﾘｱ(&O)", "", "借入額ﾀﾌﾞをｸﾘｱします。"},
    {"miClearBonusPlan", "ﾎﾞｰﾅｽ返済額ｸﾘｱ(&B)", "", "ﾎﾞｰﾅｽ返済額ﾀﾌﾞをｸﾘｱします。"},
    {"miClearOtherPrice", "諸費用のｸﾘｱ(&H)", "", ""},
    {"miClearResult", "計算結果ｸﾘｱ(&R)", "", "計算結果をｸﾘｱします。"},
    {"miCopyClipboard", "ｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ(&C)", "", "計算結果の一覧をｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰします。"},
    {"miAddPlan", "ﾌﾟﾗﾝの追加(&A)", "", "表示しているﾌﾟﾗﾝをｺﾋﾟｰしてﾌﾟﾗﾝを追加します。"},
    {"miRenamePlan", "ﾌﾟﾗﾝ名の変更(&R)...", "", "表示しているﾌﾟﾗﾝの名前を変更します。"},
    {"miDeletePlan", "ﾌﾟﾗﾝの削除(&D)", "", "表示しているﾌﾟﾗﾝを削除します。"},
    {"miComparePlans", "ﾌﾟﾗﾝの比較(&C)...", "", "ｹｰｽのﾌﾟﾗﾝを並べて比較します。"},
    {"miFindPlans", "最適ﾌﾟﾗﾝの検索(&F)...", "", "条件を満たすﾌﾟﾗﾝのうち、総返済額または毎月返済額が最小のものを検索します。"},
    {"miOption", "ｵﾌﾟｼｮﾝ設定(&O)...", "", "金利、帳票の色などの設定をします。"},
    {"miContent", "目次(&C)", "", "ｶﾅﾙのﾍﾙﾌﾟを表示します。"},
    {"miAbout", "ﾊﾞｰｼﾞｮﾝ情報(&A)...", "", "ﾊﾞｰｼﾞｮﾝ情報を表示します。"},
    {"edYearlyPayment", "年間返済額:", "円", "支払当初の年間返済額を表示します。"},
    {"edPaymentRate", "返済負担率:", "％", "支払当初の年収に対する返済負担率を表示します。"},
    {"edSumOtherPrice", "諸費用合計:", "円", "諸費用の合計金額を表示します。"},
    {"btCalcLoan", "借入額計算(&L)", "", "設定された条件から借入額の計算をします。"},
    {"btCalc", "返済額計算(&C)", "", "支払計画から返済額を計算します。"},
    {"btExcel", "Excelにｺﾋﾟｰ(&E)", "", "計算結果をExcelｼｰﾄにｺﾋﾟｰします。"},
    {"btExit", "終了(&X)", "", "住宅ﾛｰﾝを終了します。"},
    {"tsTatemo", "物件選択", "", ""},
    {"tsHouseTerm", "物件", "", ""},
    {"tsHouseTerm2", "物件2", "", ""},
    {"tsPurchaser", "購入者", "", ""},
    {"tsLoan", "返済方法", "", ""},
    {"tsOther", "諸費用", "", ""},
    {"tsLoanPlan", "借入額", "", ""},
    {"tsOtherPrice", "諸費用", "", ""},
}};

// The texts of `name` in a window's table; a name missing from the table gives empty texts.
template <std::size_t N>
constexpr ControlText TextIn(const std::array<ControlText, N>& table, std::string_view name) {
  for (const auto& t : table)
    if (t.name == name) return t;
  return {name, "", "", ""};
}
constexpr ControlText MainText(std::string_view name) { return TextIn(kMainControls, name); }

inline constexpr std::string_view kMainCaption = "ｶﾅﾙ";
inline constexpr std::string_view kApplicationTitle = "カナル";
inline constexpr std::string_view kTermHeading = "条件設定";
inline constexpr std::string_view kLoanPlanHeading = "支払計画";
inline constexpr std::string_view kTotalColumn = "ﾄｰﾀﾙ";
inline constexpr std::string_view kBonusColumn = "ﾎﾞｰﾅｽ返済分";

// Menu bar captions, left to right.
inline constexpr std::array<std::string_view, 6> kMenus = {"ﾌｧｲﾙ(&F)", "計算(&C)", "編集(&E)", "ﾌﾟﾗﾝ(&P)", "ﾂｰﾙ(&T)", "ﾍﾙﾌﾟ(&H)"};

// Case files: the caption ("name.kanaru [plan name] - ｶﾅﾙ", "*" before the name while there are
// unsaved changes, kUntitled for a case without a file), the file dialogs and the questions.
inline constexpr std::string_view kUntitled = "無題";
inline constexpr std::string_view kModifiedMark = "*";
inline constexpr std::string_view kCaptionSeparator = " - ";
inline constexpr std::string_view kCaseFileFilter = "ｶﾅﾙのｹｰｽﾌｧｲﾙ (*.kanaru)";
inline constexpr std::string_view kAllFilesFilter = "すべてのﾌｧｲﾙ (*)";
inline constexpr std::string_view kCaseFileSuffix = "kanaru";
inline constexpr std::string_view kOpenCaption = "開く";
inline constexpr std::string_view kSaveAsCaption = "名前を付けて保存";
inline constexpr std::string_view kSaveChanges = "変更を保存しますか？";
inline constexpr std::string_view kYes = "はい";
inline constexpr std::string_view kNo = "いいえ";
inline constexpr std::string_view kCancel = "ｷｬﾝｾﾙ";
inline constexpr std::string_view kOk = "OK";
inline constexpr std::string_view kDeletePlanQuestion = "ﾌﾟﾗﾝ「%1」を削除しますか？";
inline constexpr std::string_view kReplaceFile = "ファイル \"%1\" は既にあります。上書きしますか？";
inline constexpr std::string_view kRenamePlanCaption = "ﾌﾟﾗﾝ名の変更";
inline constexpr std::string_view kPlanNameLabel = "ﾌﾟﾗﾝ名:";
inline constexpr std::string_view kPlanNameRequired = "ﾌﾟﾗﾝ名を入力してください。";
inline constexpr std::string_view kPlanNameNotHeld = "このﾌﾟﾗﾝ名はﾌｧｲﾙに書けない文字を含んでいます。";
inline constexpr std::string_view kFieldsNotHeld = "入力欄に改行などﾌｧｲﾙに書けない文字があるため、ﾌﾟﾗﾝを切り替えられません。";

// Shown in the status bar while an input has changed since the results in the window were computed.
inline constexpr std::string_view kStaleResults = "入力が変更されました。計算結果は変更前のものです。";

// The case's details (ﾌｧｲﾙ menu) and the question when a property or purchaser field of a case of
// several plans changes.
inline constexpr std::string_view kCaseDetailsCaption = "ｹｰｽ情報";
inline constexpr std::string_view kCustomerLabel = "顧客名:";
inline constexpr std::string_view kConsultantLabel = "担当者:";
inline constexpr std::string_view kMemoLabel = "メモ:";
inline constexpr std::string_view kCaseDetailsNotHeld = "顧客名と担当者には改行を入力できません。";
inline constexpr std::string_view kAnnuityLabel = "加入年金";
inline constexpr std::string_view kPropertySelection = "物件選択";
inline constexpr std::string_view kChangeNotHeld = "入力欄にﾌｧｲﾙに書けない文字があるため、ほかのﾌﾟﾗﾝに反映できません。";
inline constexpr std::string_view kChangeForEveryPlan =
    "「%1」の変更をすべてのﾌﾟﾗﾝに反映しますか？\r\n(いいえ: 表示中のﾌﾟﾗﾝだけを変更します)";

// The plan comparison window.
inline constexpr std::string_view kCompareCaption = "ﾌﾟﾗﾝ比較";
inline constexpr std::string_view kShowPlan = "このﾌﾟﾗﾝを表示(&S)";
inline constexpr std::string_view kCopyCompare = "ｺﾋﾟｰ(&C)";
inline constexpr std::string_view kCloseCompare = "閉じる";

// The hand-out's PDF: the file dialog's caption and filter.
inline constexpr std::string_view kSaveHandoutCaption = "資金計画書のPDF保存";
inline constexpr std::string_view kPdfFilter = "PDF (*.pdf)";

// Version dialog.
inline constexpr std::string_view kAboutCaption = "ﾊﾞｰｼﾞｮﾝ情報";
inline constexpr std::string_view kAboutProduct = "ｶﾅﾙ";
inline constexpr std::string_view kAboutDescription = "住宅ﾛｰﾝ返済額計算ﾂｰﾙ";
inline constexpr std::string_view kAboutVer = "ver.";
inline constexpr std::string_view kAboutWebHint = "ｶﾅﾙの最新情報を見る。";
// The program's licence, as its file LICENSE and the README's section name it.
inline constexpr std::string_view kAboutLicence = "ﾗｲｾﾝｽ: GNU GPL 第3版以降 (GPL-3.0-or-later)";
inline constexpr std::string_view kAboutOk = "OK";

}  // namespace kanaru::texts
