#include "Unit1.h"
#include "tapplication.h"

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    // Lets Wayland shells match the window to its desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(JULIA_DESKTOP_ID));
    Application->initialize();
    Application->createForm(Form1);
    return Application->run();
}
