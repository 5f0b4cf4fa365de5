/*
 * Dispatches by command line: a render command first, then a scan command, otherwise the full
 * application.
 */
#include "app/Application.h"
#include "app/ScanCommand.h"
#include "reports/RenderCommand.h"

int main(int argc, char** argv)
{
    if (reports::isRenderCommand(argc, argv))
        return reports::renderMain(argc, argv);
    if (isScanCommand(argc, argv))
        return scanMain(argc, argv);
    return gudarinMain(argc, argv);
}
