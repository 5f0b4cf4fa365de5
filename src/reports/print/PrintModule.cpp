// Printing with Qt Print Support: the module libgudarin_print.so, opened by
// PrintAccess::instance() when something is first printed. It links Qt only;
// the program's own code stays outside it.
#include "reports/PrintAccess.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {

class Print final : public PrintAccess {
public:
    bool print(QWidget* parent, const QString& docName,
               const std::function<bool(QPagedPaintDevice& printer)>& render) override
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setFullPage(true);
        printer.setDocName(docName);
        QPrintDialog dlg(&printer, parent);
        if (dlg.exec() != QDialog::Accepted)
            return false;
        if (!render(printer))
            printer.abort();
        return true;
    }
};

} // namespace

// The entry openModule() resolves: the printing, as the interface's pointer.
extern "C" Q_DECL_EXPORT void* gudarin_print_access()
{
    static Print print;
    return static_cast<PrintAccess*>(&print);
}
