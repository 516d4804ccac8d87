#include "app/window_classes.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "app/slots.h"
#include "runtime/runtime.h"
#include "screens/book_find_dialog.h"
#include "screens/chapter_finder.h"
#include "screens/chapter_window.h"
#include "screens/form1.h"

namespace kestrava::app {

namespace {

using forms::ControlType;
using runtime::ControlEntry;
using runtime::Status;
using runtime::WindowClass;
using runtime::WindowInstance;
namespace ev = runtime::events;

// Handlers, bound to the slots they work with.
template <std::uint32_t Target>
Status openChapter(WindowInstance& me) {
    return screens::openChapter(me, instanceSlots().windows[Target], windowClasses()[Target]);
}
Status endProgram(WindowInstance& me) { return screens::exitProgram(me); }
Status centre(WindowInstance& me) { return screens::centreOnScreen(me, instanceSlots().global); }
Status back(WindowInstance& me) { return screens::goBack(me, instanceSlots().global); }

template <std::size_t... Target>
constexpr std::array<runtime::Handler, sizeof...(Target)> chapterOpeners(std::index_sequence<Target...>) {
    return {&openChapter<Target>...};
}

// The hotspot of Form1 whose click opens window class `target`.
std::optional<std::uint8_t> hotspotOpening(std::uint32_t target) {
    static constexpr auto openers = chapterOpeners(std::make_index_sequence<kWindowClassCount>{});
    if (target == class_index::kForm1 || target >= kWindowClassCount) return std::nullopt;
    for (const ControlEntry& e : windowClasses()[class_index::kForm1].controlTable)
        if (e.type == ControlType::Label && e.controlId && e.eventTable[ev::kLabelClick] == openers[target])
            return e.controlId;
    return std::nullopt;
}

// Form1's extension: its find dialog opens a chapter by its hotspot's click,
// the same event a reader's click fires.
void findInBook(WindowInstance& me) {
    screens::attachBookFinder(me, [&me](std::uint32_t target) {
        if (auto id = hotspotOpening(target)) me.runtime().dispatch(me, *id, std::nullopt, ev::kLabelClick);
    });
}

ControlEntry window(std::string_view name, runtime::Handler load = nullptr) {
    if (load) return ControlEntry(name, ControlType::Window, std::nullopt, {{ev::kWindowLoad, load}});
    return ControlEntry(name, ControlType::Window, std::nullopt);
}
// A chapter hotspot, named for screen readers by the caption of the window it opens.
template <std::uint32_t Target>
ControlEntry chapterHotspot(std::string_view name, std::uint8_t id) {
    return ControlEntry(name, ControlType::Label, id, {{ev::kLabelClick, openChapter<Target>}}).namedByCaptionOf(Target);
}
// The listening control of a chapter window.
ControlEntry listening(std::string_view name, std::uint8_t id) {
    return ControlEntry(name, ControlType::OleContainer, id).named("استماع");
}

WindowClass form1() {
    return {"Form1",
            class_index::kForm1,
            {
                window("Form1"),
                chapterHotspot<class_index::kFrmOptions13>("Label3", 1),
                chapterHotspot<class_index::kFrmOptions12>("Label2", 2),
                ControlEntry("Label1", ControlType::Label, 3, {{ev::kLabelClick, endProgram}}).named("خروج"),
                chapterHotspot<8>("mnuViewOptions7", 4),
                chapterHotspot<9>("mnuViewOptions8", 5),
                chapterHotspot<10>("mnuViewOptions9", 6),
                chapterHotspot<11>("mnuViewOptions10", 7),
                chapterHotspot<12>("mnuViewOptions11", 8),
                chapterHotspot<7>("mnuViewOptions6", 9),
                chapterHotspot<2>("mnuViewOptions1", 10),
                chapterHotspot<3>("mnuViewOptions2", 11),
                chapterHotspot<4>("mnuViewOptions3", 12),
                chapterHotspot<5>("mnuViewOptions4", 13),
                chapterHotspot<6>("mnuViewOptions5", 14),
                chapterHotspot<class_index::kFrmOptions>("mnuViewOptions", 15),
            },
            findInBook,
            // Reading order: the right column top to bottom, the left column, the exit.
            {15, 10, 11, 12, 13, 14, 9, 4, 5, 6, 7, 8, 2, 1, 3}};
}

// frmOptions to frmOptions11: the listen frame first, then the two text
// frames (Frame2 first in frmOptions), the picOptions array with its frames,
// and the back button.
WindowClass chapter(std::string_view name, std::uint32_t index, bool commentaryFirst) {
    const std::string_view firstFrame = commentaryFirst ? "Frame2" : "Frame1";
    const std::string_view firstText = commentaryFirst ? "Text2" : "Text1";
    const std::string_view secondFrame = commentaryFirst ? "Frame1" : "Frame2";
    const std::string_view secondText = commentaryFirst ? "Text1" : "Text2";
    return {name,
            index,
            {
                window(name, centre),
                ControlEntry("Frame3", ControlType::Frame, 1),
                listening("OLE1", 2),
                ControlEntry(firstFrame, ControlType::Frame, 3),
                ControlEntry(firstText, ControlType::TextBox, 4),
                ControlEntry(secondFrame, ControlType::Frame, 5),
                ControlEntry(secondText, ControlType::TextBox, 6),
                ControlEntry("picOptions", ControlType::PictureBox, 7),
                ControlEntry("fraSample4", ControlType::Frame, 8),
                ControlEntry("fraSample3", ControlType::Frame, 9),
                ControlEntry("fraSample2", ControlType::Frame, 10),
                ControlEntry("cmdCancel", ControlType::CommandButton, 11, {{ev::kButtonClick, back}}),
            },
            screens::attachChapterFinder};
}

WindowClass options12() {
    return {"frmOptions12",
            class_index::kFrmOptions12,
            {
                window("frmOptions12", centre),
                ControlEntry("Frame4", ControlType::Frame, 1),
                listening("OLE2", 2),
                ControlEntry("Frame2", ControlType::Frame, 3),
                ControlEntry("Text2", ControlType::TextBox, 4),
                ControlEntry("Frame1", ControlType::Frame, 5),
                ControlEntry("Text1", ControlType::TextBox, 6),
                ControlEntry("cmdCancel", ControlType::CommandButton, 7, {{ev::kButtonClick, back}}),
                ControlEntry("picOptions", ControlType::PictureBox, 8),
                ControlEntry("fraSample4", ControlType::Frame, 9),
                ControlEntry("fraSample3", ControlType::Frame, 10),
                ControlEntry("fraSample2", ControlType::Frame, 11),
                ControlEntry("Frame3", ControlType::Frame, 12),
                listening("OLE1", 13),
                ControlEntry("Label1", ControlType::Label, 14, {{ev::kLabelClick, back}}),
            },
            screens::attachChapterFinder};
}

WindowClass options13() {
    return {"frmOptions13",
            class_index::kFrmOptions13,
            {
                window("frmOptions13", centre),
                ControlEntry("Frame3", ControlType::Frame, 1),
                listening("OLE1", 2),
                ControlEntry("Frame1", ControlType::Frame, 3),
                ControlEntry("Text1", ControlType::TextBox, 4),
                ControlEntry("Frame2", ControlType::Frame, 5),
                ControlEntry("Text2", ControlType::TextBox, 6),
                ControlEntry("Command1", ControlType::CommandButton, 7, {{ev::kButtonClick, back}}),
                ControlEntry("picOptions", ControlType::PictureBox, 8),
                ControlEntry("fraSample4", ControlType::Frame, 9),
                ControlEntry("fraSample3", ControlType::Frame, 10),
                ControlEntry("fraSample2", ControlType::Frame, 11),
                ControlEntry("cmdCancel", ControlType::CommandButton, 12, {{ev::kButtonClick, back}}),
            },
            screens::attachChapterFinder};
}

std::vector<WindowClass> makeTable() {
    static constexpr std::string_view kChapterNames[] = {
        "frmOptions",  "frmOptions1", "frmOptions2", "frmOptions3", "frmOptions4",  "frmOptions5",
        "frmOptions6", "frmOptions7", "frmOptions8", "frmOptions9", "frmOptions10", "frmOptions11"};
    std::vector<WindowClass> table;
    table.push_back(form1());
    for (std::uint32_t i = 0; i < std::size(kChapterNames); ++i)
        table.push_back(chapter(kChapterNames[i], class_index::kFrmOptions + i, i == 0));
    table.push_back(options12());
    table.push_back(options13());
    return table;
}

}  // namespace

std::span<const WindowClass> windowClasses() {
    static const std::vector<WindowClass> table = makeTable();
    return table;
}

}  // namespace kestrava::app
