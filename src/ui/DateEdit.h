#pragma once

#include <QDateEdit>

// A date field shown and typed as "dd-mm-yyyy", with an Indonesian calendar
// pop-up. Digits typed over the whole text (Ctrl+A, or the cursor after a
// complete date) start again at the day, so "13032025" or "13-3-2025" gives
// 13 March 2025, and so does "13-03-2025"; "-", "/" or "." move on to the
// next part with it selected.
class DateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    bool movedOn_ = false;  // the last digit completed a part and moved to the next
    bool typing_ = false;   // a whole date is being typed, from its first digit
    QString typed_;         // what was typed of it, separators as "-"
};
