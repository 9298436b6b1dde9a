#pragma once
// One QApplication for the whole test program, made by the first test that
// needs widgets (the tests run on the offscreen platform).

#include "support/plain_application.h"

inline void ensureQtApplication() { support::ensureApp("test_shell"); }
