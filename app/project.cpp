// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/project.h"

#include "app/window_classes.h"
#include "forms/directory.h"

namespace kestrava::app {

runtime::ProjectHeader projectHeader(kestrava::Bytes programImage) {
    runtime::ProjectHeader header;
    // One name for the program, on its messages and as the application's.
    constexpr std::string_view kProgramName = "Kestrava";
    header.executableName = kProgramName;
    header.projectName = kProgramName;
    // The book is in Arabic: so is every message of the program, whatever the locale.
    header.language = "ar";
    header.version = KESTRAVA_VERSION;
    header.desktopFileName = KESTRAVA_APP_ID;
    header.windowClasses = windowClasses();
    header.directory = {programImage, forms::kImageDirectoryOffset, kWindowClassCount};
    return header;
}

}  // namespace kestrava::app
