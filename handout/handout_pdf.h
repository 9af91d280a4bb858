// Writing the hand-out as a PDF file with Qt's PDF writer, the fonts embedded.
#pragma once

#include <string>
#include <vector>

#include "calc/handout.h"
#include "handout/handout_painter.h"

class QIODevice;

namespace kanaru {

// Messages of writing the hand-out; %s is the file's path.
namespace handout_text {
inline constexpr std::string_view kCannotCreate = "資金計画書をファイル「%s」に保存できませんでした。フォルダに書き込めません。";
inline constexpr std::string_view kCannotWrite =
    "資金計画書をファイル「%s」に保存できませんでした。書き込みに失敗しました（ディスクの空きが足りない可能性があります）。";
inline constexpr std::string_view kNotRegularFile =
    "資金計画書をファイル「%s」に保存できませんでした。通常のファイルではありません（装置やパイプなど）。";
inline constexpr std::string_view kFontMissing = "資金計画書の文字を表示するフォント(IPAゴシック)が見つかりません。";
}  // namespace handout_text

// Writes `document` to the PDF file `path` (UTF-8) by the safe write of the settings and case files
// (WriteFileReplacing): a temporary file beside it, renamed over `path` once complete, so a failure
// leaves no partial file and an existing file as it was; a symbolic link to a file stays and the
// file it names gets the PDF; an existing file that is no regular file (a device, a pipe) is never
// replaced. Returns "" on success, else the message to show: a file name holding a character file
// names may not hold (ForbiddenFileNameMessage), no regular file, a folder that cannot be written,
// a failed write, or no font for the text. Needs a QGuiApplication.
std::string WriteHandoutPdf(const std::string& path, const HandoutDocument& document);

// The resolution the pages are drawn at in a PDF, dots per inch: the device units of DrawnText.
inline constexpr int kHandoutResolution = 1200;

// Writes `document` as a PDF into `device`, open for writing, recording every text drawn into
// `drawn` when given. False when the PDF could not be begun or finished on the device.
bool WriteHandoutPdf(QIODevice& device, const HandoutDocument& document, std::vector<DrawnText>* drawn = nullptr);

// The PDF document's title: "資金計画書", and the customer's name when there is one.
std::string HandoutTitle(const HandoutDocument& document);

}  // namespace kanaru
