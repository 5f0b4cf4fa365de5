#pragma once

#include "shell/Card.h"

#include <QHash>
#include <QStringList>
#include <functional>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QToolButton;
class QVBoxLayout;
class StringGrid;

// cLPLPO_detail: the lines of one LPLPO of the health centre, each with the
// server's suggested request after the report's columns; the request of a
// line is typed on cmLPLPO_detail.
class LplpoDetailCard : public Card {
    Q_OBJECT
public:
    static constexpr auto Name = u"cLPLPO_detail";

    struct Header {
        QString uuid, unit, periode, statusText, status;
    };

    explicit LplpoDetailCard(AppContext& ctx, QWidget* parent = nullptr);

    // Shows the lines of the LPLPO; `back` is the list ("Cetak" icon returns there).
    void open(const Header& header, std::function<void()> back);
    // Reloads the lines and shows the card again (after the request editor).
    void showAgain(bool reload);

    void cLPLPO_detail_btReloadClick();
    void cmLPLPO_detail_btPermintaanClick();
    void cLPLPO_detail_btSalinSaranClick();
    // The printed LPLPO: every line as the server gives it to this screen,
    // with the two signatories chosen on the print panel.
    void cLPLPO_detail_btCetakClick();
    void cLPLPO_detail_btSpecimen1Click();
    void cLPLPO_detail_btSpecimen2Click();

    QLabel* cmLPLPO_detail_edUnit = nullptr;
    QLabel* cmLPLPO_detail_edPeriode = nullptr;
    QLabel* cmLPLPO_detail_edStatus = nullptr;
    QCheckBox* cLPLPO_detail_cbPermintaan = nullptr;
    QToolButton* cLPLPO_detail_btReload = nullptr;
    QToolButton* cmLPLPO_detail_btPermintaan = nullptr;
    QToolButton* cLPLPO_detail_btSalinSaran = nullptr;
    QLabel* cmLPLPO_detail_lbJumlah = nullptr;
    QToolButton* PngSpeedButton11 = nullptr;
    StringGrid* sgLPLPO_detail = nullptr;
    QLabel* cLPLPO_detail_lbSaran = nullptr; // the working of the selected line's suggestion
    QGroupBox* cLPLPO_detail_pCetak = nullptr;
    QToolButton* cLPLPO_detail_btCetak = nullptr;
    QToolButton* cLPLPO_detail_btSpecimen1 = nullptr;
    QToolButton* cLPLPO_detail_btSpecimen2 = nullptr;
    QPlainTextEdit* cLPLPO_detail_mSpecimen1 = nullptr;
    QPlainTextEdit* cLPLPO_detail_mSpecimen2 = nullptr;

    static constexpr int kSaranColumn = 12;

private:
    QGridLayout* buildHeader();
    QHBoxLayout* buildToolbar();
    void buildLinesPane(QVBoxLayout* root);
    QGroupBox* buildPrintPanel();
    void connectHandlers();
    void showWorking();

    Header header_;
    // name, NIP, position of "Mengetahui" and "Yang melaporkan"
    std::pair<QStringList, QStringList> signatories_;
    std::function<void()> back_;
    QHash<QString, QString> working_; // preparation key -> its working, as shown
};
