/*
 * Turns a character's record, held as JSON, into the JSON document that Foundry imports as an
 * actor. foundry_actor walks the record's members once and sends their values to grouped
 * attributes or to the list of items, stock to both, and leaves out what fits neither. Attributes
 * pass through attribute(), which picks data type and label; items pass through item(), which
 * gives them an id from their place in the list. Health and biography are then read straight from
 * the record, whatever the loop did with those members.
 */
#include "rules/foundry_actor.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

#include "rules/record_filter.h"
#include "rules/stock_table.h"

namespace gen {
namespace {

// The words that the labels write in capitals.
constexpr std::string_view kCapitalWords[] = {"thac", "ac", "md", "mp", "mhac"};

// A record's key as a label: "thac_melee" as "THAC Melee".
std::string label_of(std::string_view key) {
    std::string label;
    std::size_t start = 0;
    // The last word has no "_" after it, so its end is the key's size; start then becomes size +
    // 1, which ends the loop. Empty words are skipped, so "a__b" gives "A B" with one blank.
    while (start <= key.size()) {
        const std::size_t end = std::min(key.find('_', start), key.size());
        std::string word(key.substr(start, end - start));
        bool capital = false;
        for (const std::string_view c : kCapitalWords) capital = capital || word == c;
        for (std::size_t i = 0; i < word.size(); ++i)
            if (capital || i == 0) word[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[i])));
        if (!word.empty()) label += (label.empty() ? "" : " ") + word;
        start = end + 1;
    }
    return label;
}

// For text put into the HTML of descriptions and the biography. It works in one pass over the
// input, so the "&" of an entity it has just written is not escaped again.
std::string html_escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

// Foundry's document ids: 16 letters and digits. Each is made from the
// record's program, seed and the item's place, so the same record makes the
// same file.
std::string document_id(const Json& record, std::size_t index) {
    std::uint64_t hash = 14695981039346656037ull;
    // The index is what tells the items of one record apart; a missing seed counts as 0. Any
    // change to this text or to the steps below gives the same record other ids.
    const std::string text = record.value("program", "") + "/" + std::to_string(record.value("seed", 0u)) + "/" +
                             record.value("name", "") + "/" + std::to_string(index);
    for (const char c : text) {
        // Each byte is mixed in before the multiplication, so the order of the characters counts.
        // The arithmetic is unsigned and may wrap.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    static constexpr std::string_view kDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::string id;
    for (int i = 0; i < 16; ++i) {
        id += kDigits[hash % kDigits.size()];
        // Dividing by 62 drops the digit just used. Division alone would reach zero after at most
        // 11 digits, since 62 to the 11th is more than 2 to the 64th, and the rest of the id would
        // be "0"; the added product keeps the later digits varied.
        hash = hash / kDigits.size() + (hash % 7919) * 0x9E3779B97F4A7C15ull;
    }
    return id;
}

// One attribute as the actor holds it: the value, the data type that follows from its JSON type,
// and a label made from its key.
Json attribute(const Json& value, std::string_view key) {
    Json a = Json::object();
    if (value.is_boolean()) {
        a["value"] = value.get<bool>();
        a["dtype"] = "Boolean";
    } else if (value.is_number()) {
        a["value"] = value;
        a["dtype"] = "Number";
    } else {
        // Whatever is not a string is kept as its JSON text: null becomes "null" and the list
        // [1,2] becomes "[1,2]".
        a["value"] = value.is_string() ? value.get<std::string>() : value.dump();
        a["dtype"] = "String";
    }
    a["label"] = label_of(key);
    return a;
}

struct Group {
    const char* key;      // the group's key in the actor
    const char* label;
    // Describes the group as a whole; the attributes inside still get their own dtype from
    // attribute().
    const char* dtype;
};

// The record's objects that become groups of their own; the rest of its
// values go to "record", and its lists become items.
constexpr std::pair<std::string_view, Group> kGroups[] = {
    {"attributes", {"scores", "Attributes", "Number"}},
    {"derived", {"derived", "Derived Values", "Number"}},
    {"human_characteristics", {"characteristics", "Human Characteristics", "Boolean"}},
};
constexpr Group kRecordGroup = {"record", "Record", "String"};
constexpr std::string_view kPercentiles[] = {"read_write", "swim", "ride"};
constexpr Group kPercentileGroup = {"checks", "Read/Write, Swim, Ride", "Boolean"};

// May be called again for a group that is already there: the description is written anew with the
// same content, and the attributes gathered so far are kept.
void add_group(Json& system, const Group& g) {
    system["groups"][g.key] = {{"key", g.key}, {"label", g.label}, {"dtype", g.dtype}};
    if (!system["attributes"].contains(g.key)) system["attributes"][g.key] = Json::object();
}

Json item(const Json& record, std::size_t index, const std::string& name, const std::string& kind, Json attributes) {
    Json system = {{"description", "<p>" + html_escaped(kind) + "</p>"},
                   {"quantity", 1},
                   {"weight", 0},
                   {"attributes", Json::object()},
                   {"groups", Json::object()}};
    // Set after the caller's attributes, so it replaces a "kind" that the record's entry brought
    // along.
    attributes["kind"] = attribute(kind, "kind");
    system["attributes"] = std::move(attributes);
    return {{"_id", document_id(record, index)}, {"name", name},   {"type", "item"}, {"img", "icons/svg/item-bag.svg"},
            {"system", std::move(system)},      {"effects", Json::array()}, {"flags", Json::object()}, {"sort", 0}};
}

}  // namespace

// Missing members fall back to defaults, but a member of an unexpected type can make the library's
// value() or get() throw. The profile supplies only the genotype's name, for a record that has
// neither stock nor genotype.
Json foundry_actor(const Json& record, const GenotypeProfile& profile) {
    Json system = {{"biography", ""},
                   {"health", Json::object()},
                   {"power", {{"value", 0}, {"min", 0}, {"max", 0}}},
                   {"attributes", Json::object()},
                   {"groups", Json::object()}};
    Json items = Json::array();
    const auto add_item = [&](const std::string& name, const std::string& kind, Json attributes) {
        // The place is counted from 1 across all kinds of item. An item added or moved in the
        // record therefore changes the ids of those after it.
        items.push_back(item(record, items.size() + 1, name, kind, std::move(attributes)));
    };

    for (const auto& field : record.items()) {
        const std::string& key = field.key();
        const Json& value = field.value();
        // The file's own facts, and its account of the dice, are no values of
        // the character.
        if (key == kRollLogKey || key == "format" || key == "version") continue;
        // The flag is needed because a continue inside the inner loop would only go on to the next
        // group. A member with a group's key that is no object is not grouped and falls through to
        // the tests below.
        bool grouped = false;
        for (const auto& [record_key, g] : kGroups)
            if (key == record_key && value.is_object()) {
                add_group(system, g);
                for (const auto& a : value.items()) system["attributes"][g.key][a.key()] = attribute(a.value(), a.key());
                grouped = true;
            }
        if (grouped) continue;
        // Only yes-or-no results go to the checks group. The same key with a number or a text ends
        // up in the record group further down.
        if (value.is_boolean() && std::find(std::begin(kPercentiles), std::end(kPercentiles), key) != std::end(kPercentiles)) {
            add_group(system, kPercentileGroup);
            system["attributes"][kPercentileGroup.key][key] = attribute(value, key);
            continue;
        }
        if (key == "physical_mutations" || key == "mental_mutations") {
            const std::string kind = key == "physical_mutations" ? "Physical mutation" : "Mental mutation";
            // Each entry has to be an object, as value() throws on anything else. Its name becomes
            // the item's name and its other members become the item's attributes.
            for (const Json& m : value) {
                Json attributes = Json::object();
                for (const auto& a : m.items())
                    if (a.key() != "name") attributes[a.key()] = attribute(a.value(), a.key());
                add_item(m.value("name", ""), kind, std::move(attributes));
            }
            continue;
        }
        if (key == "skills") {
            for (const Json& s : value) {
                Json attributes = Json::object();
                for (const auto& a : s.items())
                    if (a.key() != "name") attributes[a.key()] = attribute(a.value(), a.key());
                add_item(s.value("name", ""), "Skill", std::move(attributes));
            }
            continue;
        }
        if (key == "stock" && value.is_object()) {
            // Only the stock's name becomes an attribute; of its other members, the natural
            // abilities alone are used, as items.
            add_group(system, kRecordGroup);
            system["attributes"][kRecordGroup.key]["stock"] = attribute(value.value("name", ""), "stock");
            // The abilities one by one, as the sheets list them.
            StockRecord stock;
            const Json lines = value.value("natural_abilities", Json::array());
            // Only the first two lines are read; one that is missing or no string counts as empty.
            stock.ability_1 = lines.size() > 0 && lines[0].is_string() ? lines[0].get<std::string>() : "";
            stock.ability_2 = lines.size() > 1 && lines[1].is_string() ? lines[1].get<std::string>() : "";
            for (const std::string& ability : natural_abilities(stock)) add_item(ability, "Natural ability", Json::object());
            continue;
        }
        // Null is a primitive too, so it is shown as the text "null" rather than dropped.
        if (value.is_primitive()) {
            add_group(system, kRecordGroup);
            system["attributes"][kRecordGroup.key][key] = attribute(value, key);
        }
        // Other objects and lists (how the character was rolled) stay in
        // the record the actor is made from.
    }

    // The test comes first because [] on a const Json needs the key to exist. Without derived
    // values the health is 0 of 0; otherwise the actor starts at full health.
    const int hit_points = record.contains("derived") ? record["derived"].value("hit_points", 0) : 0;
    system["health"] = {{"value", hit_points}, {"min", 0}, {"max", hit_points}};

    const std::string name = record.value("name", "");
    // A record with stock is named after it, whatever its genotype member says: a stock named
    // "Bear" gives "Mutated Bear".
    const std::string genotype = record.contains("stock") ? "Mutated " + record["stock"].value("name", "")
                                                          : record.value("genotype", std::string(genotype_name(profile.genotype)));
    // Texts from the record are escaped here because the biography is HTML; the actor's name
    // further down is plain text and stays as it is.
    std::string biography = "<p>" + html_escaped(genotype) + ", level " + std::to_string(record.value("level", 1)) +
                            " " + html_escaped(record.value("class", "")) + ", of " +
                            html_escaped(record.value("cryptic_alliance", "")) + ".</p>";
    // Without a seed the phrase about it is left out, rather than showing a 0 that was never used.
    biography += "<p>Made by " + html_escaped(record.value("program", "")) +
                 (record.contains("seed") ? " with seed " + std::to_string(record["seed"].get<std::uint32_t>()) : "") +
                 " on " + html_escaped(record.value("made", "")) + ".</p>";
    system["biography"] = biography;

    // Foundry refuses an actor without a name.
    const std::string actor_name = name.empty() ? genotype : name;
    // A braced list whose entries are all pairs starting with a string becomes a JSON object. The
    // system and items are moved, so nothing may read them after this.
    return {{"name", actor_name},
            {"type", "character"},
            {"img", "icons/svg/mystery-man.svg"},
            {"system", std::move(system)},
            {"prototypeToken", {{"name", actor_name}, {"actorLink", true}}},
            {"items", std::move(items)},
            {"effects", Json::array()},
            {"folder", nullptr},
            {"sort", 0},
            {"flags", Json::object()},
            {"_stats",
             {{"systemId", std::string(kFoundrySystem)},
              {"systemVersion", std::string(kFoundrySystemVersion)},
              {"coreVersion", std::string(kFoundryCoreVersion)}}}};
}

}  // namespace gen
