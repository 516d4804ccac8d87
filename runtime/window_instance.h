// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A window class's instance. The instance and its window are distinct: the
// window with all its controls exists only while the instance is loaded;
// unloading destroys the window and keeps the instance.

#include <memory>
#include <optional>
#include <string>

#include <QMargins>
#include <QPoint>
#include <QPointer>

#include "runtime/ref.h"
#include "runtime/runtime_error.h"
#include "runtime/variant.h"
#include "runtime/window_class.h"

class QEventLoop;

namespace kestrava::runtime {

class FormWindow;
class Runtime;

class WindowInstance : public RefCounted, public RuntimeObject {
public:
    WindowInstance(Runtime& runtime, const WindowClass& windowClass);

    // Loads the window if it is not loaded (building it from its stream and
    // running its load handler), then shows it. Modal flag: VT_I4 1 shows it
    // modally over the owner (VT_DISPATCH) and returns once it is unloaded;
    // VT_I4 0 or not given shows it modeless and returns at once.
    Status show(const Variant& modal, const Variant& owner);
    // Destroys the window and its controls; the instance stays.
    Status unload();
    // Outer size in twips, frame included.
    Status width(float& out) const;
    Status height(float& out) const;
    // Puts the outer top-left corner at (left, top) in screen twips; width and
    // height not given (VT_ERROR DISP_E_PARAMNOTFOUND) keep the size.
    Status move(float left, const Variant& top, const Variant& width, const Variant& height);

    bool isLoaded() const { return window_ != nullptr; }
    bool isShownModally() const { return modalLoop_ != nullptr; }
    FormWindow* window() const { return window_.get(); }
    const WindowClass& windowClass() const { return class_; }
    Runtime& runtime() const { return runtime_; }
    // How many times the window has been built from its stream.
    std::uint32_t loadCount() const { return loadCount_; }

    std::string objectName() const override;
    forms::Guid interfaceGuid() const override;
    std::string lastFailure() const override { return lastFailure_; }

    // The runtime ends the program: the window goes without any handler running.
    void discardWindow();

protected:
    ~WindowInstance() override;

private:
    Status load();
    void closeFromFrame();
    void attachReadingSettings();
    void endModalShowing();
    void centreOnScreen();
    void keepCentredWithRealFrame();

    struct DeleteLater {
        void operator()(FormWindow* w) const;
    };

    Runtime& runtime_;
    const WindowClass& class_;
    std::unique_ptr<FormWindow, DeleteLater> window_;
    QEventLoop* modalLoop_ = nullptr;
    std::uint32_t loadCount_ = 0;
    std::string lastFailure_;
    // The last placement made while the real frame was unknown: the outer
    // corner asked for and the frame reckoned with.
    struct Placement {
        QPoint outerTopLeft;
        QMargins frame;
    };
    std::optional<Placement> placed_;
};

}  // namespace kestrava::runtime
