// Every message text the user sees from the engine, exactly as the program shows it. UTF-8.
#pragma once

#include <string_view>

namespace kanaru::msg {

// The general error box for a failure that is none of the program's own (its own text is logged,
// never shown), and for a command that ran out of memory.
inline constexpr std::string_view kUnexpectedFailure = "予期しないエラーが発生したため、処理を中断しました。";
inline constexpr std::string_view kOutOfMemory = "メモリが不足しているため、処理を中断しました。";

// Platform conversion failures (shown by the general error box); %s is the offending text as a
// message quotes a field (QuotedField: at most a few dozen characters, control characters as "?").
inline constexpr std::string_view kInvalidInteger = "'%s' は正しい整数値ではありません。";
inline constexpr std::string_view kInvalidFloat = "'%s' は正しい浮動小数点数値ではありません。";

// Repayment command and payment table.
inline constexpr std::string_view kBadLoanAmount = "正しくない借入額があります。";
inline constexpr std::string_view kLoanSumMismatch = "借入総額を各融資額に正しく割り振ってください。";
inline constexpr std::string_view kBadBonusShare = "正しくないﾎﾞｰﾅｽ返済額があります。";
inline constexpr std::string_view kBadMonthlyCost = "物件タブの金額が正しく指定されていません。";
inline constexpr std::string_view kNoLoanPeriod = "返済期間を設定してください。";
// Shown by the general error box when a rate makes an instalment incomputable
// (a rate of -100% a period or below, or an instalment beyond the range of money).
// A fault of the program itself stopped a command (its technical text follows on the next line).
inline constexpr std::string_view kProgramFault = "プログラムの誤りのため、この操作を中止しました。";
inline constexpr std::string_view kPaymentNotComputable = "返済額を計算できません。金利の設定を確認してください。";

// Export grid (TXlsStringGrid): error boxes.
inline constexpr std::string_view kGridNoData = "グリッド内に、コピーするデータがありません。";
inline constexpr std::string_view kGridCopyTooLarge = "コピーする領域がシステムの許容範囲を越えたので、\r\nコピーを中断します。";
inline constexpr std::string_view kGridNoCsvFile = "CSVファイル名が指定されていないか、指定されたファイルが存在しません。";
inline constexpr std::string_view kGridTopRow = "先頭行なので上に移動できません。";
inline constexpr std::string_view kGridBottomRow = "最下位行なので下に移動できません。";
inline constexpr std::string_view kGridPositiveInteger = "1以上の整数を入力してください。";

// Loan limits, loan-amount calculation and recalculation.
inline constexpr std::string_view kBadInputAmount = "金額の指定が正しくない個所があります。";
inline constexpr std::string_view kSelfFundUnit = "総借入額が10万円単位となるように自己資金を設定してください。";
inline constexpr std::string_view kPriorityUnset = "返済方法ﾀﾌﾞの優先順位を設定してください。";
inline constexpr std::string_view kLoanTotalRequired = "「借入総額」は必ず入力してください。";
inline constexpr std::string_view kLoanTotalUnit = "借入総額は10万円単位となるように設定してください。";
inline constexpr std::string_view kChooseFloorSpace = "専有面積を選択してください。";
inline constexpr std::string_view kChooseRegion = "地域を選択してください。";
inline constexpr std::string_view kChooseLenOfService = "「勤続年数」を選択してください。";
inline constexpr std::string_view kLoanSumOverTotal = "融資額の総額は、借入総額以下に設定してください。";

// Input rules of the main window (warning boxes).
inline constexpr std::string_view kBadAmount = "正しい金額を入力してください。";
inline constexpr std::string_view kLoanUnit = "借入額は10万円単位で指定してください。";
inline constexpr std::string_view kLoanFirst = "借入額を先に設定してください。";
inline constexpr std::string_view kTreasuryBonusRule = "公庫のﾎﾞｰﾅｽ返済額は、50万円単位で借入額の40%以下に設定してください。";
inline constexpr std::string_view kAnnuityBonusRule = "年金のﾎﾞｰﾅｽ返済額は、50万円単位で借入額の50%以下に設定してください。";
inline constexpr std::string_view kBankLoanBonusRule = "提携ﾛｰﾝのﾎﾞｰﾅｽ返済額は、10万円単位で借入額の50%以下に設定してください。";
inline constexpr std::string_view kAlreadyPriority1 = "優先順位1で既に指定されています。";
inline constexpr std::string_view kAlreadyPriority2 = "優先順位2で既に指定されています。";
inline constexpr std::string_view kAlreadyPriority3 = "優先順位3で既に指定されています。";
inline constexpr std::string_view kTreasuryStepNeeds25 = "返済期間が25年以上の場合のみ公庫ゆとり返済が使えます。";
inline constexpr std::string_view kAnnuityStepNeeds20 = "返済期間が20年以上の場合のみ年金ｽﾃｯﾌﾟ返済が使えます。";
inline constexpr std::string_view kAgeBeforePeriod = "返済期間設定する前に購入者タブの「年齢」を入力してください。";
inline constexpr std::string_view kAgePlusPeriodMax80 = "最長返済期間は、（購入者の年齢＋返済期間）が80歳以下に設定しなくてはいけません。";
inline constexpr std::string_view kStepPeriod20 = "ｽﾃｯﾌﾟ返済を利用する場合は、返済期間を20年以上にしてください。";
inline constexpr std::string_view kTreasuryStepPeriod25 = "公庫ゆとり返済を利用する場合は、返済期間を25年以上にしてください。";
inline constexpr std::string_view kAgeNotNumber = "「年齢」には数値を入力してください。";
inline constexpr std::string_view kAgeOver70 = "「年齢」が申込日現在70歳未満の方が融資対象者です。";
inline constexpr std::string_view kAgePlusPeriodOver80 = "「年齢」と返済期間の合計を80以下に設定してください。";

// Settings file: error boxes of its loads and saves.
inline constexpr std::string_view kSettingsReadError = "設定ファイル(Kanaru.ini)読み込み時にエラーが発生しました。";
inline constexpr std::string_view kSettingsWriteError = "設定ファイル(Kanaru.ini)書き込み時にエラーが発生しました。";
// The write-error box's detail at close, one line for each key whose value the file cannot hold
// (%s: the key's name); the key keeps the value the file had.
inline constexpr std::string_view kSettingsValueNotStored =
    "「%s」の値には設定ファイルに保存できない文字があるため、前回の値のままです。";

// Options dialog: the rate check on leaving a rate box (warning boxes).
inline constexpr std::string_view kRateInvalid = "正しい金利を入力してください。";
inline constexpr std::string_view kRateOver100 = "金利は100%以下で入力してください。";

// Property name (the report's name prompt and the property-name field): error box
// kForbiddenNameBefore + the forbidden character + kForbiddenNameAfter; a control character, which
// no message can show, is named kControlCharacters.
inline constexpr std::string_view kForbiddenNameBefore = "物件名に";
inline constexpr std::string_view kForbiddenNameAfter = "は、指定できません。";
inline constexpr std::string_view kControlCharacters = "制御文字";

// Spreadsheet export and report: error boxes.
inline constexpr std::string_view kExcelNotStarted = "MS-Excelを起動できませんでした。\r\nMS-Excelのインストールを確認してください。";
inline constexpr std::string_view kOleError = "ＯＬＥ実行中にエラーが発生しました。";
// The report is shown without its schedule sheet, which could not be added (error box).
inline constexpr std::string_view kScheduleSheetNotAdded = "返済予定表のシートを追加できなかったため、報告書は返済予定表なしで表示します。";
// The causes the boxes above give as their detail. %s: a folder or file, then the system's reason.
inline constexpr std::string_view kNoWorkbookProgram = "xlsx形式のファイルを開く表計算ソフトがデスクトップに登録されていません。";
inline constexpr std::string_view kXlsxModuleMissing = "表計算モジュール(libkanaru_xlsx.so)を読み込めません。";
inline constexpr std::string_view kReportFolderFailed = "報告書のフォルダを「%s」の中に作れません（%s）。";
inline constexpr std::string_view kReportNotWritten = "報告書のファイル「%s」を書き込めません（%s）。";
inline constexpr std::string_view kReportNotOpened = "表計算ソフトで報告書のファイル「%s」を開けませんでした。";
// Why the file format refuses a sheet name (%s: the name).
inline constexpr std::string_view kSheetNameEmpty = "シート名が空です。";
inline constexpr std::string_view kSheetNameControl = "シート名に制御文字があります。";
inline constexpr std::string_view kSheetNameTooLong = "シート名「%s」は31文字を超えています。";
inline constexpr std::string_view kSheetNameForbidden = "シート名「%s」に [ ] : * ? / \\ のいずれかがあります。";
inline constexpr std::string_view kSheetNameApostrophe = "シート名「%s」はアポストロフィで始まるか終わっています。";
inline constexpr std::string_view kSheetNameTaken = "ブックには既にシート「%s」があります。";
// What the desktop's opener said, after the line above. %s: the opener's name, then its exit
// status, its signal's number or the system's reason why it could not be started.
inline constexpr std::string_view kOpenerExitStatus = "%sは終了コード%sで終了しました。";
inline constexpr std::string_view kOpenerSignal = "%sはシグナル%sで終了しました。";
inline constexpr std::string_view kOpenerNotStarted = "%sを起動できません（%s）。";

// Property selection: the dialog's own message (error box), and the failures of reading the
// property database shown by the general error box. %s stand for, in order, the file's path, the
// record's number counted from 1, the field's meaning and the field's text (as QuotedField gives
// it).
inline constexpr std::string_view kTatemoChooseBoth = "物件名と部屋番号を両方選択してください。";
inline constexpr std::string_view kTatemoFileMissing = "ファイル「%s」が見つかりません。";
inline constexpr std::string_view kTatemoFileUnreadable = "ファイル「%s」を読み込めません。";
inline constexpr std::string_view kTatemoFileTooLarge = "ファイル「%s」は64MBを超えるため読み込めません。";
inline constexpr std::string_view kTatemoRecordNotShiftJis = "ファイル「%s」の%s件目のデータはShift_JISのテキストではありません。";
inline constexpr std::string_view kTatemoRecordShort = "ファイル「%s」の%s件目のデータは項目が足りません。";
inline constexpr std::string_view kTatemoBadInteger = "ファイル「%s」の%s件目のデータの%s「%s」は正しい整数値ではありません。";
inline constexpr std::string_view kTatemoBadNumber = "ファイル「%s」の%s件目のデータの%s「%s」は正しい数値ではありません。";
// %s: the property key.
inline constexpr std::string_view kTatemoBadKey = "物件キー「%s」はファイル名に使えないため、部屋のデータを読み込めません。";
// Field meanings named in the conversion failures.
inline constexpr std::string_view kTatemoFloors = "階数";
inline constexpr std::string_view kTatemoRegion = "地域";
inline constexpr std::string_view kTatemoArea = "専有面積";

}  // namespace kanaru::msg
