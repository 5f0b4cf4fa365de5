/*
 * Wraps a line edit that holds a money, percent or quantity amount. attach() limits the characters
 * and the length the edit takes, and, when an echo label is given, keeps that label showing the
 * amount as read. amount() parses the text by kind through Formats. problem() turns a failed parse
 * into a message, and accept() shows that message and focuses the edit.
 */
#include "ui/AmountField.h"

#include "ui/FocusField.h"
#include "ui/KeyFilter.h"
#include "base/Messages.h"

#include <QLabel>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace {
// Digits before the decimals: prices up to 999.999.999.999, percents up to
// 99.999 (the columns' sizes), quantities within a 32-bit count.
constexpr int kMoneyDigits = 12;
constexpr int kPercentDigits = 5;
constexpr int kQuantityDigits = 9;
} // namespace

// The wrapper is a child of the edit and is deleted with it.
AmountField::AmountField(QLineEdit* edit, const QString& name, Kind kind, QLabel* echo)
    : QObject(edit), edit_(edit), name_(name), kind_(kind), echo_(echo)
{
}

AmountField* AmountField::attach(QLineEdit* edit, const QString& name, Kind kind, QLabel* echo)
{
    auto* f = new AmountField(edit, name, kind, echo);
    // Quantities get a character set without the comma and at most 13 characters. Money and
    // percent allow the comma and up to 24 characters.
    KeyFilter::install(edit, kind == Kind::Quantity ? u"0123456789."_s : u"0123456789.,"_s, true);
    edit->setMaxLength(kind == Kind::Quantity ? 13 : 24);
    if (echo) {
        // The echo is refreshed on every text change and once right away, so a prefilled edit
        // shows its echo at once.
        connect(edit, &QLineEdit::textChanged, f, [f] { f->showEcho(); });
        f->showEcho();
    }
    return f;
}

Formats::Amount AmountField::amount() const
{
    switch (kind_) {
    case Kind::Money:
        return Formats::readAmount(edit_->text(), kMoneyDigits, 2);
    case Kind::Percent:
        return Formats::readAmount(edit_->text(), kPercentDigits, 4);
    case Kind::Quantity:
        break;
    }
    return Formats::readWhole(edit_->text(), kQuantityDigits);
}

QString AmountField::problem() const
{
    const Formats::Amount a = amount();
    const QString typed = edit_->text().trimmed();
    using S = Formats::Amount::Status;
    switch (a.status) {
    // An empty field is not a problem here; accept() shows the caller's own text for that case
    // instead.
    case S::Ok:
    case S::Empty:
        return QString();
    case S::TooLarge:
        return u"%1 terlalu besar: \"%2\"! Paling banyak %3 angka sebelum desimal."_s.arg(
            name_, typed,
            QString::number(kind_ == Kind::Money     ? kMoneyDigits
                            : kind_ == Kind::Percent ? kPercentDigits
                                                     : kQuantityDigits));
    case S::NotWhole:
        return u"%1 harus bilangan bulat: \"%2\"!"_s.arg(name_, typed);
    case S::Malformed:
        break;
    }
    // A malformed quantity gets the same whole-number message as NotWhole.
    if (kind_ == Kind::Quantity)
        return u"%1 harus bilangan bulat: \"%2\"!"_s.arg(name_, typed);
    return u"%1 tidak bisa dibaca sebagai angka: \"%2\"! Tulis ribuan dengan titik (2.500) dan desimal dengan "
           u"koma (2,5)."_s.arg(name_, typed);
}

bool AmountField::accept(Messages& messages, const QString& emptyText) const
{
    const Formats::Amount a = amount();
    if (a.ok())
        return true;
    messages.warning(a.status == Formats::Amount::Status::Empty ? emptyText : problem());
    focusField(edit_);
    return false;
}

void AmountField::showEcho()
{
    const Formats::Amount a = amount();
    // Money echoes through rupiah and the other kinds through grouped. An unreadable entry shows ?
    // and an empty one shows nothing.
    if (a.ok())
        echo_->setText(kind_ == Kind::Money ? Formats::rupiah(a.value) : Formats::grouped(a.value, 4));
    else
        echo_->setText(a.status == Formats::Amount::Status::Empty ? QString() : u"?"_s);
}
