#pragma once

#include <memory>

class QApplication;
class Tdm;
class Messages;
struct ConnectionSettings;

// Names the application and applies its look.
void prepareApplication(QApplication& app);

// Starts the program: application object, look, data module, main window.
int gudarinMain(int argc, char** argv);
