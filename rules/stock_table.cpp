/*
 * Gives out the animal stocks as filled-out StockRecords, built from the constant rows.
 * stock_table holds the records and stock_names a list of their names, both made once on first
 * call and in the same order, so entry i of the names is stock_row(i + 1). take_stock puts a
 * chosen stock into a character.
 */
#include "rules/stock_table.h"

#include <string_view>

#include "rules/numbers.h"
#include "rules/stock_data.h"

namespace gen {
namespace {

// Ties the row count that callers see to the data, so neither can change alone.
static_assert(kStockData.size() == static_cast<std::size_t>(kStockRows));

StockRecord record_of(const StockRow& r) {
    // Every member given, so none is first made blank and then replaced.
    return StockRecord{.ps_base = r.ps_base,
                       .dx_base = r.dx_base,
                       .cn_base = r.cn_base,
                       .ac_base = r.ac_base,
                       .robot_adjust = r.robot_adjust,
                       .name = fitted(r.name, kStockNameWidth),
                       .walk_base = r.walk_base,
                       .bipedal_base = r.bipedal_base,
                       .swim_base = r.swim_base,
                       .ability_1 = fitted(r.ability_1, kAbilityWidth),
                       .ability_2 = fitted(r.ability_2, kAbilityWidth)};
}

// Built on first use from the constant data and never changed afterwards.
const std::vector<StockRecord>& stock_table() {
    static const std::vector<StockRecord> table = [] {
        std::vector<StockRecord> rows;
        rows.reserve(kStockData.size());
        for (const StockRow& r : kStockData) rows.push_back(record_of(r));
        return rows;
    }();
    return table;
}

}  // namespace

// Counts from 1: k = 1 is the Alligator. With k = 0 or 58, at() throws std::out_of_range.
const StockRecord& stock_row(int k) { return stock_table().at(static_cast<std::size_t>(k - 1)); }

const std::vector<std::string>& stock_names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        list.reserve(kStockData.size());
        for (const StockRecord& r : stock_table()) list.push_back(r.name);
        return list;
    }();
    return names;
}

void take_stock(Character& ch, const GenotypeProfile& profile, int k) {
    // Must come before the label, which reads the name from ch.stock. A bad k throws here, before
    // the character is changed.
    ch.stock = stock_row(k);
    ch.genotype_label = std::string(profile.label_text) + ch.stock.name;
}

std::vector<std::string> natural_abilities(const StockRecord& stock) {
    std::vector<std::string> abilities;
    for (std::string_view line : {std::string_view(stock.ability_1), std::string_view(stock.ability_2)}) {
        while (!line.empty()) {
            const std::size_t cut = line.find(kAbilitySeparator);
            const std::string_view one = line.substr(0, cut);
            const std::size_t first = one.find_first_not_of(' ');
            // Drops the pieces made by the padding. The Alligator's second line is 32 columns of
            // text and 43 blanks: the first cut yields the bite, the rest only blank pieces.
            if (first != std::string_view::npos) abilities.emplace_back(one.substr(first, one.find_last_not_of(' ') + 1 - first));
            if (cut == std::string_view::npos) break;
            line.remove_prefix(cut + kAbilitySeparator.size());
        }
    }
    return abilities;
}

// Building the names builds stock_table as well, so this one call readies both.
void load_stock_table() { (void)stock_names(); }

}  // namespace gen
