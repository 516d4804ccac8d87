// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/form1.h"

#include "runtime/runtime.h"
#include "screens/status_check.h"

namespace kestrava::screens {

using namespace kestrava::runtime;

Status openChapter(WindowInstance& me, Ref<WindowInstance>& slot, const WindowClass& target) {
    Ref<WindowInstance> self(&me);  // held to the end, on the error path too
    if (!slot) vbaNew2(me.runtime(), target, slot);
    Ref<WindowInstance> chapter(slot);
    checked(chapter->show(Variant::fromI4(1), Variant::fromObject(&me)), *chapter, "Show");
    return kOk;
}

Status exitProgram(WindowInstance&) {
    vbaEnd();
}

}  // namespace kestrava::screens
