#pragma once

#include <optional>

// The options a player may give on the command line that need no window:
// --version and --help print their text and end the program with the
// returned exit code. Anything else is left to the toolkit and the game.
std::optional<int> AnswerCommandLine(int argc, char** argv);
