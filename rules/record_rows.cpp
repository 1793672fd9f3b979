/*
 * Turns JSON character records into lines of two kinds of table, CSV and Markdown. For CSV,
 * csv_row follows each column's dotted path into the record, csv_cell flattens the value to one
 * text, and csv_quoted comes last. For Markdown, the profile decides the columns, so roster_header
 * and roster_row must be given the same profile, just as csv_header and csv_row need the same
 * fields. No state is kept between calls.
 */
#include "rules/record_rows.h"

#include "rules/mutations.h"
#include "rules/record_fields.h"
#include "rules/sheet_files.h"

namespace gen {
namespace {

// Must stand in the order of record_fields::kAttributeKeys, since roster_row prints the scores in
// that order beneath these heads.
constexpr std::string_view kAttributeHeads[kAttributeCount] = {"PS", "DX", "CN", "MS", "IN", "CH", "SN"};

std::string scalar_text(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    if (value.is_null()) return "";
    return value.dump();
}

// Calls itself for nested values. Inner lists are joined with ", " because csv_cell keeps "; " for
// the entries of the outer list. A "name" that is not a string counts as an ordinary field.
std::string entry_text(const Json& entry) {
    if (!entry.is_object()) {
        if (!entry.is_array()) return scalar_text(entry);
        std::string out;
        for (const Json& e : entry) {
            const std::string t = entry_text(e);
            if (!t.empty()) out += (out.empty() ? "" : ", ") + t;
        }
        return out;
    }
    std::string name, rest;
    for (const auto& item : entry.items()) {
        if (item.key() == "name" && item.value().is_string()) {
            name = item.value().get<std::string>();
            continue;
        }
        rest += (rest.empty() ? "" : ", ") + item.key() + " " + entry_text(item.value());
    }
    if (name.empty()) return rest;
    return rest.empty() ? name : name + " (" + rest + ")";
}

// Quotes only where needed: 5" pipe, bent becomes "5"" pipe, bent", while a cell holding just
// semicolons stays bare.
std::string csv_quoted(const std::string& cell) {
    if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
    std::string out = "\"";
    for (const char c : cell) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string cell_text(const Json& record, std::string_view path) {
    const std::vector<const Json*> found = values_at(record, path);
    return found.empty() ? std::string() : scalar_text(*found.front());
}

// A "|" in a name would otherwise end the cell early and shift the rest of the row.
std::string markdown_cell(const std::string& text) { return markdown_literal(text); }

}  // namespace

std::string csv_cell(const Json* value, bool list) {
    if (value == nullptr) return "";
    std::string text;
    if (list && value->is_array()) {
        for (const Json& entry : *value) {
            const std::string t = entry_text(entry);
            if (!t.empty()) text += (text.empty() ? "" : "; ") + t;
        }
    } else {
        // Returned before the formula test below, so the number -2 stays -2 while the text "-2"
        // becomes '-2.
        if (value->is_number()) return value->dump();
        text = entry_text(*value);
    }
    if (!text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos) text = std::string("'").append(text);
    return text;
}

std::string csv_header(const RecordFields& fields) {
    std::string line;
    for (const RecordColumn& c : fields.columns()) {
        if (!line.empty()) line += ',';
        line += csv_quoted(c.path);
    }
    return line + "\r\n";
}

std::string csv_row(const Json& record, const RecordFields& fields) {
    std::string line;
    // A flag, where csv_header can test line.empty(): the first cell may be empty, and its comma
    // would then be lost. The cells "" and "x" must give ",x".
    bool first = true;
    for (const RecordColumn& c : fields.columns()) {
        // A column's path reaches no array but its own: one value or none.
        const Json* value = nullptr;
        // For "derived.ac" the first pass steps into "derived" and leaves "ac"; the second finds
        // no dot and takes the value. A missing step ends the loop with value still null, which
        // gives an empty cell, so the row keeps its column count.
        const Json* node = &record;
        std::string_view rest = c.path;
        while (node != nullptr) {
            const std::size_t dot = rest.find('.');
            const auto found = node->is_object() ? node->find(std::string(rest.substr(0, dot))) : node->end();
            node = node->is_object() && found != node->end() ? &*found : nullptr;
            if (dot == std::string_view::npos) {
                value = node;
                break;
            }
            rest.remove_prefix(dot + 1);
        }
        if (!first) line += ',';
        first = false;
        line += csv_quoted(csv_cell(value, c.list));
    }
    return line + "\r\n";
}

std::string roster_header(const GenotypeProfile& profile) {
    std::string head = is_animal(profile) ? "| Name | Stock | Class |" : "| Name | Genotype | Class |";
    // Every column added to head needs its partner in rule, as Markdown readers want equal counts
    // in both lines.
    std::string rule = "| --- | --- | --- |";
    for (const std::string_view a : kAttributeHeads) {
        head.append(" ").append(a).append(" |");
        rule += " ---: |";
    }
    head += " HP | AC |";
    rule += " ---: | ---: |";
    if (has_mutations(profile)) {
        head += " Mutations |";
        rule += " --- |";
    }
    return head + "\n" + rule + "\n";
}

std::string roster_row(const Json& record, const GenotypeProfile& profile) {
    std::string row = "| " + markdown_cell(cell_text(record, "name")) + " | " +
                      markdown_cell(cell_text(record, is_animal(profile) ? "stock.name" : "genotype")) + " | " +
                      markdown_cell(cell_text(record, "class")) + " |";
    for (const char* key : record_fields::kAttributeKeys)
        row.append(" ").append(cell_text(record, std::string("attributes.").append(key))).append(" |");
    row.append(" ").append(cell_text(record, "derived.hit_points")).append(" | ");
    row.append(cell_text(record, "derived.ac")).append(" |");
    if (has_mutations(profile)) {
        std::string mutations;
        // Physical names come before mental ones. Each is shortened before it is escaped, so added
        // backslashes do not use up the width.
        for (const char* list : {"physical_mutations.name", "mental_mutations.name"})
            for (const Json* name : values_at(record, list))
                mutations += (mutations.empty() ? "" : ", ") +
                             markdown_cell(short_mutation_name(scalar_text(*name), kShortMutationWidth));
        row.append(" ").append(mutations.empty() ? std::string("None") : mutations).append(" |");
    }
    return row + "\n";
}

std::string csv_of(const Json& record, const GenotypeProfile& profile) {
    const RecordFields fields(profile, {record});
    return csv_header(fields) + csv_row(record, fields);
}

std::string roster_of(const Json& record, const GenotypeProfile& profile) {
    return roster_header(profile) + roster_row(record, profile);
}

}  // namespace gen
