// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/inspect/program_windows.h"

namespace kestrava::inspect {

// Searches depth-first in pre-order: it tests the root first, then each child's whole subtree
// before the next child, and returns null when no node matches.
const forms::Node* findNode(const forms::Node& root, std::string_view name) {
    if (root.name == name) return &root;
    for (const auto& child : root.children)
        if (const auto* found = findNode(child, name)) return found;
    return nullptr;
}

}  // namespace kestrava::inspect
