#pragma once

class QCoreApplication;

// Installs the Indonesian texts of Qt's own dialogs, buttons and menus (file
// and print dialogs, message box buttons, the context menus of text fields),
// built into the program. False when they could not be loaded.
bool installQtTranslation(QCoreApplication& app);
