// A workbook of the model (workbook.h) as an .xlsx file: the model in the plain data of the
// writer's boundary (xlsx_abi.h), handed to the writer, which the program loads as a module.
//
// Paper is A4. The workbook's default font (the "Normal" style's, in which a spreadsheet program
// measures column widths) is the font of its first sheet; each sheet's font goes into all its
// cells and columns, and its widths, measured in its own font, are turned into the default font's.
// Colours of the layout 00BBGGRR become the file's RGB; the system colour of window texts is black,
// other colours outside 00BBGGRR are left automatic.
#pragma once

#include <filesystem>

#include "export/core/workbook.h"
#include "export/core/xlsx_abi.h"

namespace kanaru {

// Writes `book` to `file` with `write`, the writer's temporary files in `temp_folder`. Throws
// WorkbookError with the cause for the user (a sheet name the format refuses, a file that cannot be
// written, ...); a file may then be left half-written.
void WriteXlsxFile(const Workbook& book, const std::filesystem::path& file, const std::filesystem::path& temp_folder,
                   KanaruXlsxWriteFunction write);

}  // namespace kanaru
