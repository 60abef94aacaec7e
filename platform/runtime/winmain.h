#pragma once

// The program's entry, called once the application object exists. Its four
// arguments are the classic ones of a desktop program and carry nothing here.
int WinMain(void *instance, void *previousInstance, char *commandLine, int showCommand);
