#pragma once

#include <QString>
#include <functional>

class QPagedPaintDevice;
class QWidget;

// Printing on paper: the printer dialog and the printer itself are Qt Print
// Support's, in a module of their own (libgudarin_print.so, beside the
// program) opened when something is first printed, so that the start to the
// login card does not load Qt Print Support. The module knows Qt only.
class PrintAccess {
public:
    virtual ~PrintAccess() = default;

    // Asks for a printer with the printer dialog, over `parent`, for the
    // document `docName`; when the user accepts, `render` draws the pages on
    // it (at the printer's high resolution, on the full page). False when
    // the dialog was cancelled; when `render` fails the job is aborted.
    virtual bool print(QWidget* parent, const QString& docName,
                       const std::function<bool(QPagedPaintDevice& printer)>& render) = 0;

    // The module's printing, opened on first use and kept for the process;
    // null when the module cannot be opened, with the reason.
    static PrintAccess* instance(QString* why = nullptr);
};

// The module's one entry point, resolved by name.
#define GUDARIN_PRINT_ENTRY "gudarin_print_access"
