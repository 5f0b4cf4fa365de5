#pragma once

#include <QDateEdit>

// A date field shown and typed as "dd-mm-yyyy", with an Indonesian calendar
// pop-up. Digits typed over the whole text (Ctrl+A, or the cursor after a
// complete date) start again at the day, so "13032025" or "13-3-2025" gives
// 13 March 2025; "-", "/" or "." move on to the next part with it selected.
class DateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
};
