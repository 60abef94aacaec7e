#pragma once

#include <optional>

class QCoreApplication;

// The program's command line: --help and --version, answered on standard
// output the usual way of a Qt program, and Qt's own options (-platform,
// -style…), which the application object takes. Anything else is refused
// in one line, with status 2.

// Answers --help or --version before the application object exists, so
// that they need no display, and then ends the program. Returns when
// there is nothing to answer yet: no arguments, or some that may be Qt's.
void answerBeforeStart(int &argc, char **argv);

// What is left once the application object has taken Qt's options:
// --help or --version is answered and ends the program; anything else is
// refused, and the status to end with is returned.
std::optional<int> answerAfterStart(QCoreApplication &application);
