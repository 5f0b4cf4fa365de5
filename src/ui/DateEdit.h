#pragma once

#include <QDateEdit>

class Messages;

// A date field shown and typed as "dd-mm-yyyy", with an Indonesian calendar
// pop-up. Digits typed over the whole text (Ctrl+A, or the cursor after a
// complete date) start again at the day, so "13032025" or "13-3-2025" gives
// 13 March 2025, and so does "13-03-2025"; "-", "/" or "." move on to the
// next part with it selected. Every date field of the program is one.
class DateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);
    // A field named `objectName` for the user as `fieldName`, at least
    // `minimumWidth` wide.
    static DateEdit* make(QWidget* parent, const QString& objectName, const QString& fieldName, int minimumWidth = 120);

    // The field's name in messages ("Tanggal Transaksi"); without one, the
    // text of the label the field is the buddy of, else "Tanggal".
    void setFieldName(const QString& name) { fieldName_ = name; }
    QString fieldName() const;

    // A whole date typed that names no day ("31-11-2026", "29-02-2027") is
    // not put right silently: the field remembers it until another date is
    // typed or chosen, and accept() refuses it.
    QString impossibleText() const { return impossible_; }
    // True when the field holds a date the user meant. Otherwise warns
    // ("Tanggal Transaksi tidak ada: 31-11-2026"), puts the focus on the
    // field with its text selected, and returns false.
    bool accept(Messages& messages);
    // The message for what accept() refuses (empty when it accepts).
    QString problem() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    void noteTyping(const QKeyEvent* e, bool digit, bool separator);
    void separatorTyped(const QKeyEvent* e);
    void wholeDateTyped(int day, int month, int year);
    bool movedOn_ = false; // the last digit completed a part and moved to the next
    bool typing_ = false;  // a whole date is being typed, from its first digit
    QString typed_;        // what was typed of it, separators as "-"
    QString impossible_;   // a whole date typed that names no day, "dd-mm-yyyy"
    QString fieldName_;
    bool typingKey_ = false; // inside keyPressEvent: date changes are the typing's own
};
