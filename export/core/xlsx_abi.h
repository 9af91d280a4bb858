/* The .xlsx writer's boundary: a workbook as plain C data, and the function that writes it. The
 * program loads the writer as a module (libkanaru_xlsx.so, entry KanaruXlsxWriter) when it first
 * writes a workbook; only plain C types cross the boundary and no exception leaves the writer.
 * Rows and columns count from 1; colours are 0xRRGGBB. */
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A cell's look: every cell of a sheet with the same look shares one. */
typedef struct KanaruXlsxLook {
  const char* number_format; /* "" = General */
  int has_fill;
  unsigned fill;
  int border;           /* 0 none, 1 hairline, 2 thin, 3 medium, 4 thick: all four sides */
  int has_border_color; /* else the automatic colour */
  unsigned border_color;
} KanaruXlsxLook;

enum { KANARU_XLSX_EMPTY = 0, KANARU_XLSX_NUMBER = 1, KANARU_XLSX_TEXT = 2, KANARU_XLSX_FORMULA = 3 };

typedef struct KanaruXlsxCell {
  int row, col;
  int kind;          /* KANARU_XLSX_... */
  double number;     /* NUMBER; FORMULA: its value when has_value */
  int has_value;     /* FORMULA: a computed value goes with it */
  const char* text;  /* TEXT; FORMULA: the formula in A1 form with its "=" */
  size_t look;       /* index into the sheet's looks */
} KanaruXlsxCell;

typedef struct KanaruXlsxFont {
  const char* name; /* "" = the file's default */
  int size;         /* points; 0 = the file's default */
  int has_color;
  unsigned color;
  int bold, italic, underline, strikethrough;
} KanaruXlsxFont;

typedef struct KanaruXlsxRange {
  int top, left, bottom, right;
} KanaruXlsxRange;

typedef struct KanaruXlsxSeries {
  const char* name;
  KanaruXlsxRange values, categories;
} KanaruXlsxSeries;

/* A chart of stacked columns. */
typedef struct KanaruXlsxChart {
  int row, col;         /* its top-left cell */
  double width, height; /* points */
  const char* title;
  const char* category_title;
  const char* category_format;
  const char* value_title;
  const char* value_format;
  int legend_bottom; /* else at the right */
  const KanaruXlsxSeries* series;
  size_t series_count;
} KanaruXlsxChart;

typedef struct KanaruXlsxSheet {
  const char* name; /* "" keeps the file's default name */
  int has_font;     /* the sheet's font goes into every cell and column */
  KanaruXlsxFont font;
  const KanaruXlsxLook* looks;
  size_t look_count;
  const KanaruXlsxCell* cells; /* row by row, left to right */
  size_t cell_count;
  const int* width_columns; /* columns with a width of their own, ascending */
  const double* widths;     /* their widths in characters of the workbook's default font */
  size_t width_count;
  int landscape; /* on A4 */
  const char* center_header;
  int fitted; /* fitted to fit_wide pages across and fit_tall down (0: as many as needed) */
  int fit_wide, fit_tall;
  int title_rows[2], title_cols[2]; /* first and last; 0 for none */
  int selection_row, selection_col;
  const KanaruXlsxChart* charts;
  size_t chart_count;
  const int* page_break_rows; /* rows that start a new printed page, ascending, each above 1 */
  size_t page_break_count;
} KanaruXlsxSheet;

typedef struct KanaruXlsxBook {
  const KanaruXlsxSheet* sheets; /* at least one */
  size_t sheet_count;
  size_t active;
  /* The workbook's default font (that of its Normal style): "" and 0 keep the file's own. */
  const char* default_font;
  int default_size;
} KanaruXlsxBook;

/* What KanaruXlsxWrite gives: done, or why not (the reason's text in its error buffer). */
enum {
  KANARU_XLSX_DONE = 0,
  KANARU_XLSX_FAILED = 1,      /* the text says what failed */
  KANARU_XLSX_NOT_WRITTEN = 2, /* the file could not be written; the text is the library's reason */
  KANARU_XLSX_SHEET_REFUSED = 3 /* a sheet could not be added; the text is its name */
};

/* Writes `book` to the file `path`, the library's temporary files in `temp_folder`. The result's
 * text goes into `error` (at most error_size bytes with its terminating zero). */
typedef int (*KanaruXlsxWriteFunction)(const KanaruXlsxBook* book, const char* path, const char* temp_folder,
                                       char* error, size_t error_size);

typedef struct KanaruXlsxFunctions {
  KanaruXlsxWriteFunction write;
} KanaruXlsxFunctions;

/* The writer itself, for the module's table and for the programs that link it. */
int KanaruXlsxWrite(const KanaruXlsxBook* book, const char* path, const char* temp_folder, char* error,
                    size_t error_size);

#ifdef __cplusplus
}
#endif
