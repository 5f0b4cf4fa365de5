#pragma once

// Starts the program: application object, look, data module, main window.
int gudarinMain(int argc, char** argv);
