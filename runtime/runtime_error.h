// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Raising runtime errors and ending the program. A raised error leaves the
// handler at once (as a C++ exception, so that every Ref on the way releases
// its reference) and is caught where the runtime called the handler; there
// the runtime reports it and ends the program.

#include <string>
#include <string_view>

#include "forms/guid.h"
#include "runtime/status.h"

namespace kestrava::runtime {

// What the report of an unhandled error names.
struct RuntimeError {
    Status status = kOk;
    std::string method;          // the method that returned the status
    std::string objectName;      // the object it was called on (class name)
    forms::Guid interfaceGuid;   // the interface GUID of the object's class
    std::string detail;          // extra words for the report, e.g. a stream rejection

    std::string describe() const;
};

// Thrown by vbaHresultCheckObj and vbaFPException; caught by the runtime only.
struct RaisedError {
    RuntimeError error;
};

// Thrown by vbaEnd; caught by the runtime only.
struct EndRequested {};

class RuntimeObject {
public:
    virtual ~RuntimeObject() = default;
    virtual std::string objectName() const = 0;
    virtual forms::Guid interfaceGuid() const = 0;
    // Why the last failing call failed, for the report; empty when nothing to add.
    virtual std::string lastFailure() const { return {}; }
};

// Raises `status` (negative) as a runtime error naming the object, its
// interface GUID and the method. Never returns.
[[noreturn]] void vbaHresultCheckObj(Status status, const RuntimeObject& object, const forms::Guid& interfaceGuid,
                                     std::string_view method);

// Raises the runtime's floating-point error. Never returns.
[[noreturn]] void vbaFPException();

// Ends the program at once. Never returns.
[[noreturn]] void vbaEnd();

}  // namespace kestrava::runtime
