#include "app/Application.h"

#include <QApplication>

int gudarinMain(int argc, char** argv)
{
    QApplication app(argc, argv);
    return 0;
}
