/*
 * Builds the printed sheet from a finished character, top to bottom, as one list of strings. The
 * main part joins left-hand texts to right-hand values by padding to fixed columns. A profile
 * without mutations ends there; the others go on with a blank line, the animal part where it
 * applies, and the mutation block.
 */
#include "rules/paper_sheet.h"

#include <algorithm>

#include "rules/numbers.h"
#include "rules/mutation_block.h"
#include "rules/sheet_texts.h"

namespace gen {
namespace {

// The count must not be negative: converted to an unsigned size it would become huge and the
// string constructor would throw.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// On paper an attribute score takes three columns.
std::string attribute_text(const Character& ch, Attribute a) {
    // The label is found by the enum's value, so the labels must keep the enum's order.
    return kAttributeLabels[static_cast<std::size_t>(a)] + fixed_number(ch.attribute(a), 3);
}

// `left` padded so that `text` starts in column `col`.
std::string at_column(const std::string& left, int col, const std::string& text) {
    // Columns count from 1: ten characters on the left and column 47 give 36 blanks. A left text
    // that is too long still gets one blank, and the right part then moves over.
    return left + blanks(std::max(1, col - 1 - static_cast<int>(left.size()))) + text;
}

// A right-hand value on paper: its label ends in column 67, the number starts
// in column 68.
std::string value_line(const std::string& left, const std::string& label, i16 value) {
    // "THAC Melee: " has 12 characters, so it starts in column 56 and ends in 67. Column 68 holds
    // the sign or a blank, and the digits follow from 69.
    return at_column(left, 68 - static_cast<int>(label.size()), label + number_text(value));
}

void add_main_part(const Character& ch, const GenotypeProfile& p, std::vector<std::string>& out) {
    out.insert(out.end(), {
        "",
        genotype_line(ch, p),
        "",
        at_column(attribute_text(ch, PS), 47, "Level: 1"),
        at_column(attribute_text(ch, DX), 47, "Class: " + ch.class_name),
        at_column(attribute_text(ch, CN), 36, "Cryptic Alliance: " + ch.alliance_name),
        attribute_text(ch, MS),
        at_column(attribute_text(ch, IN), 47, "      Derived Attributes"),
        at_column(attribute_text(ch, CH), 47, std::string(31, '-')),
        value_line(attribute_text(ch, SN), "THAC Melee: ", ch.thac_melee),
    });
    // These rows bring their own left-hand text, so the left column continues below the attributes
    // without a separate pass.
    for (const ValueRow& row : skill_and_value_rows(ch, p)) out.push_back(value_line(row.left, row.label, row.value));
    // No Bipedal Speed on paper, in any program.
    out.push_back(value_line(skill_entry(ch, 5), "Swimming Speed: ", ch.swimming_speed));
    out.push_back(value_line("", "Robot Recognition: ", ch.robot_recognition));
}

void add_animal_part(const Character& ch, std::vector<std::string>& out) {
    out.emplace_back("Natural Abilities");
    // Count and character go to the string constructor, which makes a rule of 35 dashes.
    out.emplace_back(35, '-');
    out.push_back(ch.stock.ability_1);
    out.push_back(ch.stock.ability_2);
    out.emplace_back();
    out.emplace_back();
    out.emplace_back("Human Characteristics");
    out.emplace_back(35, '-');
    for (const std::string& line : human_characteristic_lines(ch)) out.push_back(line);
    out.emplace_back();
    out.emplace_back();
}

}  // namespace

std::vector<std::string> paper_sheet_lines(const Character& ch, const GenotypeProfile& profile) {
    std::vector<std::string> lines;
    add_main_part(ch, profile, lines);
    if (!has_mutations(profile)) return lines;
    lines.emplace_back();
    if (is_animal(profile)) add_animal_part(ch, lines);
    const std::vector<std::string> block = mutation_block_lines(ch);
    lines.insert(lines.end(), block.begin(), block.end());
    return lines;
}

}  // namespace gen
