// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The entry point: hands the project header, with the book's compiled program
// image, to the runtime, which never returns.

#include "app/project.h"
#include "content/program_image.h"
#include "runtime/runtime.h"

int main(int argc, char** argv) {
    static const kestrava::runtime::ProjectHeader header =
        kestrava::app::projectHeader(kestrava::content::programImage());
    kestrava::runtime::ThunRTMain(header, argc, argv);
}
