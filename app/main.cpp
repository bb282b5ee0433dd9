/*
 * Hands the arguments after the program name to runGame and returns its status.
 */
#include "app/Session.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    return app::runGame(std::vector<std::string>(argv + 1, argv + argc));
}
