// Stock, human characteristics, derived values, alliance and name.
#include "rules/stock_table.h"
#include "tests/robustness/record_parts.h"

namespace robust {
namespace {

using gen::Character;
using gen::GenotypeProfile;

bool animal(const GenotypeProfile& p) { return p.genotype == gen::Genotype::mutated_animal; }
// The formulas below take either the raw score, from here, or its modifier, from m; perception
// uses one of each.
int a(const Character& ch, gen::Attribute at) { return ch.attribute(at); }
int m(const Character& ch, gen::Attribute at) { return modifier(ch.attribute(at)); }

bool yes_or_no(const std::string& s) { return s == "Yes" || s == "No"; }
// A failed roll reads "No " with a trailing blank, while an answer in yes_or_no is a plain "No";
// swapping the two tests would reject correct records.
bool result_text(const std::string& s) { return s == "Yes" || s == "No "; }

bool a_stock_row(const gen::StockRecord& s) {
    const std::vector<std::string>& names = gen::stock_names();
    // The name picks the row, then the whole record is compared, so a copied row with one changed
    // number is found as well. Rows count from 1, hence k + 1.
    for (std::size_t k = 0; k < names.size(); ++k)
        if (names[k] == s.name) return gen::stock_row(static_cast<int>(k) + 1) == s;
    return false;
}

bool alliance_raises(const Character& ch, const GenotypeProfile& p) {
    return p.alliance_raises_robot_recognition && (ch.alliance_number == 1 || ch.alliance_number == 3);
}

void check_percent_roll(const char* what, const std::string& result, int chance, Findings& out) {
    expect(result_text(result), out, [&] { return std::string(what) + " result '" + result + "'"; });
    // A chance of 100 cannot miss. Below that both results are possible, so their text is all that
    // can be checked.
    if (chance >= 100) expect(result == "Yes", out, [&] { return std::string(what) + " '" + result + "' with a chance of 100"; });
}

}  // namespace

void check_stock_and_characteristics(const Character& ch, const GenotypeProfile& p, Findings& out) {
    const std::string label(p.label_text);
    // Genotypes other than the animal carry the plain label and leave the stock, the four answers
    // and the extra mutation untouched, so the rest does not apply to them.
    if (!animal(p)) {
        expect(ch.genotype_label == label, out, [&] { return "genotype_label '" + ch.genotype_label + "'"; });
        expect(!stock_picked(ch) && !answered(ch) && ch.extra_physical == 0, out, [&] { return "animal fields in a human"; });
        return;
    }
    if (stock_picked(ch)) {
        expect(a_stock_row(ch.stock), out, [&] { return "the stock '" + ch.stock.name + "' is no row of the stock table"; });
        expect(ch.genotype_label == label + ch.stock.name, out, [&] { return "genotype_label '" + ch.genotype_label + "'"; });
    } else {
        expect(ch.genotype_label == label && !rolled(ch), out, [&] { return "no stock, yet label '" + ch.genotype_label + "'"; });
    }
    // Answered in order, each as it is given: a first part filled, the rest empty.
    const std::string* answers[] = {&ch.speech, &ch.bipedal, &ch.manipulate, &ch.size_change};
    // Comparing neighbours is enough because a failure sticks. "Yes", "No", "", "" passes; "Yes",
    // "", "No", "" fails at the third, whose predecessor is empty. Text other than Yes, No or
    // empty fails too.
    bool in_order = true;
    for (int i = 0; i < 4; ++i) {
        const bool given = yes_or_no(*answers[i]);
        const bool earlier_given = i == 0 || yes_or_no(*answers[i - 1]);
        in_order = in_order && (given ? earlier_given : answers[i]->empty());
    }
    expect(in_order, out, [&] { return "human characteristics '" + ch.speech + "' '" + ch.bipedal + "' '" + ch.manipulate + "' '" +
                              ch.size_change + "'"; });
    expect(ch.speech.empty() || rolled(ch), out, [&] { return "human characteristics before the attributes"; });
    // One extra physical mutation is owed exactly when the answers are complete and all declined;
    // otherwise the field must be 0.
    expect(ch.extra_physical == ((answered(ch) && all_declined(ch)) ? 1 : 0), out, [&] { return "extra_physical " + num(ch.extra_physical); });
}

void check_derived(const Character& ch, const GenotypeProfile& p, Findings& out) {
    if (!derived(ch)) {
        // Before the step these fields must still be empty or zero. The Read/Write result is not
        // among them, so a value already there raises no finding.
        const bool untouched = ch.swim_result.empty() && ch.ride_result.empty() && ch.thac_melee == 0 &&
                               ch.thac_ranged == 0 && ch.ac == 0 && ch.md == 0 && ch.hit_points == 0 &&
                               ch.health == 0 && ch.use_artifacts == 0 && ch.perception == 0 && ch.stealth == 0 &&
                               ch.remain_unseen == 0 && ch.walking_speed == 0 && ch.bipedal_speed == 0 &&
                               ch.swimming_speed == 0 && ch.robot_recognition == 0;
        expect(untouched, out, [&] { return "derived values before the derived-value step"; });
        return;
    }
    expect(class_applied(ch), out, [&] { return "derived values before the class"; });
    check_percent_roll("Read/Write", ch.read_write_result, ch.read_write_chance, out);
    check_percent_roll("Swim", ch.swim_result, ch.swim_chance, out);
    check_percent_roll("Ride", ch.ride_result, ch.ride_chance, out);

    const bool beast = animal(p);
    // The name becomes part of the finding, and the corruption cases in invariants_test.cpp search
    // for some of these names, so a renaming has to be made in both places.
    const auto value = [&](const char* name, int got, int want) {
        expect(got == want, out, [&] { return std::string(name) + " is " + num(got) + ", its formula gives " + num(want); });
    };
    value("thac_melee", ch.thac_melee, ch.thac_bonus + m(ch, gen::PS));
    value("thac_ranged", ch.thac_ranged, ch.thac_bonus + m(ch, gen::DX));
    value("ac", ch.ac, m(ch, gen::DX) + (beast ? ch.stock.ac_base : 10));
    value("md", ch.md, ch.md_bonus + m(ch, gen::MS) + 10);
    value("health", ch.health, m(ch, gen::CN) + 10);
    value("use_artifacts", ch.use_artifacts, ch.use_artifacts_bonus + m(ch, gen::IN));
    value("perception", ch.perception, m(ch, gen::IN) + a(ch, gen::SN) + ch.perception_bonus);
    value("stealth", ch.stealth, ch.stealth_bonus + m(ch, gen::DX));
    value("remain_unseen", ch.remain_unseen, ch.remain_unseen_bonus + m(ch, gen::IN));
    value("walking_speed", ch.walking_speed, m(ch, gen::DX) + (beast ? ch.stock.walk_base : 12));
    value("bipedal_speed", ch.bipedal_speed, beast ? m(ch, gen::DX) + ch.stock.bipedal_base : 0);
    value("swimming_speed", ch.swimming_speed, m(ch, gen::DX) + (beast ? ch.stock.swim_base : 3));
    // The alliance is chosen after the derived values, so the 3 has to reach the record together
    // with the alliance number. With no stock and a bonus of 0, the value 20 becomes 23 for
    // alliance 1 or 3 where the profile raises it, and stays 20 otherwise.
    value("robot_recognition", ch.robot_recognition,
          (beast ? ch.stock.robot_adjust : 0) + ch.robot_recognition_bonus + 20 + (alliance_raises(ch, p) ? 3 : 0));
    // One six-sided die per point of Constitution, plus the class bonus.
    const int cn = a(ch, gen::CN);
    // The single dice are not in the record, so their possible range is tested: Constitution 10
    // with a bonus of 2 allows 12 to 62.
    expect(ch.hit_points >= cn + ch.hit_point_bonus && ch.hit_points <= 6 * cn + ch.hit_point_bonus, out, [&] { return "hit_points " + num(ch.hit_points) + " not " + num(cn) + " dice + " + num(ch.hit_point_bonus); });
}

void check_alliance_and_name(const Character& ch, const GenotypeProfile& p, Findings& out) {
    const int listed = static_cast<int>(p.alliance_list.size());
    if (ch.alliance_number == 0) {
        expect(ch.alliance_name.empty() && ch.character_name.empty(), out, [&] { return "alliance or name before the alliance"; });
    } else if (ch.alliance_number < 1 || ch.alliance_number > listed) {
        // Reported without comparing the name, since such a number would index outside the list.
        out.push_back("alliance_number " + num(ch.alliance_number) + " outside the list of " + num(listed));
    } else {
        expect(derived(ch), out, [&] { return "an alliance before the derived values"; });
        // Alliance numbers count from 1, the list from 0; the branch above has ruled out an index
        // outside it.
        expect(ch.alliance_name == p.alliance_list[static_cast<std::size_t>(ch.alliance_number - 1)], out, [&] { return "alliance_name '" + ch.alliance_name + "' is not entry " + num(ch.alliance_number); });
    }
    expect(ch.character_name.size() <= 20, out, [&] { return "a name of " + num(static_cast<int>(ch.character_name.size())) + " characters"; });
    for (const char c : ch.character_name) {
        // Where char is signed, code 137 would compare as -119 and be taken for a control code.
        const auto code = static_cast<unsigned char>(c);
        expect(code >= 32 && code != 127, out, [&] { return "control code " + num(code) + " in the name"; });
    }
}

void check_complete(const Character& ch, const GenotypeProfile& p, Findings& out) {
    // check_record accepts a half-filled record that fits the steps done so far, so the tests
    // after it demand that the steps were done.
    check_record(ch, p, out);
    expect(rolled(ch) && class_applied(ch) && derived(ch) && ch.alliance_number != 0, out, [&] { return "VORLE started before every step had filled the record"; });
    expect(!gen::has_mutations(p) || mutations_drawn(ch), out, [&] { return "VORLE started without mutations"; });
    expect(!animal(p) || (stock_picked(ch) && answered(ch)), out, [&] { return "VORLE started without stock or characteristics"; });
}

}  // namespace robust
