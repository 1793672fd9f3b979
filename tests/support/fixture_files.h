// Reading the fixture files of the sheet tests.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host.h"
#include "tests/support/screen_checks.h"
#include "tests/support/test_host.h"

namespace gen::testing {

// The file's bytes, exactly.
inline std::string fixture_bytes(const std::string& name) {
    std::ifstream in(std::string(FIXTURE_DIR) + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A screen fixture: one line per row (trailing blanks left off), as 25 rows of
// 80 columns.
inline std::vector<std::string> fixture_page(const std::string& name) {
    std::istringstream in(fixture_bytes(name));
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);) rows.push_back(padded(line));
    rows.resize(pc::kRows, std::string(pc::kColumns, ' '));
    return rows;
}

inline std::vector<std::string> page_rows(const pc::Screen& s) {
    std::vector<std::string> rows;
    for (int r = 1; r <= pc::kRows; ++r) rows.push_back(pc::row_text(s, r));
    return rows;
}

}  // namespace gen::testing
