// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/global_object.h"

#include "runtime/runtime.h"
#include "runtime/window_instance.h"

namespace kestrava::runtime {

namespace {
// Interface identifiers of this runtime's own objects.
constexpr std::string_view kGlobalInterface = "{6B1E0C52-3F7A-4D9E-A2C4-51D08E7B9F31}";
// The screen interface identifier, used only by ScreenObject::interfaceGuid below.
constexpr std::string_view kScreenInterface = "{6B1E0C53-3F7A-4D9E-A2C4-51D08E7B9F31}";
}  // namespace

// Reads the runtime's screen size on every call rather than keeping it, so a later change of
// screen shows in the next read; the whole number of twips becomes a float.
Status ScreenObject::width(float& out) const {
    out = static_cast<float>(runtime_.screenSizeTwips().width());
    return kOk;
}

Status ScreenObject::height(float& out) const {
    out = static_cast<float>(runtime_.screenSizeTwips().height());
    return kOk;
}

// The parsed result is dereferenced unchecked, so kScreenInterface must stay a string that
// forms::Guid::parse accepts.
forms::Guid ScreenObject::interfaceGuid() const { return *forms::Guid::parse(kScreenInterface); }

// A null instance gets kInvalidCall and nothing happens; otherwise the instance's own unload
// status is passed back.
Status GlobalObject::unload(WindowInstance* instance) {
    if (!instance) return kInvalidCall;
    return instance->unload();
}

// Each call makes a new ScreenObject holding a reference to runtime_, so the runtime must outlive
// every screen object handed out.
Status GlobalObject::screen(Ref<ScreenObject>& out) {
    out = Ref<ScreenObject>(new ScreenObject(runtime_));
    return kOk;
}

forms::Guid GlobalObject::interfaceGuid() const { return *forms::Guid::parse(kGlobalInterface); }

}  // namespace kestrava::runtime
