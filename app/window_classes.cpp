// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/window_classes.h"

#include <array>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/slots.h"
#include "content/follow_along.h"
#include "runtime/runtime.h"
#include "screens/book_find_dialog.h"
#include "screens/chapter_finder.h"
#include "screens/chapter_layout.h"
#include "screens/chapter_window.h"
#include "screens/follow_along.h"
#include "screens/form1.h"
#include "screens/memorisation.h"
#include "screens/menu_book.h"
#include "screens/poem_print.h"

namespace kestrava::app {

namespace {

using forms::ControlType;
using runtime::ControlEntry;
using runtime::Status;
using runtime::WindowClass;
using runtime::WindowInstance;
namespace ev = runtime::events;
namespace wc = content::window_classes;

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
    if (target == wc::Form1::kIndex || target >= kWindowClassCount) return std::nullopt;
    for (const ControlEntry& e : windowClasses()[wc::Form1::kIndex].controlTable)
        if (e.type == ControlType::Label && e.controlId && e.eventTable[ev::kLabelClick] == openers[target])
            return e.controlId;
    return std::nullopt;
}

// Form1's extension: the book read from the same image, which names the
// chapter hotspots, which its find dialog searches and which it prints; the
// dialog opens a chapter by its hotspot's click, the same event a reader's
// click fires.
void extendMenu(WindowInstance& me) {
    const book::Book& book = screens::attachBook(me, content::followAlong());
    screens::nameChapterHotspots(me, book, hotspotOpening);
    screens::attachBookFinder(me, book, [&me](std::uint32_t target) {
        if (auto id = hotspotOpening(target)) me.runtime().dispatch(me, *id, std::nullopt, ev::kLabelClick);
    });
    screens::attachPoemPrinting(me, book);
}

// The chapter windows' extension: a window that grows, finding words,
// following the verses while a recording plays, listening verse by verse to
// memorise them, and printing the chapter.
void extendChapter(WindowInstance& me) {
    screens::attachChapterFinder(me);
    screens::attachChapterPrinting(me);
    screens::attachFollowAlong(me, content::followAlong());
    // After the finder: Esc stops playing before it closes the find bar.
    screens::attachMemorisation(me, content::followAlong(), instanceSlots().memorisation);
    // Last: its rearranging on a resize comes before what the others redo then.
    screens::letChapterGrow(me, content::followAlong());
}

// What the program adds to one control of a class, named through the
// generated header: a handler for one of its events, a name for screen
// readers, or both. A control that a description no longer holds, or holds
// as a type without that event, does not compile.
struct Wiring {
    wc::Control control;
    std::optional<runtime::Binding> binding;
    runtime::AccessibleName name = {};

    Wiring named(std::string_view text) const {
        Wiring w = *this;
        w.name.text = text;
        return w;
    }
    Wiring described(std::string_view what) const {
        Wiring w = *this;
        w.name.description = what;
        return w;
    }
};

template <class Class>
Wiring load(runtime::Handler handler) {
    return {Class::kWindow, runtime::Binding{ev::kWindowLoad, handler}};
}
template <const wc::Control& C>
Wiring click(runtime::Handler handler) {
    static_assert(C.type == ControlType::Label || C.type == ControlType::CommandButton,
                  "a click is bound to a label or a command button");
    return {C, runtime::Binding{C.type == ControlType::Label ? ev::kLabelClick : ev::kButtonClick, handler}};
}
// A chapter hotspot (named for screen readers by the menu's extension).
template <const wc::Control& C, class Target>
Wiring chapterHotspot() {
    return click<C>(openChapter<Target::kIndex>);
}
// The listening control of a chapter window, and how it is used.
template <const wc::Control& C>
Wiring listening() {
    static_assert(C.type == ControlType::OleContainer, "a recording is listened to in an OLE container");
    return Wiring{C, std::nullopt}.named(QT_TRANSLATE_NOOP("AccessibleName", "Listen"))
        .described(QT_TRANSLATE_NOOP("AccessibleName", "Double-click or press Enter to hear the chapter's recording"));
}

// The class's control table: its description's controls in control id order,
// with what `wirings` add to them.
template <class Class>
WindowClass classFrom(std::initializer_list<Wiring> wirings, runtime::Extension extend,
                      std::vector<std::uint8_t> keyboardMenu = {}) {
    WindowClass cls{Class::kWindow.name, Class::kIndex, {}, extend, std::move(keyboardMenu)};
    for (const wc::Control& c : Class::kControls) {
        ControlEntry entry(c.name, c.type, c.id == 0 ? std::nullopt : std::optional<std::uint8_t>(c.id));
        for (const Wiring& w : wirings) {
            if (w.control.name != c.name) continue;
            if (w.binding) entry.eventTable.at(w.binding->event) = w.binding->handler;
            if (!w.name.empty()) entry.accessibleName = w.name;
        }
        cls.controlTable.push_back(std::move(entry));
    }
    return cls;
}

// A chapter window: centred when it loads, its recording listened to in OLE1,
// and cmdCancel going back.
template <class Class>
WindowClass classOf() {
    return classFrom<Class>({load<Class>(centre), listening<Class::OLE1>(), click<Class::cmdCancel>(back)},
                            extendChapter);
}

template <>
WindowClass classOf<wc::Form1>() {
    using F = wc::Form1;
    return classFrom<F>(
        {
            chapterHotspot<F::Label3, wc::frmOptions13>(), chapterHotspot<F::Label2, wc::frmOptions12>(),
            click<F::Label1>(endProgram).named(QT_TRANSLATE_NOOP("AccessibleName", "Exit")),
            // mnuViewOptions to mnuViewOptions11 open frmOptions to frmOptions11.
            chapterHotspot<F::mnuViewOptions, wc::frmOptions>(), chapterHotspot<F::mnuViewOptions1, wc::frmOptions1>(),
            chapterHotspot<F::mnuViewOptions2, wc::frmOptions2>(), chapterHotspot<F::mnuViewOptions3, wc::frmOptions3>(),
            chapterHotspot<F::mnuViewOptions4, wc::frmOptions4>(), chapterHotspot<F::mnuViewOptions5, wc::frmOptions5>(),
            chapterHotspot<F::mnuViewOptions6, wc::frmOptions6>(), chapterHotspot<F::mnuViewOptions7, wc::frmOptions7>(),
            chapterHotspot<F::mnuViewOptions8, wc::frmOptions8>(), chapterHotspot<F::mnuViewOptions9, wc::frmOptions9>(),
            chapterHotspot<F::mnuViewOptions10, wc::frmOptions10>(),
            chapterHotspot<F::mnuViewOptions11, wc::frmOptions11>(),
        },
        extendMenu,
        // Reading order: the right column top to bottom, the left column, the exit.
        {F::mnuViewOptions.id, F::mnuViewOptions1.id, F::mnuViewOptions2.id, F::mnuViewOptions3.id,
         F::mnuViewOptions4.id, F::mnuViewOptions5.id, F::mnuViewOptions6.id, F::mnuViewOptions7.id,
         F::mnuViewOptions8.id, F::mnuViewOptions9.id, F::mnuViewOptions10.id, F::mnuViewOptions11.id,
         F::Label2.id, F::Label3.id, F::Label1.id});
}

// Two recordings, and a label that goes back as well as cmdCancel.
template <>
WindowClass classOf<wc::frmOptions12>() {
    using C = wc::frmOptions12;
    return classFrom<C>({load<C>(centre), listening<C::OLE2>(), listening<C::OLE1>(), click<C::cmdCancel>(back),
                         click<C::Label1>(back)},
                        extendChapter);
}

// Command1 goes back as well as cmdCancel.
template <>
WindowClass classOf<wc::frmOptions13>() {
    using C = wc::frmOptions13;
    return classFrom<C>({load<C>(centre), listening<C::OLE1>(), click<C::Command1>(back), click<C::cmdCancel>(back)},
                        extendChapter);
}

template <class... Class>
std::vector<WindowClass> makeTable(std::type_identity<std::tuple<Class...>>) {
    return {classOf<Class>()...};
}

}  // namespace

std::span<const WindowClass> windowClasses() {
    static const std::vector<WindowClass> table = makeTable(std::type_identity<wc::AllClasses>{});
    return table;
}

}  // namespace kestrava::app
