// The spreadsheet writer (libxlsxwriter, with its zip library) and the
// barcode encoder (zint), opened when a spreadsheet or a label is first made
// rather than at the program's start. The functions below are the ones the
// reports call; each forwards to the library's own (see base/LateLibrary.h).
// A function added to Xlsx.cpp or Barcode.cpp must be added here too: the
// link names it.
#include "base/LateLibrary.h"

#include <xlsxwriter.h>
#include <zint.h>

namespace {

#define GUDARIN_XLSX_FUNCTIONS(X)                                                                                      \
    X(workbook_new_opt)                                                                                                \
    X(workbook_add_format)                                                                                             \
    X(workbook_add_worksheet)                                                                                          \
    X(workbook_close)                                                                                                  \
    X(format_set_align)                                                                                                \
    X(format_set_bg_color)                                                                                             \
    X(format_set_bold)                                                                                                 \
    X(format_set_border)                                                                                               \
    X(format_set_num_format)                                                                                           \
    X(format_set_text_wrap)                                                                                            \
    X(worksheet_freeze_panes)                                                                                          \
    X(worksheet_set_column)                                                                                            \
    X(worksheet_write_datetime)                                                                                        \
    X(worksheet_write_number)                                                                                          \
    X(worksheet_write_string)                                                                                          \
    X(lxw_strerror)

// The same list for the four zint functions forwarded at the end of this file.
#define GUDARIN_ZINT_FUNCTIONS(X)                                                                                      \
    X(ZBarcode_Create)                                                                                                 \
    X(ZBarcode_Encode)                                                                                                 \
    X(ZBarcode_Buffer_Vector)                                                                                          \
    X(ZBarcode_Delete)

// Each table is built from one list by GUDARIN_LATE_TABLE; keeping the two apart means a
// spreadsheet asks only for the spreadsheet library and a label only for the barcode library.
struct Xlsx {
    GUDARIN_LATE_TABLE(GUDARIN_XLSX_FUNCTIONS)
};

struct Zint {
    GUDARIN_LATE_TABLE(GUDARIN_ZINT_FUNCTIONS)
};

// Asks lateTable for the spreadsheet library's table under GUDARIN_XLSXWRITER_SONAME, with a
// readable description alongside; every forwarder below goes through this call each time it runs.
const Xlsx& xlsx()
{
    return lateTable<Xlsx>(GUDARIN_XLSXWRITER_SONAME, "the spreadsheet writer library");
}

// The same for zint, under GUDARIN_ZINT_SONAME.
const Zint& zint()
{
    return lateTable<Zint>(GUDARIN_ZINT_SONAME, "the barcode library");
}

} // namespace

extern "C" {

// These definitions carry the names and C linkage that xlsxwriter.h declares, so the calls in
// Xlsx.cpp link to them; each passes its arguments on unchanged and returns whatever the library
// returns.
lxw_workbook* workbook_new_opt(const char* filename, lxw_workbook_options* options)
{
    return xlsx().workbook_new_opt(filename, options);
}
lxw_format* workbook_add_format(lxw_workbook* workbook)
{
    return xlsx().workbook_add_format(workbook);
}
lxw_worksheet* workbook_add_worksheet(lxw_workbook* workbook, const char* sheetname)
{
    return xlsx().workbook_add_worksheet(workbook, sheetname);
}
// The lxw_error of the close is passed back as is; writeWorkbook in Xlsx.cpp relies on it to tell
// whether the file was actually written.
lxw_error workbook_close(lxw_workbook* workbook)
{
    return xlsx().workbook_close(workbook);
}
// Setters without a result forward the same way; the format they change comes from
// workbook_add_format.
void format_set_align(lxw_format* format, uint8_t alignment)
{
    xlsx().format_set_align(format, alignment);
}
void format_set_bg_color(lxw_format* format, lxw_color_t color)
{
    xlsx().format_set_bg_color(format, color);
}
void format_set_bold(lxw_format* format)
{
    xlsx().format_set_bold(format);
}
void format_set_border(lxw_format* format, uint8_t style)
{
    xlsx().format_set_border(format, style);
}
void format_set_num_format(lxw_format* format, const char* num_format)
{
    xlsx().format_set_num_format(format, num_format);
}
void format_set_text_wrap(lxw_format* format)
{
    xlsx().format_set_text_wrap(format);
}
void worksheet_freeze_panes(lxw_worksheet* worksheet, lxw_row_t row, lxw_col_t col)
{
    xlsx().worksheet_freeze_panes(worksheet, row, col);
}
lxw_error worksheet_set_column(lxw_worksheet* worksheet, lxw_col_t first_col, lxw_col_t last_col, double width,
                               lxw_format* format)
{
    return xlsx().worksheet_set_column(worksheet, first_col, last_col, width, format);
}
lxw_error worksheet_write_datetime(lxw_worksheet* worksheet, lxw_row_t row, lxw_col_t col, lxw_datetime* datetime,
                                   lxw_format* format)
{
    return xlsx().worksheet_write_datetime(worksheet, row, col, datetime, format);
}
lxw_error worksheet_write_number(lxw_worksheet* worksheet, lxw_row_t row, lxw_col_t col, double number,
                                 lxw_format* format)
{
    return xlsx().worksheet_write_number(worksheet, row, col, number, format);
}
lxw_error worksheet_write_string(lxw_worksheet* worksheet, lxw_row_t row, lxw_col_t col, const char* string,
                                 lxw_format* format)
{
    return xlsx().worksheet_write_string(worksheet, row, col, string, format);
}
// The message text belongs to the library; Xlsx.cpp copies it into a QString at once.
char* lxw_strerror(lxw_error error_num)
{
    return xlsx().lxw_strerror(error_num);
}

// The zint forwarders follow the same pattern through zint() instead of xlsx().
zint_symbol* ZBarcode_Create(void)
{
    return zint().ZBarcode_Create();
}
int ZBarcode_Encode(zint_symbol* symbol, const unsigned char* source, int length)
{
    return zint().ZBarcode_Encode(symbol, source, length);
}
int ZBarcode_Buffer_Vector(zint_symbol* symbol, int rotate_angle)
{
    return zint().ZBarcode_Buffer_Vector(symbol, rotate_angle);
}
// Releases a symbol made by ZBarcode_Create through the same library table; nothing is returned.
void ZBarcode_Delete(zint_symbol* symbol)
{
    zint().ZBarcode_Delete(symbol);
}

} // extern "C"
