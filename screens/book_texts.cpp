// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/book_texts.h"

#include <algorithm>
#include <span>

#include "forms/directory.h"
#include "forms/opcodes.h"
#include "forms/properties.h"
#include "forms/stream.h"
#include "runtime/cp1256.h"
#include "runtime/fonts.h"

namespace kestrava::screens {

namespace {

using forms::ControlType;
using forms::Record;
namespace op = forms::opcodes;

// The panes share a font or two: each is looked up among the installed ones once.
class FontCache {
public:
    const QFont& of(const forms::Font& stored) {
        for (const auto& [key, font] : known_)
            if (key == stored) return font;
        known_.emplace_back(stored, runtime::fontFromStored(stored));
        return known_.back().second;
    }

private:
    std::vector<std::pair<forms::Font, QFont>> known_;
};

struct Placed {
    PaneText text;
    int top = 0, left = 0;  // twips in the window
};

const forms::Text* textValue(std::span<const forms::Property> properties, std::uint8_t opcode) {
    const forms::Value* v = forms::findValue(properties, opcode);
    return v ? std::get_if<forms::Text>(v) : nullptr;
}

const forms::ControlRect* rectValue(std::span<const forms::Property> properties, ControlType type) {
    std::uint8_t opcode = 0;
    switch (type) {
        case ControlType::TextBox: opcode = op::text_box::kRect; break;
        case ControlType::Frame: opcode = op::frame::kRect; break;
        case ControlType::PictureBox: opcode = op::picture_box::kRect; break;
        default: return nullptr;
    }
    const forms::Value* v = forms::findValue(properties, opcode);
    return v ? std::get_if<forms::ControlRect>(v) : nullptr;
}

// Walks the records below `parent`, which sits at (top, left) in the window
// and is captioned `caption` when it is a frame.
void collect(const Record& parent, const QString& caption, int top, int left, runtime::Cp1256Decoder& decode,
             FontCache& fonts, Placed& base, std::vector<Placed>& out) {
    for (const Record& r : parent.children) {
        const auto properties = r.values();
        const forms::ControlRect* rect = rectValue(properties, r.type);
        const int y = top + (rect ? rect->top : 0), x = left + (rect ? rect->left : 0);
        if (r.type == ControlType::TextBox) {
            if (const forms::Text* t = textValue(properties, op::text_box::kText); t && !t->bytes.empty()) {
                Placed p = base;
                p.text.pane = caption;
                p.text.control = QString::fromLatin1(r.name.data(), static_cast<qsizetype>(r.name.size()));
                p.text.text = decode(t->bytes);
                if (const forms::Value* f = forms::findValue(properties, op::text_box::kFont))
                    if (const auto* font = std::get_if<forms::Font>(f)) p.text.font = fonts.of(*font);
                p.top = y;
                p.left = x;
                out.push_back(std::move(p));
            }
            continue;
        }
        const forms::Text* frameCaption =
            r.type == ControlType::Frame ? textValue(properties, op::frame::kCaption) : nullptr;
        collect(r, frameCaption ? decode(frameCaption->bytes) : QString(), y, x, decode, fonts, base, out);
    }
}

}  // namespace

std::vector<PaneText> readBookTexts(const runtime::ProjectHeader& project) {
    std::vector<PaneText> texts;
    runtime::Cp1256Decoder decode;
    FontCache fonts;
    forms::Stream stream;  // read into again for each window
    for (const runtime::WindowClass& cls : project.windowClasses) {
        auto bytes = forms::locateStream(project.directory.image, project.directory.offset, cls.index);
        if (!bytes) continue;
        if (!forms::readStream(*bytes, stream)) continue;
        const auto properties = stream.root.values();
        Placed base;
        base.text.classIndex = cls.index;
        if (const forms::Text* caption = textValue(properties, op::window::kCaption))
            base.text.chapter = decode(caption->bytes);
        std::vector<Placed> panes;
        collect(stream.root, QString(), 0, 0, decode, fonts, base, panes);
        std::stable_sort(panes.begin(), panes.end(), [](const Placed& a, const Placed& b) {
            return a.top != b.top ? a.top < b.top : a.left > b.left;  // right to left along a row
        });
        for (Placed& p : panes) texts.push_back(std::move(p.text));
    }
    return texts;
}

}  // namespace kestrava::screens
