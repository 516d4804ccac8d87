// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Checks a program image against every rule for the window directory, the
// description streams and the embedded sound objects, and against the known
// shape of the book: sizes, control ids, record counts, nesting, objects.

#include <cstddef>
#include <string>
#include <vector>

#include "base/bytes.h"

namespace kestrava::inspect {

struct VerifyReport {
    std::vector<std::string> faults;  // each a broken rule, "window: what"
    std::vector<std::string> notes;   // e.g. checks left out while content is a placeholder
    std::size_t streams = 0;          // streams that read
    std::size_t soundObjects = 0;     // objects found
    bool ok() const { return faults.empty(); }
};

VerifyReport verifyImage(Bytes image);

}  // namespace kestrava::inspect
