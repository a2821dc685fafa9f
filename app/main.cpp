/*
 * Passes argc and argv to RunProgram and exits with its result.
 */
#include "ui/qt/program.hpp"

int main(int argc, char** argv) {
    return morvane::RunProgram(argc, argv);
}
