/*
 * Sets up the application, creates Form1 and runs; a caught Exception is shown, and WinMain
 * returns 0.
 */
#include "tapplication.h"
#include "tform1.h"
#include "winmain.h"

int WinMain(void *, void *, char *, int)
{
    try {
        Application->Initialize();
        Application->CreateForm(Form1);
        Application->Run();
    } catch (const Exception &exception) {
        Application->ShowException(exception);
    }
    return 0;
}
