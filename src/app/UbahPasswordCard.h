#pragma once

#include <QWidget>

struct AppContext;
class QLineEdit;
class QPushButton;

// Change of the own password: old password, new password twice.
class UbahPasswordCard : public QWidget {
    Q_OBJECT
public:
    UbahPasswordCard(AppContext& ctx, QWidget* parent = nullptr);

    void BitBtn5Click();
    void focusOld();

private:
    AppContext& ctx_;
    QLineEdit* edLama;
    QLineEdit* edBaru1;
    QLineEdit* edBaru2;
    QPushButton* BitBtn5;
};
