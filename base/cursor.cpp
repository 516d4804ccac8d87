// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "base/cursor.h"

namespace kestrava {

Rejection rejectFault(ReadFault fault, std::string detail) {
    if (detail.empty()) detail = "the bytes end before the value read here";
    return reject(fault.rule, fault.offset, std::move(detail));
}

}  // namespace kestrava
