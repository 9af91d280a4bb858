#include "engine/tatemo.h"

#include <utility>

#include "engine/clear.h"
#include "engine/errors.h"
#include "engine/messages.h"
#include "engine/money.h"

namespace kanaru {

namespace {

constexpr std::string_view kProperties = "coTatemo";
constexpr std::string_view kRooms = "coDetails";

bool IsControlOrDelete(unsigned char c) { return c < 32 || c == 127; }

// The records of one database file: its fields, counted in records of `length` fields. A file that
// is not Shift_JIS from some record on holds the records before that one, and its failure waits
// until a handler needs what lies beyond them.
class Records {
 public:
  Records(std::string path, std::size_t length, const TatemoFileReader& read) : path_(std::move(path)), length_(length) {
    TatemoFile file = read(path_);
    fields_ = std::move(file.fields);
    if (file.undecodable) {
      const std::size_t bad = fields_.size() / length_;
      fields_.resize(bad * length_);
      failure_ = FillIn(msg::kTatemoRecordNotShiftJis, {ShownText(path_), Number(bad * length_)});
    }
  }

  // Throws the failure of a record that is not Shift_JIS, if the file has one.
  void Complete() const {
    if (!failure_.empty()) throw ConversionError(failure_);
  }

  std::size_t FieldCount() const { return fields_.size(); }
  // Field `position` of the record starting at field `start`; a record too short fails.
  const std::string& At(std::size_t start, std::size_t position) const {
    if (start + position >= fields_.size()) throw ConversionError(FillIn(msg::kTatemoRecordShort, {ShownText(path_), Number(start)}));
    return fields_[start + position];
  }
  std::int32_t Int(std::size_t start, std::size_t position, std::string_view meaning) const {
    const std::string& text = At(start, position);
    if (auto value = TryStrToInt(text)) return *value;
    throw ConversionError(FillIn(msg::kTatemoBadInteger, {ShownText(path_), Number(start), meaning, QuotedField(text)}));
  }
  long double Float(std::size_t start, std::size_t position, std::string_view meaning) const {
    const std::string& text = At(start, position);
    if (auto value = TryStrToFloat(text)) return *value;
    throw ConversionError(FillIn(msg::kTatemoBadNumber, {ShownText(path_), Number(start), meaning, QuotedField(text)}));
  }
  // Start of the first record whose field 0 is `key`; FieldCount() when none. A file that is not
  // Shift_JIS from some record on fails unless the key is found before that record.
  std::size_t Find(std::string_view key) const {
    for (std::size_t start = 0; start < fields_.size(); start += length_) {
      if (fields_[start] == key) return start;
    }
    Complete();
    return fields_.size();
  }
 private:
  std::string Number(std::size_t start) const { return std::to_string(start / length_ + 1); }

  std::string path_;
  std::size_t length_;
  std::vector<std::string> fields_;
  std::string failure_;
};

}  // namespace

std::string TatemoPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  path += '/';
  path += name;
  return path;
}

bool IsPlainFileName(std::string_view key) {
  if (key.empty() || key == "." || key == "..") return false;
  for (char c : key) {
    if (c == '/' || c == '\\' || IsControlOrDelete(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

int FloorSpaceItemOfArea(long double area) {
  if (area >= 50 && area <= 55) return 0;
  constexpr long double kUpperBounds[] = {75, 95, 125, 165, 175, 280};
  for (int item = 0; item < 6; ++item) {
    if (area <= kUpperBounds[item]) return item + 1;
  }
  return -1;
}

TatemoSelection::TatemoSelection(TatemoForm& dialog, const Form& options, TatemoFileReader read)
    : dialog_(dialog), options_(options), read_(std::move(read)) {}

std::string TatemoSelection::Path(std::string_view name) const {
  return TatemoPath(options_.Text("edTatemoDir"), name);
}

const std::string& TatemoSelection::ChosenKey() const {
  const int index = dialog_.Index(kProperties);
  if (index < 0 || static_cast<std::size_t>(index) >= PropertyKeys_.size())
    throw ProgrammingError("the property list and its keys differ");
  const std::string& key = PropertyKeys_[static_cast<std::size_t>(index)];
  if (!IsPlainFileName(key)) throw ConversionError(FillIn(msg::kTatemoBadKey, {QuotedField(key)}));
  return key;
}

void TatemoSelection::FormCreate() {
  PropertyKeys_.clear();
  const Records properties(Path(kPropertyFile), kPropertyFields, read_);
  const bool only_new = options_.Checked("cbUseOnlyNew");
  for (std::size_t i = 0; i < properties.FieldCount(); i += kPropertyFields) {
    if (properties.At(i, 2) == kNewCondominium || !only_new) {
      const std::string& name = properties.At(i, 1);
      PropertyKeys_.push_back(properties.At(i, 0));
      dialog_.AddItem(kProperties, name);
    }
  }
  properties.Complete();
}

void TatemoSelection::coTatemoChange() {
  if (dialog_.Index(kProperties) < 0) return;
  const Records rooms(Path(ChosenKey() + std::string(kRoomFileSuffix)), kRoomFields, read_);
  rooms.Complete();
  dialog_.Clear(kRooms);
  for (std::size_t j = 0; j < rooms.FieldCount(); j += kRoomFields) dialog_.AddItem(kRooms, rooms.At(j, 0));
}

bool TatemoSelection::btOKClick(Form& main, Notifier& notifier) {
  if (dialog_.Index(kProperties) < 0 || dialog_.Index(kRooms) < 0) {
    notifier.Error(msg::kTatemoChooseBoth);
    return false;
  }
  const std::string key = ChosenKey();

  ClearHouseTerm(main);
  main.SetText("edTatemoName", dialog_.Text(kProperties));

  {
    const Records properties(Path(kPropertyFile), kPropertyFields, read_);
    const std::size_t i = properties.Find(key);
    if (i < properties.FieldCount()) {
      main.SetChecked("cbSixFloor", properties.Int(i, 3, msg::kTatemoFloors) >= 6);
      main.SetIndex("coLocale", properties.Int(i, 14, msg::kTatemoRegion));
      main.SetChecked("cbStandardRate", properties.At(i, 15) == kFlagYes);
      main.SetChecked("cbPremiumAnnuity", properties.At(i, 18) == kFlagYes);
      const std::string& status = properties.At(i, 12);
      main.SetChecked(status == kTreasuryUsable     ? "rbUseTreasury"
                      : status == kTreasuryAttached ? "rbAddTreasury"
                                                    : "rbNoTreasury",
                      true);
      main.SetText("edAddTreasury", properties.At(i, 16));
      main.SetText("edAddSpecialTreasury", properties.At(i, 17));
    }
  }

  const std::string room = dialog_.Text(kRooms);
  main.SetText("edRoomNo", room);
  const Records rooms(Path(key + std::string(kRoomFileSuffix)), kRoomFields, read_);
  const std::size_t j = rooms.Find(room);
  if (j < rooms.FieldCount()) {
    main.SetText("edFloor", rooms.At(j, 1));
    main.SetText("edType", rooms.At(j, 2));
    main.SetText("edLayout", rooms.At(j, 3));
    main.SetText("edHousePrice", rooms.At(j, 4));
    main.SetIndex("coFloorSpace", FloorSpaceItemOfArea(rooms.Float(j, 5, msg::kTatemoArea)));
    main.SetText("edParkPrice", rooms.At(j, 6));
    main.SetText("edManagePrice", rooms.At(j, 7));
    main.SetText("edRepairPrice", rooms.At(j, 8));
    main.SetText("edRemark", rooms.At(j, 9));
  }
  return true;
}

}  // namespace kanaru
