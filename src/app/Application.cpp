#include "app/Application.h"

#include "app/Look.h"
#include "app/TfMain.h"
#include "data/Tdm.h"
#include "ui/Messages.h"

#include <QApplication>

void prepareApplication(QApplication& app)
{
    QApplication::setApplicationName(QStringLiteral("GUDARIN"));
    QApplication::setApplicationDisplayName(QStringLiteral("GUDARIN"));
    QApplication::setApplicationVersion(QStringLiteral("1.04"));
    Look::apply(app);
}

std::unique_ptr<Tdm> createDataModule(Messages& messages, const ConnectionSettings& settings)
{
    auto dm = std::make_unique<Tdm>(settings, &messages);
    if (dm->ServerConnect()) {
        dm->ServerClose();
    } else {
        messages.warning(QStringLiteral("Gagal terhubung ke Sistem !\r\rServer database %1:%2 tidak dapat "
                                        "dihubungi:\r%3\r\rAplikasi tetap dibuka; login dapat dicoba lagi "
                                        "setelah server aktif.")
                             .arg(dm->settings().server)
                             .arg(dm->settings().port)
                             .arg(dm->lastError()));
    }
    return dm;
}

int gudarinMain(int argc, char** argv)
{
    QApplication app(argc, argv);
    prepareApplication(app);

    DialogMessages messages;
    std::unique_ptr<Tdm> dm =
        createDataModule(messages, ConnectionSettings::fromDeployment(QCoreApplication::applicationDirPath()));
    TfMain window(dm.get(), &messages);
    messages.setParent(&window);
    window.show();
    return app.exec();
}
