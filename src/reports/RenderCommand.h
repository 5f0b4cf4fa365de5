#pragma once

namespace reports {

// gudarin --render LAYOUT --dataset NAME=FILE.csv [--var NAME=VALUE]...
//         [--rtf TEMPLATE.rtf] --pdf OUT.pdf
// renders a layout with sample data, without a server and without a display.
bool isRenderCommand(int argc, char** argv);
int renderMain(int argc, char** argv);

} // namespace reports
