// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/runtime_error.h"

#include <cstdio>

namespace kestrava::runtime {

std::string RuntimeError::describe() const {
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(status));
    std::string text = "Run-time error " + std::string(code);
    if (!method.empty()) text += " in " + (objectName.empty() ? std::string() : objectName + ".") + method;
    text += " (interface " + interfaceGuid.toString() + ")";
    if (!detail.empty()) text += ": " + detail;
    return text;
}

void vbaHresultCheckObj(Status status, const RuntimeObject& object, const forms::Guid& interfaceGuid,
                        std::string_view method) {
    // The object's last failure becomes the detail of the report.
    throw RaisedError{RuntimeError{status, std::string(method), object.objectName(), interfaceGuid, object.lastFailure()}};
}

void vbaFPException() {
    throw RaisedError{RuntimeError{kFloatingPointError, "floating-point check", {}, {}, "floating-point fault"}};
}

// EndRequested is caught by the runtime, which ends the program with status 0.
void vbaEnd() { throw EndRequested{}; }

}  // namespace kestrava::runtime
