// Property selection from the property database (the dialog 物件選択): the property list, the room
// list and the copy of a chosen property and room into the main window's property conditions.
//
// The database is a folder of Shift_JIS CSV files: "TData.csv" with 25 fields per property and one
// room file per property, named by the property's key followed by ".csv", with 15 fields per room.
// A file is one flat sequence of fields (commas and line breaks both separate fields); records are
// recognised only by counting fields. Every field is trimmed of blanks and control characters at
// both ends before it is compared or used.
//
// Failures (a missing or unreadable file, a record whose bytes are not Shift_JIS, a record with
// fewer fields than a position read, a number that does not convert, a key that cannot name a
// file) throw ConversionError with a text for the general error box that names the file and the
// record; a field's text is quoted as QuotedField gives it. The handler ends where the failure
// happens and keeps what it did before it. Records before one that is not Shift_JIS are read as
// usual: the property list shows the properties before it, and OK finds a property or room before
// it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/form.h"
#include "engine/message_text.h"

namespace kanaru {

inline constexpr std::string_view kPropertyFile = "TData.csv";
inline constexpr std::string_view kRoomFileSuffix = ".csv";
inline constexpr std::size_t kPropertyFields = 25;
inline constexpr std::size_t kRoomFields = 15;

// Field 2 of a newly built condominium.
inline constexpr std::string_view kNewCondominium = "新築ﾏﾝｼｮﾝ";
// Field 12, the corporation-loan status: selects rbUseTreasury, rbAddTreasury, else rbNoTreasury.
inline constexpr std::string_view kTreasuryUsable = "住宅金融公庫利用可";
inline constexpr std::string_view kTreasuryAttached = "住宅金融公庫付き";
// The only "yes" of the flags (standard-rate housing, barrier-free).
inline constexpr std::string_view kFlagYes = "1";

// The dialog's two drop-down lists, coTatemo (property names) and coDetails (room numbers).
class TatemoForm {
 public:
  virtual ~TatemoForm() = default;
  // Item index of the choice, -1 for none.
  virtual int Index(std::string_view list) const = 0;
  // The text of the list: its chosen item, "" when none.
  virtual std::string Text(std::string_view list) const = 0;
  // Appends an item; the choice stays as it was (a list filled from empty has no choice).
  virtual void AddItem(std::string_view list, std::string_view item) = 0;
  // Removes every item and the text.
  virtual void Clear(std::string_view list) = 0;
};

// A database file's fields, each trimmed, with every line break inside a field (a quoted CR LF, CR
// or LF) turned into one space, since every field goes into a one-line list or field.
// `undecodable`: the file goes on after `fields` with a field whose bytes are not Shift_JIS; the
// fields before that one are all there.
struct TatemoFile {
  std::vector<std::string> fields;
  bool undecodable = false;

  TatemoFile() = default;
  TatemoFile(std::vector<std::string> all) : fields(std::move(all)) {}  // a file read whole
};

// Reads a database file: its fields, or up to a field that is not Shift_JIS. Throws
// ConversionError naming the file when it is missing, cannot be read, is not a regular file or is
// larger than the program reads.
using TatemoFileReader = std::function<TatemoFile(const std::string& path)>;

// The path of a database file: the folder text unchanged, "/" and the file name (an empty folder
// gives "/TData.csv").
std::string TatemoPath(std::string_view folder, std::string_view name);

// True when `key` is a plain file name, which may name a room file: not empty, not "." or "..", and
// holding no "/", no "\\" and no control character (codes 0 to 31 and 127).
bool IsPlainFileName(std::string_view key);

// The item of coFloorSpace for a floor area x in ㎡: 50 <= x <= 55 item 0, else up to 75 item 1
// (below 50 included), 95 item 2, 125 item 3, 165 item 4, 175 item 5, 280 item 6 (its caption's
// bound); above 280 -1, no floor space.
int FloorSpaceItemOfArea(long double area);

// The dialog's rules. `options` is the options dialog (edTatemoDir, cbUseOnlyNew); the dialog and
// the options outlive this object.
class TatemoSelection {
 public:
  TatemoSelection(TatemoForm& dialog, const Form& options, TatemoFileReader read);

  // Fills coTatemo and PropertyKeys from "TData.csv": every property, or with cbUseOnlyNew checked
  // only those whose field 2 is "新築ﾏﾝｼｮﾝ", in file order. A failure leaves the properties
  // listed before it.
  void FormCreate();

  // A property was chosen: fills coDetails with the room numbers of its room file. A failure (the
  // key not a plain file name included) leaves coDetails as it was.
  void coTatemoChange();

  // Copies the chosen property and room into `main`: with either list unchosen, shows
  // "物件名と部屋番号を両方選択してください。" (error icon) and returns false. Otherwise
  // ClearHouseTerm, edTatemoName, the property's record (cbSixFloor, coLocale, cbStandardRate,
  // cbPremiumAnnuity, the corporation-loan radio button with its reaction, the attached loans),
  // edRoomNo, the room's record (edFloor to edRemark, coFloorSpace by the floor-area rule); returns
  // true (the dialog closes). A record that does not match copies nothing of its part. A key that is
  // not a plain file name fails before anything is changed; a later failure keeps what was copied.
  bool btOKClick(Form& main, Notifier& notifier);

  const std::vector<std::string>& PropertyKeys() const { return PropertyKeys_; }

 private:
  // The chosen property's key, failing when it is not a plain file name.
  const std::string& ChosenKey() const;
  std::string Path(std::string_view name) const;

  TatemoForm& dialog_;
  const Form& options_;
  TatemoFileReader read_;
  std::vector<std::string> PropertyKeys_;
};

}  // namespace kanaru
