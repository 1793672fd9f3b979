// A rule that reaches up into the window kit.
#pragma once

#include "winkit/kit.h"
#include "rules/character.h"
