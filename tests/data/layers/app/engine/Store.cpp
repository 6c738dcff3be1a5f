#include "Store.h"

// Known to reach the window today (listed in the baseline).
#include "app/window/Window.h"
