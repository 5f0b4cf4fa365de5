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

void DateEdit::keyPressEvent(QKeyEvent* e)
{
    const QString t = e->text();
    QLineEdit* edit = lineEdit();
    const int full = displayFormat().size();
    if (t.size() == 1 && t.at(0).isDigit() && !(e->modifiers() & Qt::ControlModifier)) {
        const bool all = edit->hasSelectedText() && edit->selectedText().size() == edit->text().size();
        const bool afterDate =
            !edit->hasSelectedText() && edit->text().size() == full && edit->cursorPosition() == full;
        if (all || afterDate)
            setSelectedSection(QDateTimeEdit::DaySection);
    }
    QDateEdit::keyPressEvent(e);
    if (t == QLatin1String("-") || t == QLatin1String("/") || t == QLatin1String("."))
        setSelectedSection(currentSection());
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
