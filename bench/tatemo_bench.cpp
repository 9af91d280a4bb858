// Property selection: filling the property list from a "TData.csv" of 10,000 properties and the
// room list from a room file of 500 rooms, each against reading and splitting the same file alone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/cp932.h"
#include "engine/tatemo.h"
#include "settings/tatemo_file.h"
#include "engine/tstring_list_ex.h"
#include "settings/whole_file.h"
#include "tests/support/memory_form.h"
#include "tests/support/memory_tatemo_form.h"

namespace {

using namespace kanaru;
namespace fs = std::filesystem;

constexpr int kProperties = 10000;
constexpr int kRooms = 500;

// A folder with TData.csv (every other property a new condominium) and the room file R.csv, in
// Shift_JIS with CRLF, removed at exit.
class Database {
 public:
  Database() {
    std::string pattern = (fs::temp_directory_path() / "kanaru-tatemo-bench-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    std::string properties;
    for (int i = 0; i < kProperties; ++i) {
      properties += "P" + std::to_string(i) + ",ｸﾞﾗﾝｳｯﾄﾞ多摩川台" + std::to_string(i) + "番館," +
                    (i % 2 ? "中古ﾏﾝｼｮﾝ" : "新築ﾏﾝｼｮﾝ") +
                    ",14,東京都大田区多摩川台3-12,多摩川台駅,6,86,RC造,2024年3月,架空不動産開発,カナル販売,"
                    "住宅金融公庫利用可,所有権,0,1,0,0,1,さくら管理,40,第一種住居,\"3,480～6,280万円\",南向き中心,"
                    "2024/01/15\r\n";
    }
    std::string rooms;
    for (int i = 0; i < kRooms; ++i) {
      rooms += std::to_string(100 + i) + ",3階,Aタイプ,3LDK,4280,72.45,18000,15800,7200,南向き,12.50,南,販売中,,2024/01/15\r\n";
    }
    WriteFileReplacing(File("TData.csv"), *ToCp932(properties));
    WriteFileReplacing(File("R.csv"), *ToCp932(rooms));
  }
  ~Database() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  std::string Folder() const { return folder_.string(); }
  std::string File(const char* name) const { return (folder_ / name).string(); }

 private:
  fs::path folder_;
};

const Database& Data() {
  static const Database data;
  return data;
}

// FormCreate: the property list, every property listed (cbUseOnlyNew off).
void BM_FillPropertyList(benchmark::State& bench) {
  MemoryForm options;
  options.SetText("edTatemoDir", Data().Folder());
  for (auto _ : bench) {
    MemoryTatemoForm lists;
    TatemoSelection selection(lists, options, ReadTatemoFile);
    selection.FormCreate();
    if (selection.PropertyKeys().size() != kProperties) bench.SkipWithError("wrong property count");
    benchmark::DoNotOptimize(lists);
  }
}

// coTatemoChange: the room list of a property with 500 rooms (the property list holds that one
// property).
void BM_FillRoomList(benchmark::State& bench) {
  MemoryForm options;
  options.SetText("edTatemoDir", Data().Folder());
  const std::string list_file = Data().File("TData.csv");
  std::vector<std::string> one_property(kPropertyFields, "");
  one_property[0] = "R";
  one_property[1] = "Room";
  MemoryTatemoForm lists;
  TatemoSelection selection(lists, options, [&](const std::string& path) {
    return path == list_file ? one_property : ReadTatemoFile(path);
  });
  selection.FormCreate();
  lists.Choose("coTatemo", 0);
  for (auto _ : bench) {
    selection.coTatemoChange();
    if (lists.Items("coDetails").size() != kRooms) bench.SkipWithError("wrong room count");
  }
}

// The same files read whole as Shift_JIS and split by SetCSVText alone.
void BM_ReadAndSplit(benchmark::State& bench, const char* name) {
  const std::string path = Data().File(name);
  for (auto _ : bench) {
    TStringListEx list;
    list.SetCSVText(*FromCp932(ReadFileBytes(path)));
    benchmark::DoNotOptimize(list);
  }
}

// What the conversion costs: the raw bytes split without converting them.
void BM_ReadAndSplitBytes(benchmark::State& bench, const char* name) {
  const std::string path = Data().File(name);
  for (auto _ : bench) {
    TStringListEx list;
    list.SetCSVText(ReadFileBytes(path));
    benchmark::DoNotOptimize(list);
  }
}

}  // namespace

BENCHMARK(BM_FillPropertyList)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadAndSplit, properties, "TData.csv")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadAndSplitBytes, properties, "TData.csv")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillRoomList)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAndSplit, rooms, "R.csv")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAndSplitBytes, rooms, "R.csv")->Unit(benchmark::kMicrosecond);
