/*
 * Runs the shared program with the altergen profile, without command-line arguments.
 */
#include "programs/run_program.h"

int main() { return run_program(gen::altergen_profile()); }
