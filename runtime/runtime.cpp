// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/runtime.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QMessageBox>
#include <QScreen>

#include "runtime/accessibility.h"
#include "runtime/application_setup.h"
#include "runtime/display_check.h"
#include "runtime/first_paint_exit.h"
#include "runtime/form_window.h"
#include "runtime/global_object.h"
#include "runtime/text_box_control.h"
#include "runtime/text_zoom.h"
#include "runtime/twips.h"
#include "runtime/window_instance.h"

namespace kestrava::runtime {

namespace {

// The one-line description goes to standard error, flushed, before the message box, which blocks
// until the user closes it.
void reportOnStandardErrorAndScreen(const ProjectHeader& project, const RuntimeError& error) {
    const std::string text = error.describe();
    // The executable name is printed by its size, so it need not end in a null character.
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(project.executableName.size()),
                 project.executableName.data(), text.c_str());
    std::fflush(stderr);
    // The message box needs a QApplication; with no application, or a QCoreApplication, the cast
    // gives null and only standard error is written.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // The reader is told in the program's language; the details above are for developers.
        const QString code =
            "0x" + QString::number(static_cast<unsigned>(error.status), 16).toUpper().rightJustified(8, u'0');
        QMessageBox::critical(nullptr, QCoreApplication::translate("RuntimeError", "Run-time error"),
                              QCoreApplication::translate("RuntimeError",
                                                          "The program met an error it cannot go on after, "
                                                          "and closes (run-time error %1).")
                                  .arg(code));
    }
}

// std::_Exit runs no atexit handlers or static destructors and flushes nothing, so every C stream
// is flushed just before it.
[[noreturn]] void endProcess(int exitStatus) {
    std::fflush(nullptr);
    std::_Exit(exitStatus);
}

QSizeF primaryScreenTwips() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // 800 by 600 pixels stand in when Qt reports no primary screen.
    const QSize size = screen ? screen->geometry().size() : QSize(800, 600);
    return {pixelsToTwips(size.width()), pixelsToTwips(size.height())};
}

}  // namespace

// Hooks left empty get the defaults; the default report uses the project_ member, which refers to
// the caller's header.
Runtime::Runtime(const ProjectHeader& project, RuntimeHooks hooks) : project_(project), hooks_(std::move(hooks)) {
    if (!hooks_.report)
        hooks_.report = [this](const RuntimeError& e) { reportOnStandardErrorAndScreen(project_, e); };
    if (!hooks_.endProgram) hooks_.endProgram = [](int status) { endProcess(status); };
    if (!hooks_.screenSizeTwips) hooks_.screenSizeTwips = primaryScreenTwips;
    installAccessibility();
}

// ended_ goes first, so a dispatch, raise or endProgram reached while windows are discarded does
// nothing; the start-up instance's reference is released last.
Runtime::~Runtime() {
    ended_ = true;
    for (WindowInstance* w : instances_) w->discardWindow();
    startup_.reset();
}

// A raised error is reported and ends the program with status 1; an end request ends it with
// status 0. Any other exception passes through.
template <class F>
void Runtime::guarded(F&& body) {
    try {
        body();
    } catch (const RaisedError& raised) {
        raise(raised.error);
    } catch (const EndRequested&) {
        endProgram(0);
    }
}

// Window class 0 must exist. A failed show is raised, reported and ends the program, so ended_ is
// set and the result is false; with the default end hook the process ends there.
bool Runtime::start() {
    // No start procedure: the program starts with window class 0.
    vbaNew2(*this, project_.windowClasses[0], startup_);
    guarded([this] {
        const Status s = startup_->show(Variant{}, Variant{});
        if (failed(s))
            throw RaisedError{RuntimeError{s, "Load", startup_->objectName(), startup_->interfaceGuid(),
                                           startup_->lastFailure()}};
    });
    return !ended_;
}

int Runtime::run() {
    // When start fails, the status endProgram recorded is returned, or 1 when none was recorded.
    if (!start()) return exitStatus_.value_or(1);
    // running_ tells endProgram to leave the message loop only while exec is running.
    running_ = true;
    const int status = QApplication::exec();
    running_ = false;
    // A status recorded by endProgram wins over the loop's own return value.
    return exitStatus_.value_or(status);
}

// A missing control entry, an event number past its table or an empty slot means no handler, and
// nothing happens.
void Runtime::callHandler(WindowInstance& owner, std::optional<std::uint8_t> controlId, std::size_t event) {
    const WindowClass& cls = owner.windowClass();
    const ControlEntry* entry = controlId ? cls.entryForId(*controlId) : cls.windowEntry();
    if (!entry || event >= entry->eventTable.size()) return;
    const Handler handler = entry->eventTable[event];
    if (!handler) return;
    // Holds a reference to the owner during the handler, so a handler that unloads its own window
    // does not leave the owner destroyed before its failure is read.
    Ref<WindowInstance> keep(&owner);
    const Status s = handler(owner);
    if (failed(s))
        throw RaisedError{RuntimeError{s, std::string(entry->name) + " event " + std::to_string(event),
                                       owner.objectName(), owner.interfaceGuid(), {}}};
}

void Runtime::dispatch(WindowInstance& owner, std::optional<std::uint8_t> controlId, std::optional<std::uint16_t>,
                       std::size_t event) {
    // After the program has ended no handler runs.
    if (ended_) return;
    guarded([&] { callHandler(owner, controlId, event); });
}

void Runtime::raise(const RuntimeError& error) {
    // Only the first error is reported: the endProgram that follows sets ended_.
    if (ended_) return;
    hooks_.report(error);
    endProgram(1);
}

void Runtime::endProgram(int exitStatus) {
    if (ended_) return;
    // ended_ is set before the hook, so a call reached from the hook or from the discarding below
    // returns at once.
    ended_ = true;
    exitStatus_ = exitStatus;
    hooks_.endProgram(exitStatus);
    // The hook returned (tests): no further handler runs and every window goes.
    for (WindowInstance* w : instances_) w->discardWindow();
    // Before the loop runs, start's false result ends the program instead.
    if (running_) QCoreApplication::exit(exitStatus);
}

void Runtime::zoomText(int steps) {
    textZoom_ = zoomedBy(textZoom_, steps);
    // Instances without a window are skipped; every text box found in a window gets the new zoom
    // level.
    for (WindowInstance* w : instances_)
        if (w->window())
            for (TextBoxControl* pane : w->window()->findChildren<TextBoxControl*>()) pane->setZoom(textZoom_);
}

void Runtime::toggleLineWrap() {
    linesWrap_ = !linesWrap_;
    for (WindowInstance* w : instances_)
        if (w->window())
            for (TextBoxControl* pane : w->window()->findChildren<TextBoxControl*>()) pane->setReaderWraps(linesWrap_);
}

QSizeF Runtime::screenSizeTwips() const { return hooks_.screenSizeTwips(); }

void Runtime::noteMove(const WindowInstance& w, float left, float top) const {
    if (hooks_.moved) hooks_.moved(w, left, top);
}

void Runtime::enroll(WindowInstance* w) { instances_.push_back(w); }

// std::erase removes every copy of the pointer.
void Runtime::withdraw(WindowInstance* w) { std::erase(instances_, w); }

std::size_t Runtime::loadedWindowCount() const {
    return static_cast<std::size_t>(
        std::count_if(instances_.begin(), instances_.end(), [](const WindowInstance* w) { return w->isLoaded(); }));
}

void Runtime::windowUnloaded() {
    // With no window left loaded the program ends.
    if (!ended_ && loadedWindowCount() == 0) endProgram(0);
}

void vbaNew2(Runtime& runtime, const WindowClass& windowClass, Ref<WindowInstance>& slot) {
    // Assigning to the slot releases its previous instance, if any.
    slot = Ref<WindowInstance>(new WindowInstance(runtime, windowClass));
}

void vbaNew2(Runtime& runtime, Ref<GlobalObject>& slot) { slot = Ref<GlobalObject>(new GlobalObject(runtime)); }

void ThunRTMain(const ProjectHeader& project, int& argc, char** argv) {
    // The display is checked before QApplication is built.
    requireDisplay(project.executableName, project.language);
    QApplication app(argc, argv);
    displayFound();
    setUpApplication(app, project);
    exitAfterFirstPaintIfAsked();
    // The runtime lives until the process ends: the slots of the program hold
    // instances that refer to it.
    static Runtime* runtime = new Runtime(project);
    // endProcess flushes the streams and ends the process with run's status, without unwinding.
    endProcess(runtime->run());
}

}  // namespace kestrava::runtime
