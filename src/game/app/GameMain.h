#pragma once

namespace zu {

// The whole program: command line, storage, settings and services, the
// window, the shell and the frame loop. Returns the exit code.
int runGame(int argc, char** argv);

}  // namespace zu
