// --verify: the records in files replayed and compared, one line each.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace gen {

// Each file holds one record, a JSON array of records or JSON Lines (as
// --batch writes them). Each record gets one line on `out`, "FILE: verdict",
// "FILE[3]: ..." in an array, "FILE:3: ..." on line 3 of JSON Lines; a file
// that cannot be read or holds no JSON gets one line too. Returns the worst
// status: 65 (not a record), then 1 (differs), then 3 (cannot be verified),
// else 0.
int verify_files(const std::vector<std::string>& paths, std::FILE* out);

}  // namespace gen
