#pragma once

#include <memory>

class QApplication;
class Tdm;
class Messages;
struct ConnectionSettings;

// Names the application and applies its look.
void prepareApplication(QApplication& app);

// Creates the data module and opens the connection once, as the program does
// at start; a server that cannot be reached is told through `messages` and
// the start goes on.
std::unique_ptr<Tdm> createDataModule(Messages& messages, const ConnectionSettings& settings);

// Starts the program: application object, look, data module, main window.
int gudarinMain(int argc, char** argv);
