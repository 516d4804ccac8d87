// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Writing window description streams and the window directory: the mirror of
// readStream. Control ids are assigned by first appearance of a name in
// record order; the window's own record has id 0.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "forms/directory.h"
#include "forms/properties.h"
#include "forms/stream.h"

namespace kestrava::forms {

// A record tree with decoded property values, as a writer takes it and as
// decodeTree gives it back. Value views must outlive the write call.
struct Node {
    std::string name;
    ControlType type = ControlType::Window;
    std::optional<std::uint16_t> index;
    std::vector<Property> properties;  // in stored order
    std::vector<Node> children;
    friend bool operator==(const Node&, const Node&) = default;
};

struct StreamTree {
    Guid windowGuid;
    Guid interfaceGuid;
    Node root;
    friend bool operator==(const StreamTree&, const StreamTree&) = default;
};

// Encodes property values in stored order (the bytes between type byte and terminator).
std::vector<std::uint8_t> encodeProperties(const std::vector<Property>& properties, ControlType type);

// The whole stream, from the magic to the end code 0x04.
std::vector<std::uint8_t> writeStream(const StreamTree& tree);

// A read stream as a tree of Nodes holding its records' values (readStream
// checked every value as it decoded it).
StreamTree decodeTree(const Stream& stream);

}  // namespace kestrava::forms
