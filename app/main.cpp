/*
 * Hands the command line to the shell's ProgramMain and exits with its result.
 */
#include "shell/ui/startup_windows.h"

int main(int argc, char** argv) { return shell::ProgramMain(argc, argv); }
