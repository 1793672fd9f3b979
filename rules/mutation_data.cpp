// The built-in mutation tables. Each row: name, power flag ("Y": the mutation
// has a power score), and the last draw of 1..95 that selects it. Entries that
// a single draw selects have their own entry number as last draw.
#include <array>

#include "rules/mutation_tables.h"

namespace gen {
namespace {

// The rows must stay in ascending order of last_draw, because a row stores only where its range
// ends; the range starts one past the end of the row above. Bodily Control ends at 41 after Wings
// at 39, so it takes draws 40 and 41, while Body Change takes the five draws 42 to 46. Moving one
// end therefore also changes the next row: raising Body Change to 47 would leave Carapace with
// draw 48 alone. The closing roll-again row takes 93 to 95.
constexpr std::array<MutationRow, kPhysicalEntries> kPhysicalRows = {{
    {"Achilles Heel (D)",              'N',  1},  // 1
    {"Air Sail",                       'N',  2},  // 2
    {"Allergy (D)",                    'N',  3},  // 3
    {"Anti-Life Leech",                'N',  4},  // 4
    {"Attraction Odor (D)",            'N',  5},  // 5
    {"Chameleon Power",                'Y',  6},  // 6
    {"Chemical Susceptibility (D)",    'N',  7},  // 7
    {"Density Control(Self)",          'Y',  8},  // 8
    {"Diminished Sense (D)",           'N',  9},  // 9
    {"Doubled Pain (D)",               'N', 10},  // 10
    {"Energy Absorption",              'Y', 11},  // 11
    {"Energy Metamorphosis",           'Y', 12},  // 12
    {"Energy Reflection",              'Y', 13},  // 13
    {"Energy Sensitivity (D)",         'N', 14},  // 14
    {"Fadeout (D)",                    'N', 15},  // 15
    {"Gas Generation",                 'Y', 16},  // 16
    {"Gills",                          'N', 17},  // 17
    {"Heightened Balance",             'N', 18},  // 18
    {"Heightened Precision",           'N', 19},  // 19
    {"Heightened Speed",               'Y', 20},  // 20
    {"Horns or Antlers",               'N', 21},  // 21
    {"Kinetic Absorption",             'Y', 22},  // 22
    {"Metamorphosis",                  'Y', 23},  // 23
    {"Night Vision",                   'N', 24},  // 24
    {"Nocturnal (D)",                  'N', 25},  // 25
    {"Photodependent (D)",             'N', 26},  // 26
    {"Photogeneration",                'Y', 27},  // 27
    {"Photosynthetic Skin",            'N', 28},  // 28
    {"Poison",                         'Y', 29},  // 29
    {"Poor Dual Brain (D)",            'N', 30},  // 30
    {"Poor Respiration (D)",           'N', 31},  // 31
    {"Quills or Spines",               'N', 32},  // 32
    {"Shapechange",                    'Y', 33},  // 33
    {"Skin Structure Change (D)",      'N', 34},  // 34
    {"Sonic Blast",                    'Y', 35},  // 35
    {"Sound Imitation",                'N', 36},  // 36
    {"Ultravision",                    'N', 37},  // 37
    {"Vocal Imitation",                'N', 38},  // 38
    {"Wings",                          'Y', 39},  // 39
    {"Bodily Control",                 'Y', 41},  // 40
    {"Body Change (D)",                'N', 46},  // 41
    {"Carapace",                       'Y', 48},  // 42
    {"Dual Brain",                     'N', 50},  // 43
    {"Electrical Generation",          'Y', 52},  // 44
    {"Hands of Power",                 'Y', 54},  // 45
    {"Heightened Physical Attribute",  'N', 58},  // 46
    {"Heightened Sense",               'N', 61},  // 47
    {"Immunity",                       'N', 63},  // 48
    {"Infravision",                    'N', 65},  // 49
    {"Multiple Limbs",                 'N', 70},  // 50
    {"New Body Parts",                 'N', 74},  // 51
    {"Oversized Limbs",                'N', 76},  // 52
    {"Radiating Eyes",                 'Y', 78},  // 53
    {"Regeneration",                   'Y', 80},  // 54
    {"Size Change",                    'N', 83},  // 55
    {"Skeletal Enhancement",           'N', 85},  // 56
    {"Sonar",                          'N', 87},  // 57
    {"Transfusion",                    'Y', 90},  // 58
    {"Plant Mutation",                 'N', 92},  // 59
    {"Roll 2 Phys Mutations",          'N', 95},  // 60
}};

// Built like the physical table but drawn on separately, with its own 1..95. The first 25 rows
// have one draw each; after them Confusion takes 26 and 27, Directional Sense 28 to 30 and Empathy
// 39 to 42. The flag matters beyond this table: MutationEntry treats only 'Y' as a power, and the
// mutation block prints scores just for such entries. Names matter too, since short_mutation_name
// matches whole names: respelling a long one here without changing its entry in kShortNames would
// get it cut off instead of abbreviated.
constexpr std::array<MutationRow, kMentalEntries> kMentalRows = {{
    {"Beguiling",                        'Y',  1},  // 1
    {"Death Field Generation",           'Y',  2},  // 2
    {"Density Control(Others)",          'Y',  3},  // 3
    {"Devolution",                       'Y',  4},  // 4
    {"Fear Generation",                  'Y',  5},  // 5
    {"Hostility Field (D)",              'N',  6},  // 6
    {"Illusion Generation",              'Y',  7},  // 7
    {"Intuition",                        'Y',  8},  // 8
    {"Life Leech",                       'Y',  9},  // 9
    {"Magnetic Control",                 'Y', 10},  // 10
    {"Mental Control",                   'Y', 11},  // 11
    {"Mental Multiplier",                'Y', 12},  // 12
    {"Mental Paralysis",                 'Y', 13},  // 13
    {"Mental Reflection",                'Y', 14},  // 14
    {"Mentally Defenseless (D)",         'N', 15},  // 15
    {"Molecular Disruption",             'Y', 16},  // 16
    {"Periodic Amnesia (D)",             'N', 17},  // 17
    {"Phobia (D)",                       'N', 18},  // 18
    {"Plant/Animal Control",             'Y', 19},  // 19
    {"Psychometry",                      'Y', 20},  // 20
    {"Repulsion Field",                  'Y', 21},  // 21
    {"Seizures (D)",                     'N', 22},  // 22
    {"Summoning",                        'Y', 23},  // 23
    {"Symbiotic Attachment",             'Y', 24},  // 24
    {"Will Force",                       'Y', 25},  // 25
    {"Confusion",                        'Y', 27},  // 26
    {"Directional Sense",                'N', 30},  // 27
    {"Displacement",                     'Y', 34},  // 28
    {"Duality",                          'N', 38},  // 29
    {"Empathy",                          'Y', 42},  // 30
    {"Force Field Generation",           'Y', 45},  // 31
    {"Heightened Mental Attribute",      'N', 50},  // 32
    {"Levitation",                       'Y', 53},  // 33
    {"Mass Mind",                        'Y', 55},  // 34
    {"Mental Blast",                     'Y', 59},  // 35
    {"Mental Invisibility",              'Y', 61},  // 36
    {"Photokinesis",                     'Y', 63},  // 37
    {"Pyro/Cryokinesis",                 'Y', 66},  // 38
    {"Stunning Force",                   'Y', 68},  // 39
    {"Telekinesis",                      'Y', 72},  // 40
    {"Telekinetic Flight",               'Y', 75},  // 41
    {"Telepathy",                        'Y', 79},  // 42
    {"Teleport Object",                  'Y', 81},  // 43
    {"Teleportation",                    'Y', 83},  // 44
    {"Thought Imitation",                'N', 85},  // 45
    {"Total Healing",                    'Y', 89},  // 46
    {"Telekinetic Hand",                 'Y', 92},  // 47
    {"Roll Two Extra Mental Mutations",  'N', 95},  // 48, 31 characters: copied out cut to 30
}};

// The draws 1..95 are split among the rows without gap or overlap.
template <std::size_t N>
constexpr bool covers_every_draw_once(const std::array<MutationRow, N>& rows) {
    // Starting from 0 means the first row must end at 1 or later, and that draw 1 belongs to it.
    int previous = 0;
    for (const MutationRow& row : rows) {
        // An end equal to the previous one would give the row no draws, and a smaller one would
        // break the order. With 41 followed by 41, for example, the second row could not be
        // selected.
        if (row.last_draw <= previous) return false;
        // The next row starts just after this end, so gaps and overlaps cannot arise between
        // neighbours.
        previous = row.last_draw;
    }
    // The last row has to close the range exactly: ending at 94 would leave draw 95 without a
    // mutation, and ending at 96 would give the row a draw outside 1..95.
    return previous == 95;
}
// Checked while compiling, so an edit that breaks the ranges stops the build instead of skewing
// the draws. Names and power flags are not covered by this check.
static_assert(covers_every_draw_once(kPhysicalRows));
// The tables differ in length, so the template is instantiated separately for each.
static_assert(covers_every_draw_once(kMentalRows));

}  // namespace

// The span refers to the constant table itself, which lasts for the whole program, so callers may
// keep it without copying. Rows count from 0 here, so entry number 40, Bodily Control, is at index
// 39.
std::span<const MutationRow> physical_mutation_rows() { return kPhysicalRows; }
std::span<const MutationRow> mental_mutation_rows() { return kMentalRows; }

}  // namespace gen
