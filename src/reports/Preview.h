#pragma once

#include "reports/Engine.h"

#include <QDialog>
#include <QHash>
#include <QString>
#include <memory>

class Messages;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;
class QToolBar;
class QToolButton;

namespace reports {

// What a print operation shows: the prepared pages with what they were
// made from.
struct ShownDocument {
    QString reportObject;                                      // "fr" or "frba"
    QString layout;                                            // as the operation named it
    QString layoutPath;                                        // the file found
    QString templatePath;                                      // minutes: the RTF template read
    QString pdfName;                                           // proposed by the save dialog
    QHash<QString, QString> variables;                         // every variable the providers know, at show time
    QHash<QString, std::shared_ptr<const ResultSet>> datasets; // the datasets the layout reads
    std::shared_ptr<const PreparedReport> pages;
};

// The one door through which documents are shown. The program opens the
// modal preview window; tests install a recorder.
class PreviewDoor {
public:
    virtual ~PreviewDoor() = default;
    virtual void show(const ShownDocument& doc) = 0;
    // Progress while a long document is prepared (pages or rows done, total);
    // none by default.
    virtual ProgressFn progress(const QString& label)
    {
        Q_UNUSED(label);
        return {};
    }
};

// The preview window, modal.
class DialogPreview : public PreviewDoor {
public:
    DialogPreview(Messages* messages, QWidget* parent = nullptr) : messages_(messages), parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    void show(const ShownDocument& doc) override;
    ProgressFn progress(const QString& label) override;

private:
    Messages* messages_;
    QWidget* parent_;
};

// A progress dialog that appears when the work takes more than a moment
// and whose "Batal" cancels it.
ProgressFn progressDialog(QWidget* parent, const QString& label);

class PageView;

// Page navigation, zoom, find, print and export (PDF, RTF, CSV).
class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    PreviewWindow(const ShownDocument& doc, Messages* messages, QWidget* parent = nullptr);

    int currentPage() const { return page_; }
    int pageCount() const;
    double zoom() const;
    void showPage(int page);
    void setZoom(double factor);
    // Finds the next text containing `what` (ignoring case) after the last
    // match and shows its page; false when there is none.
    bool find(const QString& what);
    bool exportTo(const QString& format, const QString& path);
    void print();

private:
    QToolBar* buildToolBar();
    QToolButton* exportButton(QWidget* parent);
    void connectControls();
    void exportAs(const QString& format);
    void updateControls();

    ShownDocument doc_;
    Messages* messages_;
    PageView* view_;
    QScrollArea* scroll_;
    QSpinBox* pageBox_;
    QLabel* pageLabel_;
    QComboBox* zoomBox_;
    QLineEdit* findEdit_;
    QLabel* status_;
    int page_ = 0;
    int findPage_ = 0, findItem_ = -1;
};

} // namespace reports
