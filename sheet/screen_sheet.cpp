/*
 * Shows a character as a run of full-screen pages, each waiting for a key before the next one
 * clears it. The main page is assembled from rows with an optional right-hand part, so one routine
 * prints both halves of a row, and its last rows and prompt depend on the genotype. The animal
 * page and the mutation page follow only when the profile calls for them. The character is only
 * read here.
 */
#include "sheet/screen_sheet.h"

#include <string>
#include <utility>
#include <vector>

#include "winkit/keyboard.h"
#include "rules/numbers.h"
#include "rules/mutation_block.h"
#include "rules/sheet_texts.h"

namespace gen {
namespace {

// One row of the main page: text from column 1, then (when col is not 0) text
// from column col of the same row.
struct SheetRow {
    std::string left;
    int col = 0;
    std::string right;
};

std::string attribute_text(const Character& ch, Attribute a) {
    return kAttributeLabels[static_cast<std::size_t>(a)] + number_text(ch.attribute(a));
}

// A right-hand value: its label ends in column 68, the number starts in 69.
SheetRow value_row(std::string left, const std::string& label, i16 value) {
    // The column is counted back from 69 by the label's length: "Swimming Speed: " has 16
    // characters, so it starts in column 53 and fills up to 68. A longer label starts further
    // left, and the numbers stay aligned.
    const int col = 69 - static_cast<int>(label.size());
    return {std::move(left), col, label + number_text(value)};
}

// Rows 1 to 21 of the main page; the rows below differ per genotype.
std::vector<SheetRow> main_rows(const Character& ch, const GenotypeProfile& p) {
    std::vector<SheetRow> rows = {
        {genotype_line(ch, p), 0, ""},
        {"", 0, ""},
        {attribute_text(ch, PS), 47, "Level: 1"},
        {attribute_text(ch, DX), 47, "Class: " + ch.class_name},
        {attribute_text(ch, CN), 36, "Cryptic Alliance: " + ch.alliance_name},
        {attribute_text(ch, MS), 0, ""},
        {attribute_text(ch, IN), 48, "      Derived Attributes"},
        {attribute_text(ch, CH), 48, std::string(31, '-')},
        {attribute_text(ch, SN), 0, ""},
        value_row("", "THAC Melee: ", ch.thac_melee),
    };
    for (const ValueRow& row : skill_and_value_rows(ch, p)) rows.push_back(value_row(row.left, row.label, row.value));
    return rows;
}

void print_row(pc::Pc& pc, const SheetRow& row) {
    pc.print(row.left);
    // The row is read back from the cursor after the left text is printed, so a SheetRow needs no
    // row number of its own. With col 0 the right text is ignored.
    if (row.col != 0) {
        pc.locate(pc.cursor_row(), row.col);
        pc.print(row.right);
    }
    pc.print_line();
}

void main_page(const Character& ch, const GenotypeProfile& p, pc::Pc& pc) {
    pc.clear_screen();
    for (const SheetRow& row : main_rows(ch, p)) print_row(pc, row);
    const std::string fifth_skill = skill_entry(ch, 5);
    switch (p.genotype) {
    case Genotype::pure_strain_human:
    case Genotype::altered_human:
        print_row(pc, value_row(fifth_skill, "Swimming Speed: ", ch.swimming_speed));
        print_row(pc, value_row("", "Robot Recognition: ", ch.robot_recognition));
        pc.print(p.genotype == Genotype::pure_strain_human ? "Press any key to continue"
                                                           : "Press Any Key to View Mutations");
        break;
    case Genotype::mutated_animal: {
        print_row(pc, value_row(fifth_skill, "Bipedal Speed: ", ch.bipedal_speed));
        print_row(pc, value_row("", "Swimming Speed: ", ch.swimming_speed));
        // Robot Recognition shares row 23 with the prompt.
        const SheetRow robot = value_row("", "Robot Recognition: ", ch.robot_recognition);
        // Both texts are placed by hand and neither print ends the line. The prompt's 26
        // characters from column 1 stop well before the value, which starts in column 50 (69 less
        // the 19 characters of its label).
        pc.locate(23, robot.col);
        pc.print(robot.right);
        pc.locate(23, 1);
        pc.print("Press Any Key to View More");
        break;
    }
    }
    winkit::wait_any_key(pc);
}

void natural_abilities_page(const Character& ch, const GenotypeProfile& p, pc::Pc& pc) {
    pc.clear_screen();
    pc.print_line();
    pc.print_line(genotype_line(ch, p));
    pc.print_line();
    pc.print_line();
    pc.print_line("Natural Abilities");
    pc.print_line(std::string(35, '-'));
    pc.print_line(ch.stock.ability_1);
    pc.print_line(ch.stock.ability_2);
    pc.print_line();
    pc.print_line();
    pc.print_line();
    pc.print_line("Human Characteristics");
    pc.print_line(std::string(35, '-'));
    // These lines start on row 14 of the cleared page, which leaves rows 14 to 22, nine lines,
    // before the prompt's fixed row 23.
    for (const std::string& line : human_characteristic_lines(ch)) pc.print_line(line);
    pc.locate(23, 1);
    pc.print("Press Any Key to View Mutations");
    winkit::wait_any_key(pc);
}

// A long list scrolls the page up as it is written.
void mutations_page(const Character& ch, const GenotypeProfile& p, pc::Pc& pc) {
    pc.clear_screen();
    pc.print_line();
    if (p.genotype == Genotype::mutated_animal) {
        pc.print_line(genotype_line(ch, p));
        pc.print_line();
        pc.print_line();
    }
    for (const std::string& line : mutation_block_lines(ch)) pc.print_line(line);
    pc.print_line();
    pc.print_line();
    // Follows the list instead of sitting on a fixed row, because the list's length varies.
    pc.print("Press Any Key to Return to the Previous Menu");
    winkit::wait_any_key(pc);
}

}  // namespace

void view_sheet(const Character& ch, pc::Pc& pc, const GenotypeProfile& p) {
    // The prompt at the foot of a page announces what comes next, so a change to these conditions
    // or their order must be matched in the prompt texts.
    main_page(ch, p, pc);
    if (is_animal(p)) natural_abilities_page(ch, p, pc);
    if (has_mutations(p)) mutations_page(ch, p, pc);
}

}  // namespace gen
