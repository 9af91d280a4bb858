// The .xlsx writer's module (libkanaru_xlsx.so): the writer of xlsx_abi.h, with libxlsxwriter. The
// program loads it when it first writes a workbook.
#include "export/core/xlsx_abi.h"

extern "C" __attribute__((visibility("default"))) const KanaruXlsxFunctions* KanaruXlsxWriter() {
  static const KanaruXlsxFunctions functions{&KanaruXlsxWrite};
  return &functions;
}
