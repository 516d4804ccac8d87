// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The values that set the windows apart, read back from the built image:
// chapter captions, client sizes and tab orders, and Form1's hotspots.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "content/compiler/code_page.h"
#include "content/program_image.h"
#include "forms/directory.h"
#include "forms/stream.h"
#include "forms/writer.h"

namespace kestrava::content {
namespace {

// Finds stream `i` through the directory at kDirectoryOffset in the linked image, reads it, and
// decodes it into a node tree. The EXPECT checks record a failure and let the caller go on.
forms::StreamTree window(std::uint32_t i) {
    auto bytes = forms::locateStream(programImage(), kDirectoryOffset, i);
    EXPECT_TRUE(bytes.ok());
    auto stream = forms::readStream(*bytes);
    EXPECT_TRUE(stream.ok());
    return forms::decodeTree(*stream);
}

// Gives "(none)" when the opcode is absent or holds something other than Text. A missing caption
// then shows up as a readable mismatch.
std::string textOf(const forms::Node& node, std::uint8_t opcode) {
    const auto* v = forms::findValue(node.properties, opcode);
    return v && std::get_if<forms::Text>(v) ? fromCp1256(std::get<forms::Text>(*v).bytes) : "(none)";
}

// "name" or "name(index)" -> tab index, over the whole tree.
void tabIndices(const forms::Node& node, std::map<std::string, int>& out) {
    for (const auto& child : node.children) {
        // Chooses the opcode in the same way as tabIndexOpcode for buttons and OLE containers.
        // Every other child type falls to 0x12.
        const std::uint8_t op = child.type == forms::ControlType::CommandButton  ? 0x11
                                : child.type == forms::ControlType::OleContainer ? 0x0F
                                                                                 : 0x12;
        const auto* v = forms::findValue(child.properties, op);
        // Indexed controls share a name, so the index makes the key unique, for example
        // "picOptions(3)". A control without an index keeps its bare name.
        const std::string key = child.name + (child.index ? "(" + std::to_string(*child.index) + ")" : "");
        // -1 marks a control whose tab opcode is missing or holds no Number16, so the map
        // comparison shows it. The recursion below reaches nested controls too.
        out[key] = v && std::get_if<forms::Number16>(v) ? std::get<forms::Number16>(*v).value : -1;
        tabIndices(child, out);
    }
}

TEST(Catalogue, ChapterWindowsCarryTheirTitlesSizesAndTabOrders) {
    struct Chapter {
        const char* caption;
        int width, height;
        // Selects one of the four tab-order tables in `patterns` below.
        char pattern;
    };
    // Window i uses chapters[i - 1], because window 0 is Form1 and is checked on its own. The
    // array therefore needs kWindowCount - 1 entries.
    const Chapter chapters[] = {
        {"المقدمة", 8730, 7065, 'A'},
        {"القول في البسملة والمد والقصر", 8745, 7065, 'B'},
        {"القول في هاء الكناية", 8760, 7065, 'B'},
        {"القول في الهمزتين من كلمة", 8745, 7050, 'B'},
        {"القول في الهمزتين من كلمتين", 8790, 7065, 'B'},
        {"القول في الهمز المفرد", 8730, 7050, 'B'},
        {"القول في نقل حركة الهمزة إلى الساكن قبلها", 8760, 7065, 'B'},
        {"القول في الإظهار والإدغام", 8730, 7065, 'B'},
        {"القول في النون الساكنة والتنوين عند اللام والراء", 8745, 7065, 'B'},
        {"القول في الفتح والإمالة وبين اللفظين", 8730, 7050, 'B'},
        {"القول في الراءات واللامات", 8760, 7065, 'B'},
        {"القول في ياءات الإضافة", 8760, 7050, 'B'},
        {"القول في ياءات الزوائد", 8730, 7050, '2'},
        {"خاتمة نسأل الله حسنها", 8745, 7065, '3'},
    };
    // The tab indices that patterns A and B share. The two differ only in how Frame1, Text1,
    // Frame2 and Text2 are numbered.
    const std::map<std::string, int> leftovers{{"picOptions(1)", 1}, {"picOptions(2)", 2}, {"picOptions(3)", 3},
                                               {"fraSample2", 4},    {"fraSample3", 5},    {"fraSample4", 6},
                                               {"cmdCancel", 0},     {"Frame3", 11},       {"OLE1", 12}};
    // Takes `m` by value and returns a merged copy. std::map::insert keeps an existing key, so
    // `more` adds only names not already present. None of the names given below are in leftovers.
    auto with = [&](std::map<std::string, int> m, std::map<std::string, int> more) {
        m.insert(more.begin(), more.end());
        return m;
    };
    // Patterns '2' and '3' are spelled out in full because their windows hold other controls
    // (Frame4, OLE2 and Label1, or Command1) and number every control differently.
    const std::map<char, std::map<std::string, int>> patterns{
        {'A', with(leftovers, {{"Frame1", 7}, {"Text1", 8}, {"Frame2", 9}, {"Text2", 10}})},
        {'B', with(leftovers, {{"Frame1", 9}, {"Text1", 10}, {"Frame2", 7}, {"Text2", 8}})},
        {'2', {{"Frame4", 14}, {"OLE2", 15}, {"Frame2", 10}, {"Text2", 11}, {"Frame1", 8}, {"Text1", 9},
               {"cmdCancel", 7}, {"picOptions(3)", 2}, {"fraSample4", 5}, {"picOptions(2)", 1}, {"fraSample3", 4},
               {"picOptions(1)", 0}, {"fraSample2", 3}, {"Frame3", 12}, {"OLE1", 13}, {"Label1", 6}}},
        {'3', {{"Frame3", 12}, {"OLE1", 13}, {"Frame1", 10}, {"Text1", 11}, {"Frame2", 8}, {"Text2", 9},
               {"Command1", 7}, {"picOptions(3)", 2}, {"fraSample4", 5}, {"picOptions(2)", 1}, {"fraSample3", 4},
               {"picOptions(1)", 0}, {"fraSample2", 3}, {"cmdCancel", 6}}},
    };
    // Starts at 1 to skip Form1, which has no chapter entry.
    for (std::uint32_t i = 1; i < kWindowCount; ++i) {
        const auto& c = chapters[i - 1];
        const auto tree = window(i);
        SCOPED_TRACE(tree.root.name);
        EXPECT_EQ(textOf(tree.root, 0x01), c.caption);
        // Opcode 0x35 is the client rectangle. Every chapter window sits at 2565, 1455; only its
        // width and height vary.
        const auto* client = forms::findValue(tree.root.properties, 0x35);
        ASSERT_TRUE(client && std::get_if<forms::WindowRect>(client));
        EXPECT_EQ(std::get<forms::WindowRect>(*client), (forms::WindowRect{2565, 1455, c.width, c.height}));
        std::map<std::string, int> tabs;
        tabIndices(tree.root, tabs);
        // Whole-map equality, so an extra control, a missing control or a wrong index each fail
        // the test.
        EXPECT_EQ(tabs, patterns.at(c.pattern));
    }
}

// "opcode value" for the values the chapter windows share.
std::string stored(const forms::Property& p) {
    // Two upper-case hex digits and a space, so opcode 0x35 gives "35 ". Eight bytes hold those
    // three characters and the terminator.
    char op[8];
    std::snprintf(op, sizeof op, "%02X ", p.opcode);
    // Appends the value in the form that the expected lists use. A control rectangle, for example,
    // reads "05 120 0 8535 3255".
    return op + std::visit(
                    [](const auto& v) -> std::string {
                        using T = std::decay_t<decltype(v)>;
                        char text[64];
                        if constexpr (std::is_same_v<T, forms::Text>) {
                            return "\"" + fromCp1256(v.bytes) + "\"";
                        } else if constexpr (std::is_same_v<T, forms::Colour>) {
                            std::snprintf(text, sizeof text, "0x%08X", v.bgr);
                            return text;
                        } else if constexpr (std::is_same_v<T, forms::ControlRect> ||
                                             std::is_same_v<T, forms::WindowRect>) {
                            std::snprintf(text, sizeof text, "%d %d %d %d", int(v.left), int(v.top), int(v.width),
                                          int(v.height));
                            return text;
                        } else if constexpr (std::is_same_v<T, forms::OnOff>) {
                            // Only 0xFF reads as on and only 0 as off. Any other byte prints "?",
                            // so it cannot pass as either.
                            return v.raw == 0xFF ? "on" : v.raw == 0 ? "off" : "?";
                        } else if constexpr (std::is_same_v<T, forms::Small> || std::is_same_v<T, forms::Number16>) {
                            return std::to_string(v.value);
                        } else if constexpr (std::is_same_v<T, forms::Font>) {
                            // The size is kept as points times 10000, so 14.25 points prints as
                            // 142500.
                            return "\"" + std::string(v.name) + "\" " + std::to_string(v.sizeTimes10000) + " " +
                                   std::to_string(v.weight) + " " + std::to_string(v.charset) + " " +
                                   std::to_string(v.style);
                        } else if constexpr (std::is_same_v<T, forms::Picture>) {
                            const char* kind = v.kind == forms::ImageKind::Jpeg   ? "JPEG"
                                               : v.kind == forms::ImageKind::Icon ? "icon"
                                                                                  : "other";
                            // A picture prints as its kind and byte count, such as "21 JPEG
                            // 225433"; the image bytes themselves are not compared.
                            return std::string(kind) + " " + std::to_string(v.image.size());
                        } else {
                            // Any value type not handled above prints "(value)" after its opcode.
                            return "(value)";
                        }
                    },
                    p.value);
}

TEST(Catalogue, ChapterControlsCarryTheSharedStoredValues) {
    using List = std::vector<std::string>;
    // Builds a frame's expected list. "12" stands alone because tab indices of non-root nodes are
    // reduced to their opcode. Only Frame1 and Frame2 carry "18 0".
    auto frame = [&](const char* caption, const char* rect, bool setting18) {
        List list{std::string("01 \"") + caption + "\"", "03 0x00F7ECEE", "04 0x00954A6D", std::string("05 ") + rect,
                  "12"};
        if (setting18) list.push_back("18 0");
        return list;
    };
    // "0B" and "12" stand alone because the text and the tab index are reduced to their opcodes
    // below.
    const List textBox{"02 0x00FCF8F9", "03 0x00954A6D", "04 120 240 8295 2895", "0A 1", "0B", "12", "17 on",
                       "18 3", "24 1", "2D on", "2E \"Simplified Arabic\" 142500 700 178 0", "32 on"};
    // For an OLE container, 0x0F and 0x2D are reduced to the opcode. 0x11 keeps its value, because
    // only on a CommandButton is 0x11 reduced.
    const List ole{"03 240 240 135 135", "0F", "11 \"SoundRec\"", "2D"};
    // On a button, 0x11 is the tab index, so it appears as the bare opcode.
    const List backButton{"01 \"رجوع\"", "03 0x00FCF8F9", "04 3840 6600 1455 375", "11", "14 on", "29 1"};
    auto picture = [](int index) {
        // Each picture box stores its own index under 0x02, so picture(2) expects "02 2".
        return List{"02 " + std::to_string(index), "05 -20000 480 5685 3780", "12", "1A 1", "42 0", "24 0", "2D 0"};
    };
    auto sample = [](int n, const char* rect) {
        return List{"01 \"Sample " + std::to_string(n) + "\"", std::string("05 ") + rect, "12"};
    };
    // Keyed by control name, with "(index)" added for indexed controls. The root of every chapter
    // window is looked up as "frmOptions", whatever it is named.
    std::map<std::string, List> shared{
        {"frmOptions", {"01", "03 0x00F7ECEE", "19 1", "42 0", "22 4", "24 \"Form1\"", "26 off", "27 off", "31 on",
                        "35", "44 off", "46 2"}},
        {"Frame1", frame("المتن", "120 0 8535 3255", true)},
        {"Frame2", frame("الشرح", "120 3240 8535 3255", true)},
        {"Frame3", frame("إستماع", "120 6480 615 495", false)},
        {"Frame4", frame("إستماع", "120 6480 615 495", false)},
        {"Text1", textBox}, {"Text2", textBox}, {"OLE1", ole}, {"OLE2", ole},
        {"cmdCancel", backButton}, {"Command1", backButton},
        {"picOptions(1)", picture(1)}, {"picOptions(2)", picture(2)}, {"picOptions(3)", picture(3)},
        {"fraSample2", sample(2, "645 300 2055 1785")}, {"fraSample3", sample(3, "1545 675 2055 1785")},
        {"fraSample4", sample(4, "2100 840 2055 1785")},
        {"Label1", {"05 2040 4800 1095 375", "12", "1F 0"}},
    };
    // The off-screen copies in the two variant windows.
    const std::map<std::string, List> offScreen{
        {"frmOptions12 Frame3", frame("إستماع", "0 0 615 495", false)},
        {"frmOptions13 cmdCancel", {"01 \"رجوع\"", "03 0x00FBF4F8", "04 0 0 1455 375", "11", "29 1"}},
    };
    for (std::uint32_t i = 1; i < kWindowCount; ++i) {
        const auto tree = window(i);
        // Collects every node breadth first. The loop walks by index because push_back can
        // reallocate and would invalidate iterators. The node addresses stay valid because the
        // tree is const and not changed.
        std::vector<const forms::Node*> nodes{&tree.root};
        for (std::size_t k = 0; k < nodes.size(); ++k)
            for (const auto& child : nodes[k]->children) nodes.push_back(&child);
        for (const auto* node : nodes) {
            std::string key = node == &tree.root ? "frmOptions" : node->name;
            if (node->index) key += "(" + std::to_string(*node->index) + ")";
            // A per-window override, keyed by window name and control key, such as "frmOptions13
            // cmdCancel", is checked first. Without one, shared.at throws for a control it does
            // not know.
            const auto special = offScreen.find(tree.root.name + " " + key);
            const List& want = special != offScreen.end() ? special->second : shared.at(key);
            List got;
            for (const auto& p : node->properties) {
                std::string s = stored(p);
                // The first two characters are always the opcode's hex digits, which stored()
                // writes first.
                const std::string op = s.substr(0, 2);
                // Captions and client sizes of the windows, texts, tab indices and sound objects
                // differ from window to window and are checked elsewhere: only their opcode counts here.
                const bool root = node == &tree.root;
                // The 0x12 tab index is reduced only below the root, and 0x11 only on buttons. On
                // an OLE container, 0x11 keeps its full value.
                const bool onlyOpcode = (root && (op == "01" || op == "35")) || op == "0B" || (op == "12" && !root) ||
                                        (op == "11" && node->type == forms::ControlType::CommandButton) ||
                                        op == "0F" || (op == "2D" && node->type == forms::ControlType::OleContainer);
                got.push_back(onlyOpcode ? op : s);
            }
            // Names the window and the control, because one failure can occur in many windows.
            EXPECT_EQ(got, want) << tree.root.name << " " << key;
        }
    }
}

TEST(Catalogue, Form1HotspotsLieOverTheirButtons) {
    struct Hotspot {
        forms::ControlRect rect;
        int tab;
    };
    // The rectangle and tab index of each of Form1's fifteen labels, keyed by name.
    const std::map<std::string, Hotspot> expected{
        {"mnuViewOptions", {{6960, 240, 2535, 615}, 0}},    {"mnuViewOptions1", {{6960, 960, 2535, 615}, 5}},
        {"mnuViewOptions2", {{6960, 1680, 2535, 615}, 4}},  {"mnuViewOptions3", {{6960, 2520, 2535, 615}, 3}},
        {"mnuViewOptions4", {{6960, 3240, 2535, 615}, 2}},  {"mnuViewOptions5", {{6960, 4080, 2535, 615}, 1}},
        {"mnuViewOptions6", {{6960, 4800, 2535, 615}, 6}},  {"mnuViewOptions7", {{240, 240, 2535, 615}, 11}},
        {"mnuViewOptions8", {{240, 960, 2535, 615}, 10}},   {"mnuViewOptions9", {{240, 1680, 2535, 615}, 9}},
        {"mnuViewOptions10", {{240, 2520, 2535, 615}, 8}},  {"mnuViewOptions11", {{240, 3240, 2535, 615}, 7}},
        {"Label2", {{240, 4080, 2535, 615}, 13}},           {"Label3", {{240, 4800, 2535, 615}, 14}},
        {"Label1", {{4440, 5040, 735, 375}, 12}},
    };
    // Window 0 is Form1, the menu window.
    const auto tree = window(0);
    std::vector<std::string> form1;
    for (const auto& p : tree.root.properties) form1.push_back(stored(p));
    EXPECT_EQ(form1, (std::vector<std::string>{"01 \"Tessavorn\"", "19 1", "42 0", "21 JPEG 225433", "23 icon 1078",
                                               "24 \"Form1\"", "26 off", "35 1185 1470 9660 5640"}));
    // Asserting the count first means that, with names all known, each expected label is matched
    // exactly once.
    ASSERT_EQ(tree.root.children.size(), expected.size());
    // Record order runs from tab index 14 down to 0.
    int previousTab = 15;
    for (const auto& label : tree.root.children) {
        SCOPED_TRACE(label.name);
        ASSERT_EQ(label.type, forms::ControlType::Label);
        const auto& want = expected.at(label.name);
        // Each label holds exactly three properties at fixed positions: rectangle, tab index, and
        // a Small that must be 0. std::get would throw on any other type.
        ASSERT_EQ(label.properties.size(), 3u);
        EXPECT_EQ(std::get<forms::ControlRect>(label.properties[0].value), want.rect);
        const int tab = std::get<forms::Number16>(label.properties[1].value).value;
        EXPECT_EQ(tab, want.tab);
        EXPECT_EQ(tab, previousTab - 1);
        previousTab = tab;
        EXPECT_EQ(std::get<forms::Small>(label.properties[2].value).value, 0);
    }
}

}  // namespace
}  // namespace kestrava::content
