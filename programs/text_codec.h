// The record files' text conversion: code page 437 (what the programs keep)
// to and from UTF-8 (what files hold).
#pragma once

#include "rules/record.h"

namespace gen {

const TextCodec& utf8_codec();

}  // namespace gen
