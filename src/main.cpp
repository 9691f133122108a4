/*
 * Creates the application and its main form, then runs the message loop.
 */
#include "Unit1.h"
#include "tapplication.h"

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    // The constructor above has set Application.
    Application->initialize();
    Application->createForm(Form1);
    return Application->run();
}
