#pragma once
// Kept for the runtime and the app, which include it still: byte views and
// reads live in base/bytes.h.
#include "base/bytes.h"
