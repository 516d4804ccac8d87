// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/inspect/program_windows.h"

namespace kestrava::inspect {

std::optional<std::string> className(Bytes image, std::uint32_t i) {
    auto bytes = forms::locateStream(image, 0, i);
    if (!bytes) return std::nullopt;
    auto stream = forms::readStream(*bytes);
    if (!stream) return std::nullopt;
    return std::string(stream->root.name);
}

std::optional<std::uint32_t> findClass(Bytes image, std::uint32_t windowCount, std::string_view name) {
    for (std::uint32_t i = 0; i < windowCount; ++i)
        if (className(image, i) == name) return i;
    return std::nullopt;
}

const forms::Node* findNode(const forms::Node& root, std::string_view name) {
    if (root.name == name) return &root;
    for (const auto& child : root.children)
        if (const auto* found = findNode(child, name)) return found;
    return nullptr;
}

}  // namespace kestrava::inspect
