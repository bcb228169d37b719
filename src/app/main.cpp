/*
 * Hands the command line to LumoraApp::run and exits with its result.
 */
#include "LumoraApp.h"

int main(int argc, char* argv[])
{
    return LumoraApp::run(argc, argv);
}
