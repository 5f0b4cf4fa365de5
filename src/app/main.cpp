#include "app/Application.h"
#include "reports/RenderCommand.h"

int main(int argc, char** argv)
{
    if (reports::isRenderCommand(argc, argv))
        return reports::renderMain(argc, argv);
    return gudarinMain(argc, argv);
}
