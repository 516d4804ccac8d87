// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A file read front to back as a ByteSource: a regular file, a pipe or a
// device; a directory is refused when opened.

#include <string>

#include "tools/encode/byte_source.h"

namespace kestrava::tools {

class FileSource final : public ByteSource {
public:
    // The file, or why it cannot be read ("is a directory", the system's reason).
    static Result<FileSource> open(const std::string& path);

    FileSource(FileSource&& other) noexcept;
    FileSource& operator=(FileSource&&) = delete;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;
    ~FileSource() override;

    Result<std::size_t> read(std::span<std::uint8_t> out) override;

private:
    explicit FileSource(int descriptor) : descriptor_(descriptor) {}

    int descriptor_ = -1;
    std::size_t position_ = 0;  // for the offset of a failed read
};

}  // namespace kestrava::tools
