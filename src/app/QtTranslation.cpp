/*
 * Loads Qt's translation file from the resources and installs it; false when loading or installing
 * fails.
 */
#include "app/QtTranslation.h"

#include <QCoreApplication>
#include <QTranslator>

bool installQtTranslation(QCoreApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral(":/i18n/qt_id.qm"))) {
        delete translator;
        return false;
    }
    return app.installTranslator(translator);
}
