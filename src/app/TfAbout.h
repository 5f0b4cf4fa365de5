#pragma once

#include <QDialog>

class QLabel;

// The about box: the program's short and long name, the city, the makers.
class TfAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfAbout(QWidget* parent = nullptr);

    QLabel* lNickName;
    QLabel* lName;

    void BitBtn1Click();
};
