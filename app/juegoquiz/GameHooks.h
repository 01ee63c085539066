// The game as the headless driver sees it: its classes, record, saves, restart and
// screenshots, in one place for the program and its end-to-end tests.
#pragma once

#include "app/driver/Driver.h"

namespace program {

driver::GameHooks gameHooks();

}  // namespace program
