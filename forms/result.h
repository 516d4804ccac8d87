#pragma once
// Kept for the runtime and the app, which include it still: results and
// rejections live in base/result.h.
#include "base/result.h"
