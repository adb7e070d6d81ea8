#pragma once

// Shows the main window and runs the event loop until it closes. When the pictures built
// into the program cannot be read it says so in a message box and returns 1 instead.
// Needs a QApplication.
int RunMainWindow();

// Lets the threads that Qt's painting borrows from the global thread pool end soon after they
// fall idle. Needs a QApplication.
void EndIdlePaintThreads();

// Qt's own texts (the range box's edit menu, the names of roles that screen readers speak)
// in Chinese, as the window's are, whatever the system's language. Needs a QApplication.
void InstallQtTranslations();
