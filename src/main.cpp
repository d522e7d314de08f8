/*
 * Hands the command line to the game and returns its result.
 */
#include "game/app/GameMain.h"

int main(int argc, char** argv) { return zu::runGame(argc, argv); }
