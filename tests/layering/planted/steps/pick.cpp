#include "steps/pick.h"
#include "winkit/kit.h"
#include "sheet/final_menu.h"
