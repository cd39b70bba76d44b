// The tool's sources except main(), compiled into the test program: the tool is an executable,
// so its commands and codec are reached here as plain functions.
#include "tools/GenerateCommand.cpp"
#include "tools/LevelJson.cpp"
#include "tools/LevelText.cpp"
#include "tools/SolveCommand.cpp"
#include "tools/StatsCommand.cpp"
#include "tools/TextCommand.cpp"
#include "tools/ToolArgs.cpp"
#include "tools/ToolDispatcher.cpp"
