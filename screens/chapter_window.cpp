// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/chapter_window.h"

#include <cfenv>

#include "runtime/runtime.h"
#include "screens/status_check.h"

namespace kestrava::screens {

using namespace kestrava::runtime;

float halfDifference(float a, float b) {
    // All flags are cleared first, so any flag tested afterwards comes from this subtraction and
    // division.
    std::feclearexcept(FE_ALL_EXCEPT);
    // Volatile operands and result keep the arithmetic between the clear and the test.
    volatile float minuend = a, subtrahend = b;
    volatile float result = (minuend - subtrahend) / 2.0f;
    // Inexact and underflow results pass. Subtracting infinities of the same sign is invalid, and
    // a difference too large for a float overflows. For example, a = 1024 and b = 800 give 112.
    if (std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW)) vbaFPException();
    return result;
}

Status centreOnScreen(WindowInstance& me, Ref<GlobalObject>& global) {
    Ref<WindowInstance> self(&me);
    // The global object is created on first use and stays in the caller's slot for later handlers.
    if (!global) vbaNew2(me.runtime(), global);

    Ref<ScreenObject> screen;
    checked(global->screen(screen), *global, "Screen");
    float screenWidth = 0;
    checked(screen->width(screenWidth), *screen, "Width");
    float width = 0;
    checked(me.width(width), me, "Width");

    Ref<ScreenObject> screenAgain;
    checked(global->screen(screenAgain), *global, "Screen");
    float screenHeight = 0;
    checked(screenAgain->height(screenHeight), *screenAgain, "Height");
    float height = 0;
    checked(me.height(height), me, "Height");

    // Top is computed before left, so when both raise, the height's error comes first. A screen
    // height of 768 and a window height of 400 give a top of 184.
    const float top = halfDifference(screenHeight, height);
    const float left = halfDifference(screenWidth, width);
    // Width and height are passed as missing, so Move keeps the window's size.
    checked(me.move(left, Variant::fromR4(top), Variant::missing(), Variant::missing()), me, "Move");
    return kOk;
}

Status goBack(WindowInstance& me, Ref<GlobalObject>& global) {
    Ref<WindowInstance> self(&me);  // the instance outlives its own unloading until we return
    if (!global) vbaNew2(me.runtime(), global);
    {
        // This reference lives only for the Unload call and is released at the end of the block,
        // while `self` still holds the instance.
        Ref<WindowInstance> window(&me);
        checked(global->unload(window.get()), *global, "Unload");
    }
    return kOk;
}

}  // namespace kestrava::screens
