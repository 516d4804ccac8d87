// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Every call on a window instance, the global object or the screen object
// returns a status; a negative one goes to the runtime's check, which raises
// it as a runtime error naming the object, its interface and the method.

#include <string_view>

#include "runtime/runtime_error.h"

namespace kestrava::screens {

inline void checked(runtime::Status status, const runtime::RuntimeObject& object, std::string_view method) {
    if (runtime::failed(status)) runtime::vbaHresultCheckObj(status, object, object.interfaceGuid(), method);
}

}  // namespace kestrava::screens
