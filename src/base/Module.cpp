/*
 * Tries the program's folder, then its parent; the first file whose entry resolves is used and its
 * result returned.
 */
#include "base/Module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

void* openModule(const QString& fileName, const char* entry, QString* why)
{
    const QDir here(QCoreApplication::applicationDirPath());
    why->clear();
    for (const QString& dir : {here.path(), here.filePath(QStringLiteral(".."))}) {
        QLibrary lib(QDir(dir).filePath(fileName));
        if (!QFileInfo::exists(lib.fileName()))
            continue;
        using Entry = void* (*)();
        if (auto f = reinterpret_cast<Entry>(lib.resolve(entry)))
            return f(); // the library stays loaded: nothing unloads it
        *why = lib.errorString();
    }
    // Left empty only when neither folder held the file.
    if (why->isEmpty())
        *why = fileName + QStringLiteral(" not found");
    return nullptr;
}
