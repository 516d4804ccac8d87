// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program image compiled from the book's content, linked in as read-only
// data: the assembler includes the compiler's output file as it is.

#include "content/program_image.h"

#ifndef KESTRAVA_PROGRAM_IMAGE_FILE
#error "KESTRAVA_PROGRAM_IMAGE_FILE names the compiled image"
#endif

extern "C" {
extern const std::uint8_t kestrava_program_image_begin[];
extern const std::uint8_t kestrava_program_image_end[];
}

__asm__(
    ".pushsection .rodata.kestrava_program_image, \"a\", @progbits\n"
    ".balign 16\n"
    ".globl kestrava_program_image_begin\n"
    ".hidden kestrava_program_image_begin\n"
    "kestrava_program_image_begin:\n"
    ".incbin \"" KESTRAVA_PROGRAM_IMAGE_FILE "\"\n"
    ".globl kestrava_program_image_end\n"
    ".hidden kestrava_program_image_end\n"
    "kestrava_program_image_end:\n"
    ".popsection\n");

namespace kestrava::content {

Bytes programImage() {
    return Bytes(kestrava_program_image_begin,
                 static_cast<std::size_t>(kestrava_program_image_end - kestrava_program_image_begin));
}

}  // namespace kestrava::content
