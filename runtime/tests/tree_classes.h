// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Test helper: a window class whose control table lists the controls of a
// sample tree under the ids the writer gives them (by first appearance).

#include <string>
#include <vector>

#include "forms/writer.h"
#include "runtime/window_class.h"

namespace kestrava::runtime::testing {

struct TreeClass {
    std::vector<std::string> names;  // keeps the names the table's views point to
    WindowClass windowClass;
};

inline void collect(const forms::Node& node, std::vector<const forms::Node*>& out) {
    for (const forms::Node& child : node.children) {
        out.push_back(&child);
        collect(child, out);
    }
}

inline std::unique_ptr<TreeClass> classFromTree(const forms::StreamTree& tree, std::uint32_t index) {
    auto result = std::make_unique<TreeClass>();
    std::vector<const forms::Node*> nodes;
    collect(tree.root, nodes);
    result->names.reserve(nodes.size() + 1);
    result->names.push_back(tree.root.name);
    result->windowClass.index = index;
    result->windowClass.controlTable.emplace_back(result->names[0], forms::ControlType::Window, std::nullopt);
    std::uint8_t nextId = 1;
    for (const forms::Node* n : nodes) {
        bool seen = false;
        for (const ControlEntry& e : result->windowClass.controlTable) seen = seen || e.name == n->name;
        if (seen) continue;
        result->names.push_back(n->name);
        result->windowClass.controlTable.emplace_back(result->names.back(), n->type, nextId++);
    }
    result->windowClass.name = result->names[0];
    return result;
}

inline ControlEntry* entryNamed(WindowClass& cls, std::string_view name) {
    for (ControlEntry& e : cls.controlTable)
        if (e.name == name) return &e;
    return nullptr;
}

}  // namespace kestrava::runtime::testing
