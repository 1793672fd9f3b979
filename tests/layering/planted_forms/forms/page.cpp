#include "forms/sheet_layout.h"
#include "rules/character.h"
#include "sheet/paper_sheet.h"
