// Placeholder until the mutation tables and rolling land.
#include <stdexcept>

#include "genotype/mutation_tables.h"
#include "genotype/mutations.h"

namespace gen {
void roll_mutations(Character&, Run&) { throw std::logic_error("mutations not built yet"); }
}  // namespace gen
