// The property-selection dialog on the real windows, started as the program starts them in a folder
// holding the delivered settings file and the delivered sample database (copied as the run script
// copies them): the dialog's controls, a property and a room picked with the keyboard and copied by
// OK into the main window, a case computed from them, Cancel, OK without a room, a failing list.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "engine/case_state.h"
#include "tests/support/memory_form.h"
#include "engine/parameter_tables.h"
#include "windows/txls_string_grid.h"
#include "windows/main_window.h"
#include "windows/option_dialog.h"
#include "windows/splash.h"
#include "engine/case_form.h"
#include "settings/case_document.h"
#include "windows/startup.h"
#include "windows/tatemo_dialog.h"
#include "gui_test_support.h"

// The names of this test, apart from those of the others built with it.
namespace tatemo_dialog_test {
namespace {

using kanaru::Message;
using kanaru::RecordingNotifier;

namespace {

using kanaru::test::DeliveredSettings;
using kanaru::test::U;

const QString kSource = QStringLiteral(KANARU_SOURCE_DIR);
const QString kScreenshots = QString::fromUtf8(qgetenv("KANARU_SCREENSHOTS"));

void CopyFile(const QString& from, const QString& to) {
  QFile::remove(to);
  if (!QFile::copy(from, to)) qFatal("cannot copy %s", qPrintable(from));
}

// The current directory while it lives: the delivered Kanaru.INI and the sample database as the
// folder "tatemo", which the delivered settings name.
struct DataFolder : kanaru::test::SettingsFolder {
  DataFolder() : kanaru::test::SettingsFolder(DeliveredSettings()) {
    QDir(dir.path()).mkdir(QStringLiteral("tatemo"));
    const QDir sample(kSource + QStringLiteral("/resources/tatemo"));
    for (const QString& name : sample.entryList(QDir::Files))
      CopyFile(sample.filePath(name), dir.filePath(QStringLiteral("tatemo/") + name));
  }
};

struct Program : kanaru::test::Program {
  // Clicks btSelectTatemo and runs `answer` on the dialog once it is up; the dialog must be closed
  // by then.
  void SelectTatemo(const std::function<void(TfmTatemo&)>& answer) {
    bool answered = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<TfmTatemo*>(QApplication::activeModalWidget());
      if (!dialog) qFatal("no property-selection dialog");
      answer(*dialog);
      answered = true;
      if (dialog->isVisible()) {
        qWarning("the dialog is still open");
        dialog->reject();
      }
    });
    auto* button = Main().findChild<QPushButton*>(QStringLiteral("btSelectTatemo"));
    QTest::mouseClick(button, Qt::LeftButton);
    if (!answered) qFatal("the dialog was not answered");
  }
};

template <class T>
T* Child(QWidget* root, const char* name) {
  return kanaru::test::Find<T>(root, name);
}

// The user's choice of item `index` with the keyboard: each step down is reported as activated.
void Choose(TfmTatemo& dialog, const char* list, int index) {
  auto* box = Child<QComboBox>(&dialog, list);
  box->setFocus();
  if (box->currentIndex() >= index) box->setCurrentIndex(-1);
  while (box->currentIndex() < index) QTest::keyClick(box, Qt::Key_Down);
}

void Click(TfmTatemo& dialog, const char* button) {
  QTest::mouseClick(Child<QPushButton>(&dialog, button), Qt::LeftButton);
}

QStringList Items(TfmTatemo& dialog, const char* list) {
  auto* box = Child<QComboBox>(&dialog, list);
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

}  // namespace

class TatemoDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { KANARU_FAIL_ON_PROGRAMMING_ERROR(); }

  void DeliveredSettingsShowThePropertyPage() {
    DataFolder folder;
    Program p;
    QVERIFY(p.Form().PageVisible("tsTatemo"));
    QCOMPARE(p.Main().OptionForm().Text("edTatemoDir"), std::string("tatemo"));
    QVERIFY(p.Main().OptionForm().Checked("cbUseTatemo"));
    QVERIFY(!p.Main().OptionForm().Checked("cbUseOnlyNew"));
  }

  void ControlsAndTheSampleList() {
    DataFolder folder;
    Program p;
    p.SelectTatemo([&](TfmTatemo& d) {
      QCOMPARE(d.objectName(), QStringLiteral("fmTatemo"));
      QCOMPARE(d.windowTitle(), U("物件選択"));
      QVERIFY(d.isModal());
      QStringList labels;
      for (QLabel* label : d.findChildren<QLabel*>()) labels << label->text();
      QCOMPARE(labels, (QStringList{U("物件名:"), U("部屋番号:")}));
      QCOMPARE(Child<QPushButton>(&d, "btOK")->text(), U("OK"));
      QVERIFY(Child<QPushButton>(&d, "btOK")->isDefault());
      QCOMPARE(Child<QPushButton>(&d, "btCancel")->text(), U("ｷｬﾝｾﾙ"));

      // Ten properties, every kind listed, no choice; no rooms yet.
      QCOMPARE(Items(d, "coTatemo").size(), 10);
      QCOMPARE(Items(d, "coTatemo").first(), U("ｸﾞﾗﾝｳｯﾄﾞ多摩川台"));
      QCOMPARE(Child<QComboBox>(&d, "coTatemo")->currentIndex(), -1);
      QCOMPARE(d.PropertyKeys().size(), std::size_t{10});
      QCOMPARE(Items(d, "coDetails"), QStringList());

      Choose(d, "coTatemo", 1);
      QCOMPARE(Items(d, "coDetails"), (QStringList{"205", "406", "701"}));
      QCOMPARE(Child<QComboBox>(&d, "coDetails")->currentIndex(), -1);
      QCOMPARE(Child<QComboBox>(&d, "coDetails")->currentText(), QString());
      Choose(d, "coDetails", 1);
      if (!kScreenshots.isEmpty()) d.grab().save(QDir(kScreenshots).filePath(QStringLiteral("tatemo-dialog.png")));
      Click(d, "btCancel");
      QVERIFY(!d.isVisible());
    });
    QCOMPARE(p.notifier.messages, std::vector<Message>{});
    QCOMPARE(p.Text("edTatemoName"), std::string());
    QCOMPARE(p.Text("edHousePrice"), std::string("0"));  // the saved conditions' default, untouched
  }

  // From the delivered sample through OK to the main window's fields, then the case computed.
  void PickAPropertyAndComputeTheCase() {
    struct Case {
      const char* name;
      int property, room;
      std::vector<std::pair<const char*, const char*>> texts;
      int floor_space, locale;
      bool six_floor, standard, premium;
      const char* radio;
      const char* monthly_costs;
    } cases[] = {
        {"condominium with the corporation loan usable", 0, 0,
         {{"edTatemoName", "ｸﾞﾗﾝｳｯﾄﾞ多摩川台"}, {"edRoomNo", "301"}, {"edFloor", "3階"}, {"edType", "Aタイプ"},
          {"edLayout", "3LDK"}, {"edHousePrice", "4280"}, {"edParkPrice", "18000"}, {"edManagePrice", "15800"},
          {"edRepairPrice", "7200"}, {"edRemark", "南向き"}, {"edAddTreasury", "0"}, {"edAddSpecialTreasury", "0"}},
         1, 0, true, true, true, "rbUseTreasury", "41,000"},
        {"condominium with attached corporation loans", 1, 2,
         {{"edTatemoName", "ﾊﾟｰｸﾃﾗｽ千里中央"}, {"edRoomNo", "701"}, {"edFloor", "7階"}, {"edType", "Cタイプ"},
          {"edLayout", "2LDK"}, {"edHousePrice", "2980"}, {"edParkPrice", "9000"}, {"edManagePrice", "10800"},
          {"edRepairPrice", "5100"}, {"edRemark", ""}, {"edAddTreasury", "1500"}, {"edAddSpecialTreasury", "300"}},
         0, 1, true, true, false, "rbAddTreasury", "24,900"},
    };
    for (const Case& c : cases) {
      DataFolder folder;
      Program p;
      p.SelectTatemo([&](TfmTatemo& d) {
        Choose(d, "coTatemo", c.property);
        Choose(d, "coDetails", c.room);
        Click(d, "btOK");
        QVERIFY(!d.isVisible());
      });
      QCOMPARE(p.notifier.messages, std::vector<Message>{});
      for (const auto& [box, text] : c.texts) QCOMPARE(p.Text(box), std::string(text));
      QCOMPARE(p.Form().Index("coFloorSpace"), c.floor_space);
      QCOMPARE(p.Form().Index("coLocale"), c.locale);
      QCOMPARE(p.Form().Checked("cbSixFloor"), c.six_floor);
      QCOMPARE(p.Form().Checked("cbStandardRate"), c.standard);
      QCOMPARE(p.Form().Checked("cbPremiumAnnuity"), c.premium);
      QVERIFY(p.Form().Checked(c.radio));
      const bool attached = std::string(c.radio) == "rbAddTreasury";
      QCOMPARE(p.Main().findChild<QLineEdit*>(QStringLiteral("edAddTreasury"))->isEnabled(), attached);
      QCOMPARE(p.Main().findChild<QLineEdit*>(QStringLiteral("edAddSpecialTreasury"))->isEnabled(), attached);

      // The purchaser and the repayment method, then the two calculations.
      p.Form().SetIndex("coLenOfService", 2);
      p.Form().SetText("edYearlyIncome", "800");
      p.Form().SetText("edSelfFund", "500");
      p.Form().SetText("edAge", "35");
      p.Form().SetIndex("rgAnnuity", 0);
      p.Form().SetIndex("coLoanPeriod", 25);
      for (auto [list, item] : {std::pair{"coFirstUse", 0}, {"coSecondUse", 1}, {"coThirdUse", 2}, {"coFourthUse", 3}})
        p.Form().SetIndex(list, item);
      QMetaObject::invokeMethod(&p.Main(), "btCalcLoanClick");
      QCOMPARE(p.notifier.messages, std::vector<Message>{});
      QVERIFY(p.Text("edLoan") != "0");
      QMetaObject::invokeMethod(&p.Main(), "btCalcClick");
      QCOMPARE(p.notifier.messages, std::vector<Message>{});
      // The monthly costs of the room (parking, management, repair reserve) in the row "その他".
      QCOMPARE(p.Main().PaymentGridWidget()->Cell(2, 6), U(c.monthly_costs));
      QVERIFY(!p.Main().PaymentGridWidget()->Cell(2, 1).isEmpty());
      QVERIFY(!p.Text("edYearlyPayment").empty());
      if (!kScreenshots.isEmpty() && c.property == 0)
        p.Main().grab().save(QDir(kScreenshots).filePath(QStringLiteral("tatemo-case.png")));
    }
  }

  // In a case of several plans the property chosen is asked about once, as one change: はい puts
  // every field it set into every plan (the attached loans with their buttons), and the answer
  // holds for the next choice; a cancelled choice asks nothing.
  void APropertyChosenInACaseOfSeveralPlans() {
    DataFolder folder;
    Program p;
    kanaru::test::ScriptedDialogs dialogs;
    p.Main().SetCaseDialogs(&dialogs);
    p.Main().findChild<QAction*>(QStringLiteral("miAddPlan"))->trigger();
    const auto plan1 = [&](const char* field) {
      const kanaru::CaseFile file = p.Main().Case().WithWindow(p.Form(), p.Main().PlanWhatIf());
      kanaru::CaseForm form(p.notifier);
      kanaru::CaseState state;
      file.ApplyPlan(1, form, state);
      return field[0] == 'r' ? std::string(form.Checked(field) ? "checked" : "") : form.Text(field);
    };
    const auto choose = [&](int property, int room) {
      p.SelectTatemo([&](TfmTatemo& d) {
        Choose(d, "coTatemo", property);
        Choose(d, "coDetails", room);
        Click(d, "btOK");
      });
    };
    dialogs.everyPlan = {true};
    choose(1, 2);
    QCOMPARE(dialogs.asked, QStringList{U("every plan? 物件選択")});
    for (const char* field : {"edTatemoName", "edRoomNo", "edHousePrice", "edAddTreasury", "edParkPrice"})
      QVERIFY2(plan1(field) == p.Text(field), (std::string(field) + ": " + plan1(field) + " / " + p.Text(field)).c_str());
    QCOMPARE(plan1("rbAddTreasury"), std::string("checked"));
    QCOMPARE(plan1("edTatemoName"), std::string("ﾊﾟｰｸﾃﾗｽ千里中央"));
    choose(0, 0);
    QCOMPARE(dialogs.asked.size(), 1);
    QCOMPARE(plan1("edTatemoName"), std::string("ｸﾞﾗﾝｳｯﾄﾞ多摩川台"));
    QCOMPARE(plan1("rbUseTreasury"), std::string("checked"));
    p.SelectTatemo([&](TfmTatemo& d) { d.reject(); });
    QCOMPARE(dialogs.asked.size(), 1);
    QCOMPARE(p.notifier.messages, std::vector<Message>{});
  }

  void OkWithoutARoomKeepsTheDialogOpen() {
    DataFolder folder;
    Program p;
    p.Form().SetText("edHousePrice", "1234");
    p.SelectTatemo([&](TfmTatemo& d) {
      Click(d, "btOK");
      QVERIFY(d.isVisible());
      Choose(d, "coTatemo", 3);
      Click(d, "btOK");
      QVERIFY(d.isVisible());
      Click(d, "btCancel");
    });
    const Message choose{Message::Icon::Error, "物件名と部屋番号を両方選択してください。"};
    QCOMPARE(p.notifier.messages, (std::vector<Message>{choose, choose}));
    QCOMPARE(p.Text("edHousePrice"), std::string("1234"));
  }

  // A failure while listing: the general error box, and the dialog opens with what was listed.
  void AListFailureStillOpensTheDialog() {
    DataFolder folder;
    Program p;
    const std::string short2 = KANARU_TEST_DATA "/tatemo/short2";
    p.Main().OptionForm().SetText("edTatemoDir", short2);
    p.SelectTatemo([&](TfmTatemo& d) {
      QCOMPARE(Items(d, "coTatemo"), QStringList{U("完全な物件")});
      Click(d, "btCancel");
    });
    QCOMPARE(p.notifier.messages,
             (std::vector<Message>{{Message::Icon::Error, "ファイル「" + short2 + "/TData.csv」の2件目のデータは項目が足りません。"}}));
  }

  // A hostile key: the error box when it is chosen; OK then changes nothing.
  void AHostileKeyIsRefused() {
    DataFolder folder;
    Program p;
    p.Main().OptionForm().SetText("edTatemoDir", KANARU_TEST_DATA "/tatemo/hostile");
    p.Form().SetText("edHousePrice", "1234");
    p.SelectTatemo([&](TfmTatemo& d) {
      Choose(d, "coTatemo", 0);
      Choose(d, "coDetails", 0);
      Choose(d, "coTatemo", 1);
      QCOMPARE(Items(d, "coDetails"), QStringList{"1"});
      Click(d, "btOK");
      QVERIFY(d.isVisible());
      Click(d, "btCancel");
    });
    const Message refused{Message::Icon::Error, "物件キー「../outside」はファイル名に使えないため、部屋のデータを読み込めません。"};
    QCOMPARE(p.notifier.messages, (std::vector<Message>{refused, refused}));
    QCOMPARE(p.Text("edHousePrice"), std::string("1234"));
  }
};

KANARU_GUI_TEST_MAIN("tatemo_dialog_test", TatemoDialogTest)

}  // namespace
}  // namespace tatemo_dialog_test

#include "tatemo_dialog_test.moc"
