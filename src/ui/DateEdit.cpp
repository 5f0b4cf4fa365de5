#include "ui/DateEdit.h"

#include "base/Messages.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLabel>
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
    // A date chosen or set otherwise than by typing it is the one meant.
    connect(this, &QDateEdit::dateChanged, this, [this] {
        if (!typingKey_)
            impossible_.clear();
    });
}

DateEdit* DateEdit::make(QWidget* parent, const QString& objectName, const QString& fieldName, int minimumWidth)
{
    auto* d = new DateEdit(parent);
    d->setObjectName(objectName);
    d->setFieldName(fieldName);
    d->setMinimumWidth(minimumWidth);
    return d;
}

QString DateEdit::fieldName() const
{
    if (!fieldName_.isEmpty())
        return fieldName_;
    if (QWidget* top = window()) {
        for (const QLabel* l : top->findChildren<QLabel*>()) {
            if (l->buddy() == this) {
                QString t = l->text();
                t.remove(u'&');
                t = t.trimmed();
                if (t.endsWith(u':'))
                    t.chop(1);
                return t.trimmed();
            }
        }
    }
    return QStringLiteral("Tanggal");
}

QString DateEdit::problem() const
{
    if (impossible_.isEmpty())
        return {};
    QString name = fieldName();
    if (!name.startsWith(QStringLiteral("Tanggal"), Qt::CaseInsensitive))
        name = QStringLiteral("Tanggal ") + name;
    return name + QStringLiteral(" tidak ada: ") + impossible_;
}

bool DateEdit::accept(Messages& messages)
{
    const QString text = problem();
    if (text.isEmpty())
        return true;
    messages.warning(text);
    setFocus();
    lineEdit()->selectAll();
    return false;
}

namespace {

// Day, month and year of what was typed since a new date began:
// "13032025", "13-3-2025" (separators already turned into "-"); false until
// the year has four digits.
bool typedParts(const QString& typed, int* day, int* month, int* year)
{
    const QStringList parts = typed.split(u'-');
    if (parts.size() == 1 && typed.size() == 8) {
        *day = typed.left(2).toInt();
        *month = typed.mid(2, 2).toInt();
        *year = typed.mid(4).toInt();
        return true;
    }
    if (parts.size() == 3 && parts[2].size() == 4 && !parts[0].isEmpty() && parts[0].size() <= 2 && !parts[1].isEmpty()
        && parts[1].size() <= 2) {
        *day = parts[0].toInt();
        *month = parts[1].toInt();
        *year = parts[2].toInt();
        return true;
    }
    return false;
}

} // namespace

// A digit on a date wholly selected, or typed after a whole date, begins a
// new date; digits and separators are noted while a date is typed; any
// other key edits one part by the field's own rules.
void DateEdit::noteTyping(const QKeyEvent* e, bool digit, bool separator)
{
    QLineEdit* edit = lineEdit();
    const int full = int(displayFormat().size());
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
            typed_ += digit ? e->text() : QStringLiteral("-");
    } else if (!e->text().isEmpty() || e->key() == Qt::Key_Left || e->key() == Qt::Key_Right) {
        typing_ = false; // an edit of one part: the field's own rules apply
    }
}

// A part typed in full ("13") has moved on to the next part already; the
// separator typed after it belongs to that move, not to another. Otherwise
// the field moves on only at its own separator, which "/" and "." stand for.
void DateEdit::separatorTyped(const QKeyEvent* e)
{
    if (!movedOn_) {
        QKeyEvent dash(QEvent::KeyPress, Qt::Key_Minus, e->modifiers(), QStringLiteral("-"));
        QDateEdit::keyPressEvent(&dash);
    }
    movedOn_ = false;
    setSelectedSection(currentSection());
}

// The field checks the day against the month and year shown while the day
// is typed, and cuts "31" down in a month of 30 days; the whole date typed
// puts it back, or, when there is no such day, is kept as typed for
// accept() to refuse.
void DateEdit::wholeDateTyped(int day, int month, int year)
{
    QLineEdit* edit = lineEdit();
    const QDate d(year, month, day);
    if (!d.isValid()) {
        impossible_ = QStringLiteral("%1-%2-%3")
                          .arg(day, 2, 10, QLatin1Char('0'))
                          .arg(month, 2, 10, QLatin1Char('0'))
                          .arg(year, 4, 10, QLatin1Char('0'));
        edit->selectAll();
        return;
    }
    impossible_.clear();
    if (d != date())
        setDate(d);
    setSelectedSection(QDateTimeEdit::YearSection);
    edit->setCursorPosition(int(displayFormat().size()));
}

void DateEdit::keyPressEvent(QKeyEvent* e)
{
    const QString t = e->text();
    const bool digit = t.size() == 1 && t.at(0).isDigit() && !(e->modifiers() & Qt::ControlModifier);
    const bool separator = t == QLatin1String("-") || t == QLatin1String("/") || t == QLatin1String(".");
    noteTyping(e, digit, separator);
    if (separator) {
        separatorTyped(e);
        return;
    }
    const Section before = currentSection();
    typingKey_ = true;
    if (digit && typing_ && typed_.size() == 1)
        impossible_.clear(); // a new date begins
    QDateEdit::keyPressEvent(e);
    movedOn_ = digit && currentSection() != before;
    int day = 0, month = 0, year = 0;
    if (digit && typing_ && typedParts(typed_, &day, &month, &year)) {
        wholeDateTyped(day, month, year);
    } else if ((digit && !typing_) || e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete
               || e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) {
        impossible_.clear(); // a part edited by hand: the field shows what it holds
    }
    typingKey_ = false;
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
