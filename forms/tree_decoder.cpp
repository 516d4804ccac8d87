#include "forms/writer.h"

namespace kestrava::forms {
namespace {

Result<Node> decodeNode(const Record& record) {
    auto properties = decodeProperties(record.type, record.properties, record.propertiesOffset);
    if (!properties) return properties.rejection();
    Node node;
    node.name = std::string(record.name);
    node.type = record.type;
    node.index = record.index;
    node.properties = std::move(properties).value();
    node.children.reserve(record.children.size());
    // The reader bounds the nesting depth, so this recursion stays shallow.
    for (const Record& child : record.children) {
        auto decoded = decodeNode(child);
        if (!decoded) return decoded.rejection();
        node.children.push_back(std::move(decoded).value());
    }
    return node;
}

}  // namespace

Result<StreamTree> decodeTree(const Stream& stream) {
    auto root = decodeNode(stream.root);
    if (!root) return root.rejection();
    return StreamTree{stream.header.windowGuid, stream.header.interfaceGuid, std::move(root).value()};
}

}  // namespace kestrava::forms
