/*
 * Renders a finished Character as plain text, Markdown and JSON, and gathers the three under one
 * file stem. character_files builds the JSON record first, because the Markdown sheet takes its
 * roll code from it. markdown_sheet grows a single string section by section through add_table and
 * add_list, which both close with an empty line. The character's name is escaped on the way in;
 * the other texts are written as they stand.
 */
#include "rules/file_names.h"
#include "rules/numbers.h"
#include "rules/sheet_files.h"

#include <array>
#include <string_view>

#include "rules/paper_sheet.h"
#include "rules/stock_table.h"

namespace gen {
namespace {


// The name taken literally: a name may hold any character, so every one a
// Markdown reader could take for markup is escaped. ":" and "@" are written
// as character references, so that no reader makes a web or mail address of
// a name ("http://...", "a@b.c"); with "." escaped, "www." is no address
// either. The tables' own texts hold none of these where they matter.
std::string literal(std::string_view text) {
    // The backslash is in the set too, so a typed one still shows. Bytes of a multi-byte UTF-8
    // character match nothing here and pass through whole. "A.B:C" becomes "A\.B&#58;C".
    static constexpr std::string_view kMarkup = "\\`*_{}[]<>()#+-.!|~&";
    std::string out;
    for (const char c : text) {
        if (c == ':') {
            out += "&#58;";
            continue;
        }
        if (c == '@') {
            out += "&#64;";
            continue;
        }
        if (kMarkup.find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    return out;
}

}  // namespace

std::string markdown_literal(std::string_view text) { return literal(text); }

namespace {

// Only cuts the padding; the text is not tested for being a yes or a no.
std::string yes_no(const std::string& result) { return trimmed(result); }

// Both texts go into the table unescaped, so a "|" in either would open another cell.
struct Row {
    std::string label;
    std::string value;
};

void add_table(std::string& md, std::string_view heading, std::string_view left, std::string_view right,
               const std::vector<Row>& rows) {
    md += "## " + std::string(heading) + "\n\n";
    md += "| " + std::string(left) + " | " + std::string(right) + " |\n";
    md += "| --- | ---: |\n";
    for (const Row& r : rows) md += "| " + r.label + " | " + r.value + " |\n";
    md += "\n";
}

void add_list(std::string& md, std::string_view heading, const std::vector<std::string>& items) {
    md += "## " + std::string(heading) + "\n\n";
    // Keeps the heading from standing over nothing. Empty strings inside a filled list are skipped
    // below.
    if (items.empty()) md += "- None\n";
    for (const std::string& item : items)
        if (!item.empty()) md += "- " + item + "\n";
    md += "\n";
}

// The arrays run in parallel: slot i of mp and mhac belongs to the mutation in slot i. A null mhac
// leaves that figure out, so an mp of 12 and an mhac of 3 give "(MP 12, MHAC 3)", or "(MP 12)"
// without the array. A mutation without power is listed by its name alone.
std::vector<std::string> mutation_items(const std::array<MutationEntry, kMutationSlots>& slots,
                                        const std::array<i16, kMutationSlots>& mp,
                                        const std::array<i16, kMutationSlots>* mhac, i16 count) {
    std::vector<std::string> items;
    // The second test keeps a count above kMutationSlots inside the arrays; a count of zero or
    // less gives an empty list, which add_list shows as "None".
    for (int i = 0; i < count && i < kMutationSlots; ++i) {
        const auto s = static_cast<std::size_t>(i);
        std::string item = trimmed(slots[s].name);
        if (slots[s].has_power()) {
            item += " (MP " + std::to_string(mp[s]);
            if (mhac) item += ", MHAC " + std::to_string((*mhac)[s]);
            item += ")";
        }
        items.push_back(item);
    }
    return items;
}

}  // namespace

std::string text_sheet(const Character& ch, const GenotypeProfile& profile, const TextCodec& codec) {
    std::string text;
    for (const std::string& line : paper_sheet_lines(ch, profile)) text += codec.to_utf8(line) + "\n";
    return text;
}

std::string markdown_sheet(const Character& ch, const GenotypeProfile& profile, const TextCodec& codec,
                           std::string_view roll_code) {
    // For an animal the label ends in a stock name filled to 25 columns: "Armadillo" brings 16
    // blanks that must not reach the title.
    const std::string genotype = trimmed(ch.genotype_label);
    // Escaping comes last, so the backslashes are added to finished UTF-8 and never pass through
    // the codec.
    const std::string name = literal(codec.to_utf8(trimmed(ch.character_name)));
    std::string md = "# " + (name.empty() ? genotype : name + " — " + genotype) + "\n\n";
    // Two blanks before a line end are a line break in Markdown; without them these lines would
    // run together into one.
    md += "**Level:** 1  \n**Class:** " + ch.class_name + "  \n**Cryptic Alliance:** " + ch.alliance_name;
    if (!roll_code.empty()) md.append("  \n**Roll code:** ").append(roll_code);
    md += "\n\n";

    std::vector<Row> attributes;
    for (int a = 0; a < kAttributeCount; ++a)
        attributes.push_back({std::string(kAttributeNames[static_cast<std::size_t>(a)]),
                              std::to_string(ch.attributes[static_cast<std::size_t>(a)])});
    add_table(md, "Attributes", "Attribute", "Score", attributes);

    std::vector<Row> skills = {{"Read/Write", yes_no(ch.read_write_result)},
                               {"Swim", yes_no(ch.swim_result)},
                               {"Ride", yes_no(ch.ride_result)}};
    for (int i = 0; i < ch.skill_count; ++i)
        skills.push_back({ch.skill_names[static_cast<std::size_t>(i)],
                          std::to_string(ch.skill_ratings[static_cast<std::size_t>(i)])});
    add_table(md, "Skills", "Skill", "Rating", skills);

    std::string health_note;
    // The blank is added only with a note, so the label is plain "Health" when there is none.
    if (!profile.health_note.empty()) health_note.append(" ").append(profile.health_note);
    std::vector<Row> derived = {
        {"THAC Melee", std::to_string(ch.thac_melee)},
        {"THAC Ranged", std::to_string(ch.thac_ranged)},
        {"AC", std::to_string(ch.ac)},
        {"MD", std::to_string(ch.md)},
        {"Hit Points", std::to_string(ch.hit_points)},
        {"Health" + health_note, std::to_string(ch.health)},
        {"Use Artifacts", std::to_string(ch.use_artifacts)},
        {"Perception", std::to_string(ch.perception)},
        {"Stealth", std::to_string(ch.stealth)},
        {"Remain Unseen", std::to_string(ch.remain_unseen)},
        {"Walking Speed", std::to_string(ch.walking_speed)},
    };
    // Added here, and not in the list above, so that it falls between the walking and swimming
    // speeds.
    if (is_animal(profile)) derived.push_back({"Bipedal Speed", std::to_string(ch.bipedal_speed)});
    derived.push_back({"Swimming Speed", std::to_string(ch.swimming_speed)});
    derived.push_back({"Robot Recognition", std::to_string(ch.robot_recognition)});
    add_table(md, "Derived Attributes", "Attribute", "Value", derived);

    if (is_animal(profile)) {
        // One item per ability: the blanks that part them on paper are one
        // blank to any Markdown reader.
        add_list(md, "Natural Abilities", natural_abilities(ch.stock));
        // Each item carries its label, so add_list does not drop one whose answer is empty.
        add_list(md, "Human Characteristics",
                 {"Speech: " + ch.speech, "Bipedal: " + ch.bipedal, "Manipulate Tools/Objects: " + ch.manipulate,
                  "Size Change: " + ch.size_change});
    }
    if (has_mutations(profile)) {
        add_list(md, "Physical Mutations", mutation_items(ch.physical_mutations, ch.physical_mp, nullptr, ch.physical_count));
        add_list(md, "Mental Mutations", mutation_items(ch.mental_mutations, ch.mental_mp, &ch.mental_mhac, ch.mental_count));
    }
    // Whichever section came last, it closed with an empty line, so there is a line end to remove.
    md.pop_back();   // one line end at the end of the file
    return md;
}

CharacterFiles character_files(const Character& ch, const GenotypeProfile& profile, const RecordMeta& meta,
                               const TextCodec& codec, const std::tm& local) {
    CharacterFiles set;
    set.stem = file_stem(ch.character_name, profile.program_name, local);
    set.record = record_json(ch, profile, meta, codec);
    set.files.push_back({".json", set.record.dump(2) + "\n"});
    set.files.push_back({".txt", text_sheet(ch, profile, codec)});
    // A record without "roll_code" gives an empty text, and markdown_sheet then leaves that line
    // out.
    set.files.push_back({".md", markdown_sheet(ch, profile, codec, set.record.value("roll_code", ""))});
    return set;
}

// The ending is matched with its dot, as in ".md". The reference points into files and lasts only
// while they stay unchanged; an unknown ending gives a static empty string, since a local one
// would be gone on return.
const std::string& CharacterFiles::bytes_of(std::string_view ending) const {
    for (const CharacterFile& f : files)
        if (f.ending == ending) return f.bytes;
    static const std::string none;
    return none;
}

}  // namespace gen
