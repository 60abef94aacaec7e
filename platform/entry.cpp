/*
 * Builds the application object first, then returns WinMain's result as exit status.
 */
#include "tapplication.h"
#include "winmain.h"

int main(int argc, char **argv)
{
    TApplication application(argc, argv);
    return WinMain(nullptr, nullptr, nullptr, 0);
}
