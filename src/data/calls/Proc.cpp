/*
 * Derives a procedure's name and placeholder names from its CALL text, so a Proc stores only the
 * text.
 */
#include "data/calls/Proc.h"

#include <QRegularExpression>

QString Proc::name() const
{
    // Example: "CALL `pilihPBF`(:var_a) " gives "pilihPBF", the text between the first two
    // backquotes.
    const qsizetype open = sql.indexOf(QLatin1Char('`'));
    if (open >= 0)
        return sql.section(QLatin1Char('`'), 1, 1);
    // "call name() " without backquotes
    static const QRegularExpression bare(QStringLiteral("^\\s*call\\s+(\\w+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    return bare.match(sql).captured(1);
}

QStringList Proc::params() const
{
    // Example: "(:var_hitung, :var_admin)" gives var_hitung, var_admin.
    static const QRegularExpression placeholder(QStringLiteral(":(\\w+)"));
    QStringList out;
    for (const auto& m : placeholder.globalMatch(sql))
        out << m.captured(1);
    return out;
}
