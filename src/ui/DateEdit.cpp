#include "ui/DateEdit.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

DateEdit::DateEdit(QWidget* parent) : QDateEdit(parent)
{
    const QLocale indonesian(QLocale::Indonesian, QLocale::Indonesia);
    setLocale(indonesian);
    setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    setCalendarPopup(true);
    calendarWidget()->setLocale(indonesian);
    calendarWidget()->setFirstDayOfWeek(Qt::Monday);
}

namespace {

// The date in what was typed since a new date began: "13032025",
// "13-3-2025" (separators already turned into "-"); invalid until the year
// has four digits, or when there is no such day.
QDate typedDate(const QString& typed)
{
    const QStringList parts = typed.split(u'-');
    if (parts.size() == 1 && typed.size() == 8)
        return QDate(typed.mid(4).toInt(), typed.mid(2, 2).toInt(), typed.left(2).toInt());
    if (parts.size() == 3 && parts[2].size() == 4 && !parts[0].isEmpty() && parts[0].size() <= 2 &&
        !parts[1].isEmpty() && parts[1].size() <= 2)
        return QDate(parts[2].toInt(), parts[1].toInt(), parts[0].toInt());
    return {};
}

} // namespace

void DateEdit::keyPressEvent(QKeyEvent* e)
{
    const QString t = e->text();
    QLineEdit* edit = lineEdit();
    const int full = displayFormat().size();
    const bool digit = t.size() == 1 && t.at(0).isDigit() && !(e->modifiers() & Qt::ControlModifier);
    const bool separator = t == QLatin1String("-") || t == QLatin1String("/") || t == QLatin1String(".");
    if (digit) {
        const bool all = edit->hasSelectedText() && edit->selectedText().size() == edit->text().size();
        const bool afterDate =
            !edit->hasSelectedText() && edit->text().size() == full && edit->cursorPosition() == full;
        if (all || afterDate) {
            setSelectedSection(QDateTimeEdit::DaySection);
            typing_ = true;
            typed_.clear();
        }
    }
    if (digit || separator) {
        if (typing_)
            typed_ += digit ? t : QStringLiteral("-");
    } else if (!t.isEmpty() || e->key() == Qt::Key_Left || e->key() == Qt::Key_Right) {
        typing_ = false;  // an edit of one part: the field's own rules apply
    }

    if (separator) {
        // A part typed in full ("13") has moved on to the next part already;
        // the separator typed after it belongs to that move, not to another.
        // Otherwise the field moves on only at its own separator, which "/"
        // and "." stand for.
        if (!movedOn_) {
            QKeyEvent dash(QEvent::KeyPress, Qt::Key_Minus, e->modifiers(), QStringLiteral("-"));
            QDateEdit::keyPressEvent(&dash);
        }
        movedOn_ = false;
        setSelectedSection(currentSection());
        return;
    }
    const Section before = currentSection();
    QDateEdit::keyPressEvent(e);
    movedOn_ = digit && currentSection() != before;

    // The field checks the day against the month and year shown while the day
    // is typed, and cuts "31" down in a month of 30 days; the whole date typed
    // puts it back.
    if (digit && typing_) {
        const QDate d = typedDate(typed_);
        if (d.isValid() && d != date()) {
            setDate(d);
            setSelectedSection(QDateTimeEdit::YearSection);
            edit->setCursorPosition(full);
        }
    }
}

void DateEdit::focusInEvent(QFocusEvent* e)
{
    QDateEdit::focusInEvent(e);
    // Whatever brought the focus, the first digit typed starts a new date.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus())
            lineEdit()->selectAll();
    });
}
