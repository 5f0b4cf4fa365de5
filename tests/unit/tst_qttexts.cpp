// Qt's own dialogs, buttons and menus speak Indonesian once the program has
// started: the file dialog of an export, message box buttons, the print
// dialog and the context menu of a text field.

#include "app/Application.h"
#include "reports/PrintAccess.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

// Collects the texts of a menu's actions, skipping separators. Each text is cut at its first tab,
// so a shortcut shown after the tab does not enter the comparison, while mnemonic ampersands stay.
QStringList actionTexts(QMenu* menu)
{
    QStringList out;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            out << a->text().section(u'\t', 0, 0);
    return out;
}

} // namespace

class TestQtTexts : public QObject {
    Q_OBJECT
private slots:
    // Every case relies on prepareApplication having run once on the application that QTEST_MAIN
    // created, before any test reads a text.
    void initTestCase() { prepareApplication(*qobject_cast<QApplication*>(qApp)); }

    // Yes and No keep an ampersand for their mnemonic; OK, Cancel, Save and Close are expected
    // with none.
    void messageBoxButtons_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("text");
        QTest::newRow("Ya") << int(QMessageBox::Yes) << "&Ya";
        QTest::newRow("Tidak") << int(QMessageBox::No) << "&Tidak";
        QTest::newRow("OK") << int(QMessageBox::Ok) << "OK";
        QTest::newRow("Batal") << int(QMessageBox::Cancel) << "Batal";
        QTest::newRow("Simpan") << int(QMessageBox::Save) << "Simpan";
        QTest::newRow("Tutup") << int(QMessageBox::Close) << "Tutup";
    }
    void messageBoxButtons()
    {
        QFETCH(int, button);
        QFETCH(QString, text);
        // The box is built with only the row's one standard button, so button() finds exactly that
        // one; the box is never shown.
        QMessageBox box(QMessageBox::Question, QStringLiteral("GUDARIN"), QStringLiteral("?"),
                        QMessageBox::StandardButton(button));
        QCOMPARE(box.button(QMessageBox::StandardButton(button))->text(), text);
    }

    // What the export's file dialog shows.
    void saveFileDialog()
    {
        QFileDialog d(nullptr, QStringLiteral("Ekspor"));
        // The widget dialog is forced because the labels and button box below are looked up by
        // object name among its children, which a native dialog would not have.
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setNameFilters({QStringLiteral("PDF (*.pdf)")});
        d.show();
        QCOMPARE(d.findChild<QLabel*>(QStringLiteral("lookInLabel"))->text(), QStringLiteral("Cari di:"));
        QCOMPARE(d.findChild<QLabel*>(QStringLiteral("fileNameLabel"))->text(), QStringLiteral("&Nama berkas:"));
        QCOMPARE(d.findChild<QLabel*>(QStringLiteral("fileTypeLabel"))->text(), QStringLiteral("Jenis berkas:"));
        auto* buttons = d.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QCOMPARE(buttons->button(QDialogButtonBox::Save)->text(), QStringLiteral("&Simpan"));
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Batal"));
        d.close();
    }

    // The printer dialog as the preview's print button shows it: through
    // the print module, cancelled, so nothing is drawn.
    void printDialog()
    {
        QString why;
        PrintAccess* access = PrintAccess::instance(&why);
        QVERIFY2(access, qPrintable(why));
        QString title;
        QStringList buttons;
        // print() blocks in the dialog's own event loop, so a 10 ms timer polls for the modal
        // widget. The first time one is active, the timer stops, records the dialog's title and
        // push-button texts, and closes the dialog, which cancels the print.
        QTimer look;
        look.setInterval(10);
        QObject::connect(&look, &QTimer::timeout, [&] {
            QWidget* d = QApplication::activeModalWidget();
            if (!d)
                return;
            look.stop();
            title = d->windowTitle();
            for (QPushButton* b : d->findChildren<QPushButton*>())
                buttons << b->text();
            d->close();
        });
        look.start();
        bool drawn = false;
        // Because the dialog is closed, print must return false and must never call the paint
        // callback that would set drawn.
        QVERIFY(!access->print(nullptr, QStringLiteral("uji"), [&](QPagedPaintDevice&) { return drawn = true; }));
        QVERIFY(!drawn);
        QCOMPARE(title, QStringLiteral("Cetak"));
        QVERIFY2(buttons.contains(QStringLiteral("&Cetak")), qPrintable(buttons.join(u'|')));
        QVERIFY2(buttons.contains(QStringLiteral("Batal")), qPrintable(buttons.join(u'|')));
    }

    void textFieldMenus()
    {
        // The same seven entries, in this order, are expected from both a single-line and a
        // multi-line text field.
        const QStringList expected{QStringLiteral("&Urungkan"),  QStringLiteral("U&langi"), QStringLiteral("Po&tong"),
                                   QStringLiteral("&Salin"),     QStringLiteral("T&empel"), QStringLiteral("Hapus"),
                                   QStringLiteral("Pilih Semua")};
        QLineEdit line;
        // createStandardContextMenu hands the menu to the caller, so unique_ptr deletes it at the
        // end of the test.
        std::unique_ptr<QMenu> lineMenu(line.createStandardContextMenu());
        QCOMPARE(actionTexts(lineMenu.get()), expected);
        QPlainTextEdit text;
        std::unique_ptr<QMenu> textMenu(text.createStandardContextMenu());
        QCOMPARE(actionTexts(textMenu.get()), expected);
    }
};

QTEST_MAIN(TestQtTexts)
#include "tst_qttexts.moc"
