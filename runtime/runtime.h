// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The forms runtime: starts the program from its project header, owns the
// message loop, calls the program's event handlers, reports unhandled runtime
// errors and ends the program.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QSizeF>

#include "forms/stream.h"
#include "runtime/ref.h"
#include "runtime/runtime_error.h"
#include "runtime/window_class.h"

namespace kestrava::runtime {

class WindowInstance;
class GlobalObject;

// What the runtime does at its edges; tests replace these to observe them
// without a blocking message box, a real screen or the process ending.
struct RuntimeHooks {
    // Reports an unhandled runtime error. Default: standard error and a message box.
    std::function<void(const RuntimeError&)> report;
    // Ends the program with an exit status. Default: ends the process at once.
    // When it returns (as in tests), the runtime unloads every window instead.
    std::function<void(int exitStatus)> endProgram;
    // The screen's size in twips. Default: the primary screen at 15 twips per pixel.
    std::function<QSizeF()> screenSizeTwips;
    // Observes every move of a window, with the values as passed (twips).
    std::function<void(const WindowInstance&, float left, float top)> moved;
};

class Runtime {
public:
    explicit Runtime(const ProjectHeader& project, RuntimeHooks hooks = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    const ProjectHeader& project() const { return project_; }

    // Start-up without a start procedure: creates the instance of window class
    // 0, loads its window and shows it as an ordinary top-level window. When
    // the window cannot be loaded the failure is reported and the program ends;
    // the result is then false.
    bool start();
    // start(), then the message loop until the program ends; the exit status.
    int run();

    WindowInstance* startupInstance() const { return startup_.get(); }
    bool ended() const { return ended_; }
    std::optional<int> exitStatus() const { return exitStatus_; }

    // Calls the handler bound to `event` of the control with `controlId` (the
    // window itself when empty) of `owner`'s class, if any. Raised errors and
    // program ends stop here.
    void dispatch(WindowInstance& owner, std::optional<std::uint8_t> controlId, std::optional<std::uint16_t> index,
                  std::size_t event);
    // Calls the handler without catching what it raises; for events fired
    // inside another handler's call (a window's load inside show).
    static void callHandler(WindowInstance& owner, std::optional<std::uint8_t> controlId, std::size_t event);

    // Reports an unhandled runtime error and ends the program with a non-zero status.
    void raise(const RuntimeError& error);
    // Ends the program: no further handler runs, every window goes.
    void endProgram(int exitStatus);

    // The panes' text size for the rest of the run, in percent (100: as stored).
    int textZoom() const { return textZoom_; }
    // Zooms the panes of every loaded window by `steps` levels (0: back to 100 %).
    void zoomText(int steps);
    // Whether panes stored unwrapped wrap their long lines at their width, for
    // the rest of the run (on at first).
    bool linesWrap() const { return linesWrap_; }
    // Switches that wrapping, in the panes of every loaded window.
    void toggleLineWrap();

    // Where windows' description streams are read on loading: one Stream
    // whose storage each load reuses.
    forms::Stream& streamReading() { return streamReading_; }

    QSizeF screenSizeTwips() const;
    void noteMove(const WindowInstance& w, float left, float top) const;

    // Bookkeeping of the live instances, so that unloading the last loaded
    // window ends the program.
    void enroll(WindowInstance* w);
    void withdraw(WindowInstance* w);
    void windowUnloaded();
    std::size_t loadedWindowCount() const;

private:
    template <class F>
    void guarded(F&& body);

    const ProjectHeader& project_;
    RuntimeHooks hooks_;
    Ref<WindowInstance> startup_;
    std::vector<WindowInstance*> instances_;
    bool ended_ = false;
    bool running_ = false;
    std::optional<int> exitStatus_;
    int textZoom_ = 100;
    bool linesWrap_ = true;
    forms::Stream streamReading_;
};

// Creates a window class's instance into its slot: no window, no handler.
void vbaNew2(Runtime& runtime, const WindowClass& windowClass, Ref<WindowInstance>& slot);
// Creates the runtime's global object into its slot.
void vbaNew2(Runtime& runtime, Ref<GlobalObject>& slot);

// The entry point's call: builds the startup window, runs the message loop
// and ends the process with the program's exit status. Qt needs argc/argv
// to pick its platform; the program itself reads no command line.
[[noreturn]] void ThunRTMain(const ProjectHeader& project, int& argc, char** argv);

}  // namespace kestrava::runtime
