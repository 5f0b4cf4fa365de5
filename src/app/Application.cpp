#include "app/Application.h"

#include "app/Look.h"
#include "app/QtTranslation.h"
#include "app/TfMain.h"
#include "data/Tdm.h"
#include "base/Messages.h"
#include "ui/DialogMessages.h"

#include <QApplication>

void prepareApplication(QApplication& app)
{
    // No display name: window managers would append it to every caption.
    const QString code = QStringLiteral(GUDARIN_VERSION_CODE);
    QApplication::setApplicationName(QStringLiteral("GUDARIN"));
    QApplication::setApplicationVersion(code.left(1) + QLatin1Char('.') + code.mid(1));
    Look::apply(app);
    installQtTranslation(app);
}

int gudarinMain(int argc, char** argv)
{
    QApplication app(argc, argv);
    prepareApplication(app);

    DialogMessages messages;
    // The server is asked once the window is on screen (TfMain::showEvent).
    Tdm dm(ConnectionSettings::fromDeployment(QCoreApplication::applicationDirPath()), &messages);
    TfMain window(&dm, &messages);
    messages.setParent(&window);
    window.show();
    return app.exec();
}
