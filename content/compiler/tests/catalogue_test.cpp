// The values that set the windows apart, read back from the built image:
// chapter captions, client sizes and tab orders, and Form1's hotspots.

#include <gtest/gtest.h>

#include <map>

#include "content/compiler/code_page.h"
#include "content/program_image.h"
#include "forms/directory.h"
#include "forms/stream.h"
#include "forms/writer.h"

namespace kestrava::content {
namespace {

forms::StreamTree window(std::uint32_t i) {
    auto bytes = forms::locateStream(programImage(), kDirectoryOffset, i);
    EXPECT_TRUE(bytes.ok());
    auto stream = forms::readStream(*bytes);
    EXPECT_TRUE(stream.ok());
    auto tree = forms::decodeTree(*stream);
    EXPECT_TRUE(tree.ok());
    return std::move(*tree);
}

std::string textOf(const forms::Node& node, std::uint8_t opcode) {
    const auto* v = forms::findValue(node.properties, opcode);
    return v && std::get_if<forms::Text>(v) ? fromCp1256(std::get<forms::Text>(*v).bytes) : "(none)";
}

// "name" or "name(index)" -> tab index, over the whole tree.
void tabIndices(const forms::Node& node, std::map<std::string, int>& out) {
    for (const auto& child : node.children) {
        const std::uint8_t op = child.type == forms::ControlType::CommandButton  ? 0x11
                                : child.type == forms::ControlType::OleContainer ? 0x0F
                                                                                 : 0x12;
        const auto* v = forms::findValue(child.properties, op);
        const std::string key = child.name + (child.index ? "(" + std::to_string(*child.index) + ")" : "");
        out[key] = v && std::get_if<forms::Number16>(v) ? std::get<forms::Number16>(*v).value : -1;
        tabIndices(child, out);
    }
}

TEST(Catalogue, ChapterWindowsCarryTheirTitlesSizesAndTabOrders) {
    struct Chapter {
        const char* caption;
        int width, height;
        char pattern;
    };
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
    const std::map<std::string, int> leftovers{{"picOptions(1)", 1}, {"picOptions(2)", 2}, {"picOptions(3)", 3},
                                               {"fraSample2", 4},    {"fraSample3", 5},    {"fraSample4", 6},
                                               {"cmdCancel", 0},     {"Frame3", 11},       {"OLE1", 12}};
    auto with = [&](std::map<std::string, int> m, std::map<std::string, int> more) {
        m.insert(more.begin(), more.end());
        return m;
    };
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
    for (std::uint32_t i = 1; i < kWindowCount; ++i) {
        const auto& c = chapters[i - 1];
        const auto tree = window(i);
        SCOPED_TRACE(tree.root.name);
        EXPECT_EQ(textOf(tree.root, 0x01), c.caption);
        const auto* client = forms::findValue(tree.root.properties, 0x35);
        ASSERT_TRUE(client && std::get_if<forms::WindowRect>(client));
        EXPECT_EQ(std::get<forms::WindowRect>(*client), (forms::WindowRect{2565, 1455, c.width, c.height}));
        std::map<std::string, int> tabs;
        tabIndices(tree.root, tabs);
        EXPECT_EQ(tabs, patterns.at(c.pattern));
    }
}

TEST(Catalogue, Form1HotspotsLieOverTheirButtons) {
    struct Hotspot {
        forms::ControlRect rect;
        int tab;
    };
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
    const auto tree = window(0);
    EXPECT_EQ(textOf(tree.root, 0x01), "Tessavorn");
    ASSERT_EQ(tree.root.children.size(), expected.size());
    // Record order runs from tab index 14 down to 0.
    int previousTab = 15;
    for (const auto& label : tree.root.children) {
        SCOPED_TRACE(label.name);
        ASSERT_EQ(label.type, forms::ControlType::Label);
        const auto& want = expected.at(label.name);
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
