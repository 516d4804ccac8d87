// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/book_texts.h"

#include <utility>

#include "runtime/fonts.h"

namespace kestrava::screens {

namespace {

QString fromUtf16(const std::u16string& text) { return QString::fromStdU16String(text); }
// Names are mapped byte for byte to characters.
QString fromAscii(std::string_view name) {
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// The panes share a font or two: each is looked up among the installed ones once.
class FontCache {
public:
    // A linear search that compares stored fonts with ==. A miss calls fontFromStored once and
    // appends the result. The reference returned may not survive the next miss, so it is to be
    // copied at once, as paneTexts does.
    const QFont& of(const forms::Font& stored) {
        for (const auto& [key, font] : known_)
            if (key == stored) return font;
        known_.emplace_back(stored, runtime::fontFromStored(stored));
        return known_.back().second;
    }

private:
    std::vector<std::pair<forms::Font, QFont>> known_;
};

}  // namespace

std::vector<PaneText> paneTexts(const book::Book& book) {
    std::vector<PaneText> texts;
    FontCache fonts;
    // chapters() leaves out chapters that cannot be read. Each pane gives one entry, repeating its
    // chapter's index, name and caption.
    for (const book::Chapter* chapter : book.chapters())
        for (const book::Pane& pane : chapter->panes)
            texts.push_back({chapter->classIndex, fromAscii(chapter->className), fromUtf16(chapter->caption),
                             fromUtf16(pane.frameCaption), fromAscii(pane.control), fromUtf16(pane.text),
                             fonts.of(pane.font)});
    return texts;
}

}  // namespace kestrava::screens
