// The spreadsheet module (libkanaru_xlsx.so): the .xlsx application, which writes its workbooks
// with libxlsxwriter. The program loads it when an export first looks for the application.
#include "export/core/xlsx_automation.h"

extern "C" __attribute__((visibility("default"))) kanaru::AutomationHost* KanaruCreateXlsxHost(
    kanaru::FileOpener& opener, kanaru::Clipboard& clipboard) {
  return new kanaru::XlsxHost(opener, clipboard);
}
