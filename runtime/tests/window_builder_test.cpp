// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/window_builder.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QScrollBar>

#include "forms/testing/sample_trees.h"
#include "runtime/command_button_control.h"
#include "runtime/cp1256.h"
#include "runtime/frame_control.h"
#include "runtime/label_control.h"
#include "runtime/ole_container.h"
#include "runtime/picture_box_control.h"
#include "runtime/text_box_control.h"
#include "tree_classes.h"

namespace kestrava::runtime {
namespace {

using forms::testing::SampleTree;
using testing::classFromTree;

// Looks up the property by opcode and decodes its bytes as code page 1256; if the opcode is absent
// it returns an empty QString, and std::get throws if the value is not Text.
QString storedText(const forms::Node& node, std::uint8_t opcode) {
    const auto* v = forms::findValue(node.properties, opcode);
    return v ? fromCp1256(std::get<forms::Text>(*v).bytes) : QString();
}

// Depth-first in record order: returns the first node with the name, or nullptr if no node has it.
const forms::Node* findNode(const forms::Node& node, std::string_view name) {
    if (node.name == name) return &node;
    for (const forms::Node& child : node.children)
        if (const forms::Node* found = findNode(child, name)) return found;
    return nullptr;
}

class WindowBuilderTest : public ::testing::Test {
protected:
    // Keeps the stream bytes and the class in the fixture so they stay alive as long as the test;
    // a rejection is reported through ADD_FAILURE and gives nullptr, which the callers'
    // ASSERT_TRUE stops on.
    std::unique_ptr<FormWindow> build(const SampleTree& sample) {
        bytes_ = sample.write();
        class_ = classFromTree(sample.tree, 1);
        auto built = buildWindow(bytes_, class_->windowClass);
        if (!built) {
            ADD_FAILURE() << built.rejection().describe();
            return nullptr;
        }
        return std::move(built).value();
    }

    std::vector<std::uint8_t> bytes_;
    std::unique_ptr<testing::TreeClass> class_;
};

template <class T = QWidget>
T* child(QWidget* window, const char* name) {
    T* w = window->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

TEST_F(WindowBuilderTest, ChapterWindowTakesItsStoredValues) {
    const SampleTree sample = forms::testing::chapterTree();
    auto window = build(sample);
    ASSERT_TRUE(window);

    EXPECT_EQ(window->windowTitle(), storedText(sample.tree.root, 0x01));
    EXPECT_EQ(window->windowType(), Qt::Tool);  // fixed tool window: no taskbar button
    EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window->windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
    // 8745 ÷ 15 = 583 and 7065 ÷ 15 = 471 pixels; equal minimum and maximum sizes keep the window
    // from being resized.
    EXPECT_EQ(window->minimumSize(), QSize(583, 471));  // 8745 x 7065 twips, not resizable
    EXPECT_EQ(window->maximumSize(), QSize(583, 471));
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(0xEE, 0xEC, 0xF7));

    for (const char* name : {"Text1", "Text2"}) {
        auto* pane = child<TextBoxControl>(window.get(), name);
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(pane->geometry(), QRect(8, 16, 553, 193)) << name;
        EXPECT_TRUE(pane->isReadOnly());
        EXPECT_TRUE(pane->isRightToLeft());
        EXPECT_EQ(pane->lineBreaking(), runtime::LineBreaking::AtLineEnds);
        EXPECT_EQ(pane->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);  // shown while a line is out of view
        EXPECT_EQ(pane->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_EQ(pane->palette().color(QPalette::Base), QColor(0xF9, 0xF8, 0xFC));
        EXPECT_EQ(pane->palette().color(QPalette::Text), QColor(0x6D, 0x4A, 0x95));
        EXPECT_TRUE(pane->font().bold());
        // 14.25 points × 96 ÷ 72 = 19 pixels.
        EXPECT_EQ(pane->font().pixelSize(), 19);  // 14.25 points
        EXPECT_TRUE(QStringList({"Simplified Arabic", "Amiri", "Noto Naskh Arabic"}).contains(pane->font().family()))
            << pane->font().family().toStdString();
        // Each pane's text is the decoded value of property 0x0B stored on the node of the same
        // name.
        EXPECT_EQ(pane->toPlainText(), storedText(*findNode(sample.tree.root, name), 0x0B));
    }
    auto* core = child<FrameControl>(window.get(), "Frame1");
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->geometry(), QRect(8, 0, 569, 217));
    EXPECT_EQ(core->caption(), QString::fromUtf8("المتن"));
    EXPECT_EQ(core->foreColour(), QColor(0x6D, 0x4A, 0x95));
    // Text1 is nested in Frame1 in the tree, so its widget parent is that frame and its geometry
    // is relative to it.
    EXPECT_EQ(child(window.get(), "Text1")->parentWidget(), core);
    EXPECT_EQ(child<FrameControl>(window.get(), "Frame2")->caption(), QString::fromUtf8("الشرح"));

    auto* back = child<CommandButtonControl>(window.get(), "cmdCancel");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->text(), QString::fromUtf8("رجوع"));
    EXPECT_EQ(back->geometry(), QRect(256, 440, 97, 25));
    EXPECT_TRUE(back->isGraphical());
    EXPECT_EQ(back->palette().color(QPalette::Button), QColor(0xF9, 0xF8, 0xFC));
    EXPECT_EQ(window->cancelButton(), back);

    auto* listen = child<OleContainer>(window.get(), "OLE1");
    ASSERT_NE(listen, nullptr);
    EXPECT_EQ(listen->parentWidget()->objectName(), "Frame3");
    EXPECT_EQ(listen->parentWidget()->geometry(), QRect(8, 432, 41, 33));
    // The container's geometry is relative to Frame3, not to the window.
    EXPECT_EQ(listen->geometry(), QRect(16, 16, 9, 9));
    EXPECT_EQ(listen->className(), "SoundRec");
    // The object data is kept byte for byte from the stream, all 19456 bytes.
    EXPECT_EQ(listen->objectData().size(), 19456u);
    // The sample's object data is filler, not a compound file: it presents no picture.
    EXPECT_TRUE(listen->presentation().isNull());

    // The picOptions array: three members, far left of the client area, each holding its frame.
    const auto members = window->findChildren<PictureBoxControl*>("picOptions");
    ASSERT_EQ(members.size(), 3);
    for (const PictureBoxControl* m : members) {
        // All three members share one rectangle that starts 1333 pixels left of the client area,
        // so none of them is visible.
        EXPECT_EQ(m->geometry(), QRect(-1333, 32, 379, 252));
        EXPECT_EQ(m->findChildren<FrameControl*>().size(), 1);
    }
    // findChildren returns the members in record order, so their indices run 3, 2, 1.
    EXPECT_EQ(members[0]->property("index").toInt(), 3);  // record order 3, 2, 1
    EXPECT_EQ(members[2]->property("index").toInt(), 1);
}

// Tab order by tab index, across containers; frames, labels and picture boxes never take the focus.
TEST_F(WindowBuilderTest, TabOrderFollowsTabIndexAndFirstStopTakesFocus) {
    struct Case {
        const char* window;
        SampleTree (*make)(const forms::testing::ChapterOptions&);
        forms::testing::TabPattern pattern;
        std::vector<QString> stops;
    };
    const Case cases[] = {
        {"A", forms::testing::chapterTree, forms::testing::TabPattern::A, {"cmdCancel", "Text1", "Text2", "OLE1"}},
        {"B", forms::testing::chapterTree, forms::testing::TabPattern::B, {"cmdCancel", "Text2", "Text1", "OLE1"}},
        {"12", forms::testing::options12Tree, forms::testing::TabPattern::B, {"cmdCancel", "Text1", "Text2", "OLE1", "OLE2"}},
        {"13", forms::testing::options13Tree, forms::testing::TabPattern::B, {"cmdCancel", "Command1", "Text2", "Text1", "OLE1"}},
    };
    for (const Case& c : cases) {
        forms::testing::ChapterOptions options;
        options.tabs = c.pattern;
        auto window = build(c.make(options));
        ASSERT_TRUE(window);
        std::vector<QString> stops;
        // tabOrder also lists controls that never take focus, so only those with Qt::TabFocus are
        // counted as stops.
        for (QWidget* w : window->tabOrder())
            if (w->focusPolicy() & Qt::TabFocus) stops.push_back(w->objectName());
        EXPECT_EQ(stops, c.stops) << c.window;
        ASSERT_NE(window->firstTabStop(), nullptr);
        // The first tab stop must be the first entry of the expected order.
        EXPECT_EQ(window->firstTabStop()->objectName(), c.stops.front()) << c.window;
    }
}

TEST_F(WindowBuilderTest, TransparentLabelLiesBeneathThePaneItOverlaps) {
    auto window = build(forms::testing::options12Tree());
    ASSERT_TRUE(window);
    window->show();
    auto* label = child<LabelControl>(window.get(), "Label1");
    auto* pane = child<TextBoxControl>(window.get(), "Text2");
    ASSERT_TRUE(label && pane);
    EXPECT_TRUE(label->isTransparent());
    EXPECT_EQ(label->geometry(), QRect(136, 320, 73, 25));
    // childAt at the label's centre and corners must hit the pane or one of its children, such as
    // its viewport, which shows the label lies beneath the pane.
    for (QPoint p : {label->geometry().center(), label->geometry().topLeft(), label->geometry().bottomRight()}) {
        QWidget* hit = window->childAt(p);
        EXPECT_TRUE(hit == pane || pane->isAncestorOf(hit)) << (hit ? hit->objectName().toStdString() : "none");
    }
}

TEST_F(WindowBuilderTest, ControlsWithoutStoredValuesKeepTheirTypesDefaults) {
    using forms::Property;
    SampleTree sample;
    sample.tree.root.name = "frmPlain";
    sample.tree.root.type = forms::ControlType::Window;
    // Each node stores only its rectangle, so every other setting must come from its type's
    // defaults.
    sample.tree.root.children = {
        forms::Node{"lblPlain", forms::ControlType::Label, std::nullopt,
                    {Property{0x05, forms::ControlRect{15, 15, 300, 300}}}, {}},
        forms::Node{"txtPlain", forms::ControlType::TextBox, std::nullopt,
                    {Property{0x04, forms::ControlRect{15, 450, 1500, 300}}}, {}},
        forms::Node{"cmdPlain", forms::ControlType::CommandButton, std::nullopt,
                    {Property{0x04, forms::ControlRect{15, 900, 1500, 300}}}, {}},
    };
    auto window = build(sample);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowType(), Qt::Window);  // sizable, with minimise and maximise boxes
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    // Differing minimum and maximum sizes show the plain window can be resized.
    EXPECT_NE(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(child<LabelControl>(window.get(), "lblPlain")->isTransparent());
    auto* text = child<TextBoxControl>(window.get(), "txtPlain");
    EXPECT_FALSE(text->isReadOnly());
    EXPECT_FALSE(text->isRightToLeft());
    EXPECT_FALSE(text->isMultiLine());
    EXPECT_EQ(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    auto* button = child<CommandButtonControl>(window.get(), "cmdPlain");
    EXPECT_FALSE(button->isGraphical());
    // With no stored cancel setting on the button, the window has no cancel button.
    EXPECT_EQ(window->cancelButton(), nullptr);
}

TEST_F(WindowBuilderTest, RejectsBrokenStreamsAndStreamsOfAnotherClass) {
    const SampleTree chapter = forms::testing::chapterTree();
    const auto chapterClass = classFromTree(chapter.tree, 1);
    const auto variantClass = classFromTree(forms::testing::options13Tree().tree, 1);
    std::vector<std::uint8_t> bytes = chapter.write();

    // The chapter stream checked against the options13 class fails on the control table, even
    // though the stream itself is well formed.
    auto other = buildWindow(bytes, variantClass->windowClass);
    ASSERT_FALSE(other.ok());
    EXPECT_EQ(other.rejection().rule, "control-table");

    bytes.back() = 0x05;  // not a nesting code
    EXPECT_FALSE(buildWindow(bytes, chapterClass->windowClass).ok());
    bytes.pop_back();  // cut off before its end code
    EXPECT_FALSE(buildWindow(bytes, chapterClass->windowClass).ok());
}

}  // namespace
}  // namespace kestrava::runtime
