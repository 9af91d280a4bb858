// The property selection's rules over the fixture databases in tests/data/tatemo, read from the
// files as the dialog reads them:
//   cases/         seven properties (kinds, floors 5, 6 and 10, the three corporation-loan statuses,
//                  the flags "1", "0", "", a full-width "１", attached loans, a key listed twice,
//                  floors and a region that do not convert, a property without a room file) and
//                  the rooms of K1 (areas 45, 50, 55, 55.5, 95, 175, 175.01, 280, 281, -1 and two
//                  rooms "201");
//   short2/        a complete property and a last record of two fields;
//   short10/       a complete property and a last record of ten fields; F1's last room has seven;
//   bad_area/      a room whose area is "七十";
//   hostile/       keys "ok", "../outside", "a/b", "a\b", ".", "..", "a<TAB>b" and blanks; the file
//                  ../outside.csv exists beside the folder;
//   not_sjis/      a room file with bytes that are not Shift_JIS; not_sjis_list/ a TData.csv so;
//   bad_middle/    four properties, the third with a byte pair that is not Shift_JIS in its name;
//                  the first's name and the first room's number hold a quoted CR LF, its remark a
//                  quoted LF.
// Pipes, device links, oversized files and huge fields are made by the tests in temporary folders.
#include "engine/tatemo.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/errors.h"
#include "engine/messages.h"
#include "settings/tatemo_file.h"
#include "tests/support/memory_tatemo_form.h"
#include "tests/support/reacting_form.h"

namespace kanaru {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

std::string Folder(const std::string& name) { return std::string(KANARU_TEST_DATA) + "/tatemo/" + name; }

// The attached-loan radio button selected in `main`, "" when none.
std::string Radio(const MemoryForm& main) {
  for (const char* name : {"rbNoTreasury", "rbUseTreasury", "rbAddTreasury"})
    if (main.Checked(name)) return name;
  return "";
}

// The text of the ConversionError `action` throws, "" when it throws none.
std::string Failure(const std::function<void()>& action) {
  try {
    action();
  } catch (const ConversionError& error) {
    return error.what();
  }
  return "";
}

// A dialog on a folder, its reads recorded, and a main window with a few fields already set.
struct Dialog {
  MemoryForm options;
  MemoryTatemoForm lists;
  Strings reads;
  RecordingNotifier notifier;
  ReactingForm main;
  TatemoSelection selection{lists, options, [this](const std::string& path) {
                              reads.push_back(path);
                              return ReadTatemoFile(path);
                            }};
  std::string create_failure;

  explicit Dialog(const std::string& folder, bool only_new = false) {
    options.SetText("edTatemoDir", folder);
    options.SetChecked("cbUseOnlyNew", only_new);
    main.SetText("edHousePrice", "1234");
    main.SetText("edRoomNo", "前の部屋");
    main.SetIndex("coFloorSpace", 3);
    main.SetChecked("cbSixFloor", true);
    create_failure = Failure([this] { selection.FormCreate(); });
  }
  std::string ChooseProperty(int index) {
    lists.Choose("coTatemo", index);
    return Failure([this] { selection.coTatemoChange(); });
  }
  int PropertyNamed(const std::string& name) const {
    const Strings items = lists.Items("coTatemo");
    const auto it = std::find(items.begin(), items.end(), name);
    if (it == items.end()) ADD_FAILURE() << "no property " << name;
    return static_cast<int>(it - items.begin());
  }
  int RoomNamed(const std::string& number) const {
    const Strings items = lists.Items("coDetails");
    const auto it = std::find(items.begin(), items.end(), number);
    if (it == items.end()) ADD_FAILURE() << "no room " << number;
    return static_cast<int>(it - items.begin());
  }
  // Chooses the property by name and the room by number; "" when both worked.
  std::string Choose(const std::string& property, const std::string& room) {
    std::string failure = ChooseProperty(PropertyNamed(property));
    if (failure.empty()) lists.Choose("coDetails", RoomNamed(room));
    return failure;
  }
  // OK: the failure text, "" when none; `closed` tells whether the dialog closes.
  std::string Ok(bool* closed = nullptr) {
    bool result = false;
    std::string failure = Failure([&] { result = selection.btOKClick(main, notifier); });
    if (closed) *closed = result;
    return failure;
  }
};

// ----- Listing the properties -----

TEST(TatemoList, ListsEveryPropertyOrOnlyNewCondominiumsInFileOrderWithoutAChoice) {
  struct Case {
    const char* name;
    bool only_new;
    Strings names, keys;
  } cases[] = {
      {"every property",
       false,
       {"新築六階", "中古五階", "新築その他", "重複キー", "階数不正", "地域不正", "部屋なし"},
       {"K1", "K2", "K3", "K1", "K4", "K5", "NOROOM"}},
      // K1's kind has blanks around it; K2 is second-hand, K5 a detached house.
      {"only new condominiums",
       true,
       {"新築六階", "新築その他", "重複キー", "階数不正", "部屋なし"},
       {"K1", "K3", "K1", "K4", "NOROOM"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dialog d(Folder("cases"), c.only_new);
    EXPECT_EQ(d.create_failure, "");
    EXPECT_EQ(d.lists.Items("coTatemo"), c.names);
    EXPECT_EQ(d.selection.PropertyKeys(), c.keys);
    EXPECT_EQ(d.lists.Index("coTatemo"), -1);
    EXPECT_EQ(d.lists.Items("coDetails"), Strings());
    EXPECT_EQ(d.reads, Strings{Folder("cases") + "/TData.csv"});
  }
}

// A new folder under the temporary directory, removed with what it holds when the object goes.
struct ScratchFolder {
  fs::path path;
  explicit ScratchFolder(const std::string& name)
      : path(fs::temp_directory_path() / ("kanaru-tatemo-" + name + "-" + std::to_string(::getpid()))) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~ScratchFolder() { fs::remove_all(path); }
  std::string Text() const { return path.string(); }
};

TEST(TatemoList, FailuresNameTheFileAndKeepThePropertiesListedBeforeThem) {
  const ScratchFolder folder_file("dir"), pipe("pipe"), zero("zero"), big("big");
  fs::create_directories(folder_file.path / "TData.csv");
  // A named pipe that no program writes: opening it for reading would wait for a writer for ever.
  ASSERT_EQ(::mkfifo((pipe.path / "TData.csv").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", zero.path / "TData.csv");
  // One byte above the limit, as a sparse file.
  std::ofstream(big.path / "TData.csv").close();
  fs::resize_file(big.path / "TData.csv", (std::uintmax_t{64} << 20) + 1);
  struct Case {
    const char* name;
    std::string folder;
    Strings listed;
    std::string failure;
  } cases[] = {
      {"last record of two fields", Folder("short2"), {"完全な物件"},
       "ファイル「" + Folder("short2") + "/TData.csv」の2件目のデータは項目が足りません。"},
      {"last record of ten fields is listed", Folder("short10"), {"完全な物件", "途中まで"}, ""},
      {"missing file", Folder("none"), {}, "ファイル「" + Folder("none") + "/TData.csv」が見つかりません。"},
      {"empty folder setting", "", {}, "ファイル「/TData.csv」が見つかりません。"},
      {"not Shift_JIS from the first record", Folder("not_sjis_list"), {},
       "ファイル「" + Folder("not_sjis_list") + "/TData.csv」の1件目のデータはShift_JISのテキストではありません。"},
      // The properties before the bad record are listed; the line break in a name is a space.
      {"a record that is not Shift_JIS in the middle", Folder("bad_middle"), {"ﾊﾟｰｸ ﾊｳｽ", "二番目の物件"},
       "ファイル「" + Folder("bad_middle") + "/TData.csv」の3件目のデータはShift_JISのテキストではありません。"},
      {"a folder named TData.csv", folder_file.Text(), {},
       "ファイル「" + folder_file.Text() + "/TData.csv」を読み込めません。"},
      {"a named pipe", pipe.Text(), {}, "ファイル「" + pipe.Text() + "/TData.csv」を読み込めません。"},
      {"a link to /dev/zero", zero.Text(), {}, "ファイル「" + zero.Text() + "/TData.csv」を読み込めません。"},
      {"a file above 64 MB", big.Text(), {}, "ファイル「" + big.Text() + "/TData.csv」は64MBを超えるため読み込めません。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dialog d(c.folder);
    EXPECT_EQ(d.create_failure, c.failure);
    EXPECT_EQ(d.lists.Items("coTatemo"), c.listed);
    EXPECT_EQ(d.selection.PropertyKeys().size(), c.listed.size());
  }
}

// ----- Listing the rooms -----

TEST(TatemoRooms, ChoosingAPropertyListsItsRoomsWithoutAChoice) {
  Dialog d(Folder("cases"));
  EXPECT_EQ(d.ChooseProperty(0), "");
  EXPECT_EQ(d.lists.Items("coDetails"),
            (Strings{"101", "102", "103", "104", "105", "106", "201", "201", "107", "108", "109", "110"}));
  EXPECT_EQ(d.lists.Index("coDetails"), -1);
  EXPECT_EQ(d.reads.back(), Folder("cases") + "/K1.csv");

  d.lists.Choose("coDetails", 3);
  EXPECT_EQ(d.ChooseProperty(1), "");
  EXPECT_EQ(d.lists.Items("coDetails"), Strings{"501"});
  EXPECT_EQ(d.lists.Index("coDetails"), -1);
}

TEST(TatemoRooms, NoChoiceReadsNothing) {
  Dialog d(Folder("cases"));
  EXPECT_EQ(d.ChooseProperty(-1), "");
  EXPECT_EQ(d.reads.size(), 1u);
}

TEST(TatemoRooms, AFailureKeepsThePreviousRooms) {
  struct Case {
    const char* name;
    std::string folder, property, failure;
  } cases[] = {
      {"missing room file", Folder("cases"), "部屋なし",
       "ファイル「" + Folder("cases") + "/NOROOM.csv」が見つかりません。"},
      {"room file not Shift_JIS", Folder("not_sjis"), "部屋ファイル不正",
       "ファイル「" + Folder("not_sjis") + "/R.csv」の1件目のデータはShift_JISのテキストではありません。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dialog d(c.folder);
    d.lists.AddItem("coDetails", "前の部屋");
    d.lists.Choose("coDetails", 0);
    EXPECT_EQ(d.ChooseProperty(d.PropertyNamed(c.property)), c.failure);
    EXPECT_EQ(d.lists.Items("coDetails"), Strings{"前の部屋"});
    EXPECT_EQ(d.lists.Index("coDetails"), 0);
  }
}

// ----- Keys that are not plain file names -----

TEST(TatemoKeys, OnlyPlainFileNamesNameARoomFile) {
  for (const char* plain : {"T0001", "a.b", "..a", "a..", "物件 1", "ｷｰ"}) EXPECT_TRUE(IsPlainFileName(plain)) << plain;
  for (const char* hostile : {"", ".", "..", "../x", "/etc/passwd", "a/b", "a\\b", "..\\x", "a\tb", "a\x7f", "a\nb"})
    EXPECT_FALSE(IsPlainFileName(hostile)) << hostile;
  EXPECT_FALSE(IsPlainFileName(std::string_view("a\0b", 3)));
}

TEST(TatemoKeys, AHostileKeyIsListedButItsRoomsAreNeverRead) {
  struct Case {
    const char* property;
    const char* shown_key;
  } cases[] = {
      {"親フォルダ", "../outside"}, {"スラッシュ", "a/b"},  {"バックスラッシュ", "a\\b"},
      {"ドット", "."},              {"ドット二つ", ".."}, {"タブ入り", "a?b"},
      {"空白だけ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.property);
    Dialog d(Folder("hostile"));
    EXPECT_EQ(d.create_failure, "");
    ASSERT_EQ(d.lists.Items("coTatemo").size(), 8u);
    const std::string refused =
        std::string("物件キー「") + c.shown_key + "」はファイル名に使えないため、部屋のデータを読み込めません。";

    // The plain key's rooms are listed and one is chosen; then the hostile property.
    ASSERT_EQ(d.Choose("普通のキー", "1"), "");
    EXPECT_EQ(d.ChooseProperty(d.PropertyNamed(c.property)), refused);
    EXPECT_EQ(d.lists.Items("coDetails"), Strings{"1"});

    // OK with the room still chosen changes nothing in the main window and reads nothing.
    const std::size_t reads = d.reads.size();
    bool closed = true;
    EXPECT_EQ(d.Ok(&closed), refused);
    EXPECT_FALSE(closed);
    EXPECT_EQ(d.reads.size(), reads);
    EXPECT_EQ(d.main.Text("edHousePrice"), "1234");
    EXPECT_EQ(d.main.Text("edTatemoName"), "");
    for (const std::string& path : d.reads) EXPECT_EQ(path.find("outside"), std::string::npos) << path;
  }
}

TEST(TatemoPaths, TheFolderTextIsUsedUnchanged) {
  EXPECT_EQ(TatemoPath("", "TData.csv"), "/TData.csv");
  EXPECT_EQ(TatemoPath("/data/tatemo", "K1.csv"), "/data/tatemo/K1.csv");
  EXPECT_EQ(TatemoPath("tatemo/", "TData.csv"), "tatemo//TData.csv");
  EXPECT_EQ(TatemoPath("C:\\ﾀﾃﾓ", "TData.csv"), "C:\\ﾀﾃﾓ/TData.csv");
}

// ----- OK -----

TEST(TatemoOk, WithoutBothChoicesShowsTheMessageAndChangesNothing) {
  struct Case {
    const char* name;
    int property, room;
  } cases[] = {{"nothing chosen", -1, -1}, {"no room chosen", 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dialog d(Folder("cases"));
    if (c.property >= 0) {
      ASSERT_EQ(d.ChooseProperty(c.property), "");
    }
    d.lists.Choose("coDetails", c.room);
    const std::size_t reads = d.reads.size();
    bool closed = true;
    EXPECT_EQ(d.Ok(&closed), "");
    EXPECT_FALSE(closed);
    EXPECT_EQ(d.notifier.messages, (std::vector<Message>{{Message::Icon::Error, "物件名と部屋番号を両方選択してください。"}}));
    EXPECT_EQ(d.reads.size(), reads);
    EXPECT_EQ(d.main.Text("edHousePrice"), "1234");
    EXPECT_EQ(d.main.Index("coFloorSpace"), 3);
    EXPECT_TRUE(d.main.Checked("cbSixFloor"));
  }
}

TEST(TatemoOk, CopiesThePropertyAndTheRoom) {
  Dialog d(Folder("cases"));
  d.main.SetChecked("cbOtherPriceAuto", true);
  d.main.SetText("edOtherPrice", "50");
  ASSERT_EQ(d.Choose("新築六階", "102"), "");
  bool closed = false;
  EXPECT_EQ(d.Ok(&closed), "");
  EXPECT_TRUE(closed);
  EXPECT_TRUE(d.notifier.messages.empty());

  const std::map<std::string, std::string> texts = {
      {"edTatemoName", "新築六階"}, {"edRoomNo", "102"},       {"edFloor", "1階"},         {"edType", "B"},
      {"edLayout", "2LDK"},        {"edHousePrice", "3480"},  {"edParkPrice", "10000"},   {"edManagePrice", "11000"},
      {"edRepairPrice", "5000"},   {"edRemark", ""},          {"edAddTreasury", "1500"},  {"edAddSpecialTreasury", "300"},
      {"edOtherPrice", ""},
  };
  for (const auto& [box, text] : texts) EXPECT_EQ(d.main.Text(box), text) << box;
  EXPECT_TRUE(d.main.Checked("cbSixFloor"));
  EXPECT_EQ(d.main.Index("coLocale"), 1);
  EXPECT_TRUE(d.main.Checked("cbStandardRate"));
  EXPECT_TRUE(d.main.Checked("cbPremiumAnnuity"));
  EXPECT_EQ(Radio(d.main), "rbAddTreasury");
  EXPECT_TRUE(d.main.Enabled("edAddTreasury"));
  EXPECT_TRUE(d.main.Enabled("edAddSpecialTreasury"));
  EXPECT_EQ(d.main.Index("coFloorSpace"), 0);
  // The clear leaves the automatic-cost box alone.
  EXPECT_TRUE(d.main.Checked("cbOtherPriceAuto"));
}

TEST(TatemoOk, FloorsFlagsRegionAndCorporationStatus) {
  struct Case {
    const char* property;
    bool six_floor;
    int locale;
    bool standard, premium;
    const char* radio;
    bool attached_enabled;
    const char* add, *add_special;
  } cases[] = {
      {"新築六階", true, 1, true, true, "rbAddTreasury", true, "1500", "300"},
      // five floors, flags "0", 住宅金融公庫利用可
      {"中古五階", false, 3, false, false, "rbUseTreasury", false, "", ""},
      // ten floors, full-width "１" and an empty flag, any other status; the attached loans are
      // copied into the disabled boxes
      {"新築その他", true, 0, false, false, "rbNoTreasury", false, "990", "10"},
      // listed second under the key K1: the first record of K1 is copied
      {"重複キー", true, 1, true, true, "rbAddTreasury", true, "1500", "300"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.property);
    Dialog d(Folder("cases"));
    ASSERT_EQ(d.ChooseProperty(d.PropertyNamed(c.property)), "");
    d.lists.Choose("coDetails", 0);
    EXPECT_EQ(d.Ok(), "");
    EXPECT_EQ(d.main.Text("edTatemoName"), c.property);
    EXPECT_EQ(d.main.Checked("cbSixFloor"), c.six_floor);
    EXPECT_EQ(d.main.Index("coLocale"), c.locale);
    EXPECT_EQ(d.main.Checked("cbStandardRate"), c.standard);
    EXPECT_EQ(d.main.Checked("cbPremiumAnnuity"), c.premium);
    EXPECT_EQ(Radio(d.main), c.radio);
    EXPECT_EQ(d.main.Enabled("edAddTreasury"), c.attached_enabled);
    EXPECT_EQ(d.main.Enabled("edAddSpecialTreasury"), c.attached_enabled);
    EXPECT_EQ(d.main.Text("edAddTreasury"), c.add);
    EXPECT_EQ(d.main.Text("edAddSpecialTreasury"), c.add_special);
  }
}

TEST(TatemoOk, FloorAreaChoosesTheFloorSpace) {
  struct Case {
    const char* room;
    int item;
  } cases[] = {
      {"101", 1},  // 45: below 50
      {"102", 0},  // 50
      {"107", 0},  // 55
      {"103", 1},  // 55.5
      {"109", 2},  // 95
      {"104", 5},  // 175
      {"108", 6},  // 175.01
      {"105", 6},  // 280
      {"106", -1}, // 281: no floor space
      {"110", 1},  // -1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room);
    Dialog d(Folder("cases"));
    ASSERT_EQ(d.Choose("新築六階", c.room), "");
    EXPECT_EQ(d.Ok(), "");
    EXPECT_EQ(d.main.Index("coFloorSpace"), c.item);
    EXPECT_EQ(d.main.Text("edRoomNo"), c.room);
  }
}

TEST(TatemoOk, FloorAreaRuleBoundaries) {
  struct Case {
    long double area;
    int item;
  } cases[] = {{0, 1},  {49.99L, 1}, {50, 0},  {55, 0},   {55.01L, 1}, {75, 1},   {75.01L, 2}, {95, 2},
               {125, 3}, {125.5L, 4}, {165, 4}, {165.1L, 5}, {175, 5},   {280, 6}, {280.001L, -1}, {1e9L, -1}};
  for (const Case& c : cases) EXPECT_EQ(FloorSpaceItemOfArea(c.area), c.item) << static_cast<double>(c.area);
}

TEST(TatemoOk, TwoRoomsWithTheSameNumberCopyTheFirst) {
  Dialog d(Folder("cases"));
  ASSERT_EQ(d.ChooseProperty(0), "");
  d.lists.Choose("coDetails", 7);  // the second "201"
  EXPECT_EQ(d.Ok(), "");
  EXPECT_EQ(d.main.Text("edType"), "G");
  EXPECT_EQ(d.main.Text("edRemark"), "先の201");
  EXPECT_EQ(d.main.Text("edHousePrice"), "4280");
}

TEST(TatemoOk, APropertyBeforeABadRecordIsCopiedWithItsLineBreaksAsSpaces) {
  Dialog d(Folder("bad_middle"));
  ASSERT_NE(d.create_failure, "");
  ASSERT_EQ(d.ChooseProperty(0), "");
  EXPECT_EQ(d.lists.Items("coDetails"), (Strings{"1 01", "102"}));
  d.lists.Choose("coDetails", 0);
  bool closed = false;
  EXPECT_EQ(d.Ok(&closed), "");
  EXPECT_TRUE(closed);
  EXPECT_EQ(d.main.Text("edTatemoName"), "ﾊﾟｰｸ ﾊｳｽ");
  EXPECT_EQ(d.main.Text("edRoomNo"), "1 01");
  EXPECT_EQ(d.main.Text("edRemark"), "南向き 角部屋");
  EXPECT_EQ(d.main.Text("edHousePrice"), "3980");
  EXPECT_EQ(Radio(d.main), "rbUseTreasury");
}

TEST(TatemoOk, AHugeFieldIsQuotedByItsFirstFortyCharacters) {
  const ScratchFolder folder("huge");
  // A property whose number of floors is ten million digits, and its room file.
  std::string record = "H,Huge,-," + std::string(10'000'000, '7');
  for (int field = 4; field < 25; ++field) record += ",";
  std::ofstream(folder.path / "TData.csv") << record << "\r\n";
  std::ofstream(folder.path / "H.csv") << "1,,,,,,,,,,,,,,\r\n";
  Dialog d(folder.Text());
  ASSERT_EQ(d.create_failure, "");
  ASSERT_EQ(d.Choose("Huge", "1"), "");
  EXPECT_EQ(d.Ok(), "ファイル「" + folder.Text() + "/TData.csv」の1件目のデータの階数「" + std::string(40, '7') +
                        "…」は正しい整数値ではありません。");
}

// A failure ends OK where it happens: the property conditions were cleared first and what was
// copied before the failure stays.
TEST(TatemoOk, AFailureKeepsWhatWasCopiedBeforeIt) {
  struct Case {
    const char* name;
    std::string folder;
    std::function<std::string(Dialog&)> choose;
    std::string failure;
    std::map<std::string, std::string> texts;
    bool six_floor;
    int locale, floor_space;
  } cases[] = {
      {"floors that do not convert", Folder("cases"), [](Dialog& d) { return d.Choose("階数不正", "1"); },
       "ファイル「" + Folder("cases") + "/TData.csv」の5件目のデータの階数「六」は正しい整数値ではありません。",
       {{"edTatemoName", "階数不正"}, {"edHousePrice", ""}, {"edRoomNo", "前の部屋"}}, false, -1, -1},
      {"region that does not convert", Folder("cases"), [](Dialog& d) { return d.Choose("地域不正", "1"); },
       "ファイル「" + Folder("cases") + "/TData.csv」の6件目のデータの地域「東京」は正しい整数値ではありません。",
       {{"edTatemoName", "地域不正"}, {"edRoomNo", "前の部屋"}}, false, -1, -1},
      {"area that does not convert", Folder("bad_area"), [](Dialog& d) { return d.Choose("面積不正", "1"); },
       "ファイル「" + Folder("bad_area") + "/A.csv」の1件目のデータの専有面積「七十」は正しい数値ではありません。",
       {{"edRoomNo", "1"}, {"edLayout", "3LDK"}, {"edHousePrice", "3000"}, {"edParkPrice", ""}}, true, 0, -1},
      {"property record of ten fields", Folder("short10"), [](Dialog& d) { return d.Choose("途中まで", "1"); },
       "ファイル「" + Folder("short10") + "/TData.csv」の2件目のデータは項目が足りません。",
       {{"edTatemoName", "途中まで"}, {"edRoomNo", "前の部屋"}}, true, -1, -1},
      {"room record of seven fields", Folder("short10"), [](Dialog& d) { return d.Choose("完全な物件", "2"); },
       "ファイル「" + Folder("short10") + "/F1.csv」の2件目のデータは項目が足りません。",
       {{"edRoomNo", "2"}, {"edFloor", "2階"}, {"edHousePrice", "2500"}, {"edParkPrice", "5000"}, {"edManagePrice", ""}},
       true, 0, 1},
      {"room file gone after the rooms were listed", Folder("cases"),
       [](Dialog& d) {
         const std::string failure = d.Choose("新築六階", "101");
         if (!failure.empty()) return failure;
         // NOROOM's rooms fail to list: the room list keeps K1's rooms and the choice "101".
         return d.ChooseProperty(d.PropertyNamed("部屋なし")).empty() ? std::string("room file read") : std::string();
       },
       "ファイル「" + Folder("cases") + "/NOROOM.csv」が見つかりません。",
       {{"edTatemoName", "部屋なし"}, {"edRoomNo", "101"}, {"edHousePrice", ""}}, true, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dialog d(c.folder);
    ASSERT_EQ(c.choose(d), "");
    bool closed = true;
    EXPECT_EQ(d.Ok(&closed), c.failure);
    EXPECT_FALSE(closed);
    for (const auto& [box, text] : c.texts) EXPECT_EQ(d.main.Text(box), text) << box;
    EXPECT_EQ(d.main.Checked("cbSixFloor"), c.six_floor);
    EXPECT_EQ(d.main.Index("coLocale"), c.locale);
    EXPECT_EQ(d.main.Index("coFloorSpace"), c.floor_space);
  }
}

}  // namespace
}  // namespace kanaru
