// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/writer.h"

namespace kestrava::forms {
namespace {

Node nodeOf(const Record& record) {
    Node node;
    node.name = std::string(record.name);
    node.type = record.type;
    node.index = record.index;
    node.properties.assign(record.values().begin(), record.values().end());
    node.children.reserve(record.children.size());
    // The reader bounds the nesting depth, so this recursion stays shallow.
    for (const Record& child : record.children) node.children.push_back(nodeOf(child));
    return node;
}

}  // namespace

StreamTree decodeTree(const Stream& stream) {
    return StreamTree{stream.header.windowGuid, stream.header.interfaceGuid, nodeOf(stream.root)};
}

}  // namespace kestrava::forms
