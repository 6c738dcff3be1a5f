// The program installs the project window's makers at launch (the project's sheets, the window part of its
// commands and adapters); every test program of app/ starts with them as well, also where no window is made.
#include "app/window/PLMWindowMakers.h"

namespace {

const bool windowMakersInstalledForTests = (PLMWindowMakers::install(), true);

} // namespace
