// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The runtime's global object and its screen object.

#include "runtime/ref.h"
#include "runtime/runtime_error.h"

namespace kestrava::runtime {

class Runtime;
class WindowInstance;

class ScreenObject : public RefCounted, public RuntimeObject {
public:
    explicit ScreenObject(const Runtime& runtime) : runtime_(runtime) {}
    // The screen's size in twips.
    Status width(float& out) const;
    Status height(float& out) const;

    std::string objectName() const override { return "Screen"; }
    forms::Guid interfaceGuid() const override;

private:
    const Runtime& runtime_;
};

class GlobalObject : public RefCounted, public RuntimeObject {
public:
    explicit GlobalObject(Runtime& runtime) : runtime_(runtime) {}
    // Destroys the instance's window and its controls; the instance stays.
    Status unload(WindowInstance* instance);
    // A counted reference to the screen object.
    Status screen(Ref<ScreenObject>& out);

    std::string objectName() const override { return "Global"; }
    forms::Guid interfaceGuid() const override;

private:
    Runtime& runtime_;
};

}  // namespace kestrava::runtime
