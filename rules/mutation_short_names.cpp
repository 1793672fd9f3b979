// Short forms of the mutation names that do not fit the narrow columns of the
// side-by-side lists. A defect keeps its "(D)".
#include <array>

#include "rules/numbers.h"
#include "rules/mutations.h"

namespace gen {
namespace {

struct ShortName {
    std::string_view name;
    std::string_view short_form;
};

// Names must match the mutation tables letter for letter, without the trailing blanks.
constexpr std::array<ShortName, 9> kShortNames = {{
    {"Chemical Susceptibility (D)", "Chemical Suscept. (D)"},
    {"Energy Sensitivity (D)", "Energy Sensitiv. (D)"},
    {"Skin Structure Change (D)", "Skin Struct. Chg. (D)"},
    {"Heightened Physical Attribute", "Heightened Phys. Att."},
    {"Death Field Generation", "Death Field Gen."},
    {"Density Control(Others)", "Density Ctrl(Others)"},
    {"Mentally Defenseless (D)", "Mentally Defens. (D)"},
    {"Force Field Generation", "Force Field Gen."},
    {"Heightened Mental Attribute", "Heightened Ment. Att."},
}};

}  // namespace

std::string short_mutation_name(std::string_view name, std::size_t width) {
    const std::string text = trimmed(name);
    if (text.size() <= width) return std::string(text);
    for (const ShortName& s : kShortNames)
        if (s.name == text && s.short_form.size() <= width) return std::string(s.short_form);
    return std::string(text.substr(0, width));
}

}  // namespace gen
