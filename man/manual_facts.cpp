// Writes what a program's manual page says of its rules, from the rules
// themselves: the classes to pick from, how the attributes are rolled, and
// the steps before the skill points, in order. The build runs it for each
// page (cmake/install.cmake), so a new class or step cannot leave the pages
// behind.
//
//   manual_facts PROGRAM FILE    writes FILE: CMake set() lines for the page
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "rules/attributes.h"
#include "rules/character.h"
#include "rules/profile.h"
#include "rules/record.h"

namespace {

using namespace gen;

// "A", "A or B", "A, B or C" (with `last` for "or" / "and").
std::string joined(const std::vector<std::string>& items, const char* last) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += i + 1 == items.size() ? std::string(" ") + last + " " : ", ";
        text += items[i];
    }
    return text;
}

std::string classes(const GenotypeProfile& p) {
    return joined(std::vector<std::string>(p.class_list.begin(), p.class_list.end()), "or");
}

std::string from_to(const AttributeRange& r) { return std::to_string(r.low) + " to " + std::to_string(r.high); }

// The roll of each attribute, told from what it can give: on two stocks of
// different bases for the attributes that stand on the stock's, with no
// stock for the rest.
std::string attributes(const GenotypeProfile& p) {
    Character none;
    Character based;
    based.stock.ps_base = based.stock.dx_base = based.stock.cn_base = 10;
    std::vector<std::string> on_stock, raised, at_least, plain;
    AttributeRange stock_roll{0, 0};
    int raise = 0, minimum = 0;
    // The range most attributes have is the plain roll.
    std::vector<std::pair<AttributeRange, int>> seen;
    for (int a = 0; a < kAttributeCount; ++a) {
        const AttributeRange r = attribute_range(p, none, static_cast<Attribute>(a));
        bool found = false;
        for (auto& [range, count] : seen)
            if (range.low == r.low && range.high == r.high) {
                ++count;
                found = true;
            }
        if (!found) seen.push_back({r, 1});
    }
    AttributeRange common{0, 0};
    int most = 0;
    for (const auto& [range, count] : seen)
        if (count > most) {
            most = count;
            common = range;
        }
    for (int a = 0; a < kAttributeCount; ++a) {
        const AttributeRange r = attribute_range(p, none, static_cast<Attribute>(a));
        const AttributeRange b = attribute_range(p, based, static_cast<Attribute>(a));
        if (b.low != r.low) {
            on_stock.push_back(std::string(kAttributeNames[static_cast<std::size_t>(a)]));
            stock_roll = r;
        } else if (r.low == common.low && r.high == common.high) {
            plain.push_back(std::string(kAttributeNames[static_cast<std::size_t>(a)]));
        } else if (r.high - r.low == common.high - common.low) {
            raised.push_back(std::string(kAttributeNames[static_cast<std::size_t>(a)]));
            raise = r.low - common.low;
        } else if (r.high == common.high) {
            at_least.push_back(std::string(kAttributeNames[static_cast<std::size_t>(a)]));
            minimum = r.low;
        }
    }
    std::string text;
    if (!on_stock.empty())
        text = joined(on_stock, "and") + " are the stock's base values plus " + from_to(stock_roll) +
               " each; the other " + std::vector<std::string>{"", "one", "two", "three", "four", "five", "six"}
                                         .at(plain.size() + raised.size() + at_least.size()) +
               " are rolled from " + from_to(common) + ".";
    else
        text = "Each is rolled from " + from_to(common);
    if (on_stock.empty()) {
        if (!raised.empty()) text += ", and " + joined(raised, "and") + " get " + std::to_string(raise) + " more";
        if (!at_least.empty()) text += "; " + joined(at_least, "and") + " is at least " + std::to_string(minimum);
        text += ".";
    }
    return text;
}

// The manual's descriptions of the steps before the skill points (man/*.roff).
std::string steps(const GenotypeProfile& p) {
    std::string names;
    auto add = [&](const char* name) { names += names.empty() ? name : std::string(";") + name; };
    for (const Step step : p.steps) {
        switch (step) {
        case Step::stock_pick: add("stock"); break;
        case Step::attributes: add("attributes"); break;
        case Step::human_characteristics: add("characteristics"); break;
        case Step::mutations: add("mutations"); break;
        case Step::class_pick:
            add("class");
            if (p.esper_rule) add("esper");
            break;
        default: break;
        }
    }
    return names;
}

// A CMake string literal.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\' || c == '$') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: manual_facts PROGRAM FILE\n");
        return 2;
    }
    const GenotypeProfile* p = profile_named(argv[1]);
    if (p == nullptr) {
        std::fprintf(stderr, "manual_facts: no program %s\n", argv[1]);
        return 2;
    }
    std::ofstream out(argv[2]);
    out << "# Written by man/manual_facts.cpp from the rules of " << p->program_name << ".\n"
        << "set(MAN_CLASSES " << quoted(classes(*p)) << ")\n"
        << "set(MAN_ATTRIBUTES " << quoted(attributes(*p)) << ")\n"
        << "set(MAN_STEPS " << quoted(steps(*p)) << ")\n";
    if (!out) {
        std::fprintf(stderr, "manual_facts: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
