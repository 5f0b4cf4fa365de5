/*
 * Maps each name of a fixed table to the first of its candidate families that is installed,
 * working the map out once on first use. family() and make() read the map, and
 * installSubstitutions() registers it with QFont. A name with no installed candidate stays out of
 * the map, so a lookup gives back the name itself.
 */
#include "ui/Fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace Fonts {

namespace {

struct Candidates {
    const char* name;
    QStringList families;
};

const QList<Candidates>& table()
{
    // Candidates are tried left to right, so their order is the order of preference.
    static const QList<Candidates> t = {
        {"Segoe UI", {"Open Sans", "Noto Sans", "DejaVu Sans"}},
        {"Segoe UI Semibold", {"Open Sans SemiBold", "Open Sans", "DejaVu Sans"}},
        {"Arial", {"Liberation Sans", "Arimo", "DejaVu Sans"}},
        {"Consolas", {"Inconsolata", "Liberation Mono", "DejaVu Sans Mono"}},
    };
    return t;
}

const QHash<QString, QString>& resolved()
{
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> m;
        const QStringList installed = QFontDatabase::families();
        for (const Candidates& c : table()) {
            for (const QString& f : c.families) {
                // Matching ignores case, so an installed "open sans" counts as "Open Sans".
                if (installed.contains(f, Qt::CaseInsensitive)) {
                    m.insert(QString::fromLatin1(c.name), f);
                    break;
                }
            }
        }
        return m;
    }();
    return map;
}

} // namespace

QString family(const QString& name)
{
    return resolved().value(name, name);
}

QFont make(const QString& name, int pixels, bool bold)
{
    QFont f(family(name));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

void installSubstitutions()
{
    static bool done = false;
    // Later calls return here, so each substitution is inserted once.
    if (done)
        return;
    done = true;
    const auto& m = resolved();
    for (auto it = m.begin(); it != m.end(); ++it)
        QFont::insertSubstitution(it.key(), it.value());
}

} // namespace Fonts
