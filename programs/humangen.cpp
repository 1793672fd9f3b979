/*
 * Hands the command line to run_program with the humangen profile.
 */
#include "programs/run_program.h"

int main(int argc, char** argv) { return run_program(gen::humangen_profile(), argc, argv); }
