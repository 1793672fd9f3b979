/*
 * Runs the shared program with the beastgen profile and the command line.
 */
#include "programs/run_program.h"

int main(int argc, char** argv) { return run_program(gen::beastgen_profile(), argc, argv); }
