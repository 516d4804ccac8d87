// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window classes header: control ids as the stream writer numbers them,
// and the C++ the program binds its handlers through.

#include <functional>
#include <map>
#include <gtest/gtest.h>

#include "content/compiler/content_compiler.h"
#include "content/compiler/tests/test_content.h"
#include "content/compiler/window_classes_header.h"
#include "forms/stream.h"

namespace kestrava::content {
namespace {

using testing::ScratchDirectory;

// A control array whose members stand apart, and nesting two deep.
constexpr std::string_view kDescription =
    "window-class 0\n"
    "class-size 0x80\n"
    "guid {11111111-2222-3333-4444-555555555555}\n"
    "interface {11111111-2222-3333-4444-666666666666}\n"
    "record Main window\n"
    "  record picOptions picture-box index 1\n"
    "    record Frame1 frame\n"
    "      record Text1 text-box\n"
    "  record cmdCancel command-button\n"
    "  record picOptions picture-box index 2\n"
    "    record Label1 label\n";

// Preorder walk over the written stream's records, used to visit every record, including each
// member of a control array.
void eachRecord(const forms::Record& record, const std::function<void(const forms::Record&)>& f) {
    f(record);
    for (const auto& child : record.children) eachRecord(child, f);
}

// The description has seven records, but classControls gives six: the second picOptions shares its
// name with the first and adds no entry. The written stream must then give every record, both
// picOptions members included, the id and type that the header gives its name.
TEST(WindowClassesHeader, ControlIdsAreThoseOfTheWrittenStream) {
    ScratchDirectory content("classes-header");
    const auto path = content.write("windows/Main.window", kDescription);
    std::vector<Diagnostic> errors;
    std::vector<std::filesystem::path> inputs;
    const auto windows = readDescriptions({path}, errors, inputs);
    ASSERT_TRUE(errors.empty()) << errors.front().describe();
    const auto controls = classControls(windows.at(0));
    ASSERT_EQ(controls.size(), 6u);  // the array once
    std::map<std::string, ClassControl> byName;
    for (const auto& c : controls) byName.emplace(c.name, c);
    // Ids are dense in record order: Main 0, picOptions 1, Frame1 2, Text1 3, cmdCancel 4, Label1
    // 5.
    for (std::size_t i = 0; i < controls.size(); ++i) EXPECT_EQ(controls[i].id, i) << controls[i].name;

    const auto out = compileContent({path}, content.path());
    ASSERT_TRUE(out.ok()) << out.errors.front().describe();
    const auto stream = forms::readStream(out.windows.at(0).stream);
    ASSERT_TRUE(stream) << stream.rejection().describe();
    // Every record name in the stream must be one the header knows. The ASSERT leaves only the
    // lambda, so the remaining records are still checked.
    eachRecord(stream->root, [&](const forms::Record& r) {
        const auto it = byName.find(std::string(r.name));
        ASSERT_NE(it, byName.end()) << r.name;
        EXPECT_EQ(it->second.id, r.controlId) << r.name;
        EXPECT_EQ(it->second.type, r.type) << r.name;
    });
}

// The header is checked by fragments. Label1, under the second picOptions, still gets id 5, and
// kControls lists picOptions once.
TEST(WindowClassesHeader, NamesEachClassAndItsControls) {
    ScratchDirectory content("classes-header-text");
    std::vector<Diagnostic> errors;
    std::vector<std::filesystem::path> inputs;
    const auto windows = readDescriptions({content.write("windows/Main.window", kDescription)}, errors, inputs);
    ASSERT_TRUE(errors.empty()) << errors.front().describe();
    const std::string header = windowClassesHeader(windows);
    for (std::string_view line : {
             "inline constexpr std::uint32_t kClassCount = 1;",
             "struct Main {",
             "static constexpr std::uint32_t kIndex = 0;",
             "static constexpr Control kWindow{\"Main\", forms::ControlType::Window, 0};",
             "static constexpr Control picOptions{\"picOptions\", forms::ControlType::PictureBox, 1};",
             "static constexpr Control Label1{\"Label1\", forms::ControlType::Label, 5};",
             "kControls{{kWindow, picOptions, Frame1, Text1, cmdCancel, Label1}};",
             "using AllClasses = std::tuple<Main>;",
         })
        EXPECT_NE(header.find(line), std::string::npos) << line;
}

// Descriptions are built in memory with five names the header cannot hold, in record order. The
// extra copy of the kIndex control repeats an already-seen name, so it adds no fault and the count
// stays at five. Faults follow record order, so the first names kIndex. No windows give no faults.
TEST(WindowClassesHeader, RefusesNamesItCannotHoldAsMembers) {
    std::vector<WindowDescription> windows(1);
    windows[0].root.name = "Main";
    for (const char* name : {"kIndex", "kWindow", "kControls", "Main", "2nd"}) {
        RecordDescription control;
        control.name = name;
        control.type = forms::ControlType::Label;
        windows[0].root.children.push_back(control);
    }
    RecordDescription fine;
    fine.name = "Label1";
    windows[0].root.children.push_back(fine);
    windows[0].root.children.push_back(windows[0].root.children[0]);  // an array member: said once
    const auto faults = windowClassesHeaderFaults(windows);
    ASSERT_EQ(faults.size(), 5u);
    EXPECT_NE(faults[0].message.find("\"kIndex\""), std::string::npos) << faults[0].message;
    EXPECT_TRUE(windowClassesHeaderFaults({}).empty());
}

}  // namespace
}  // namespace kestrava::content
