// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// An output file written whole or not at all: the bytes go to a temporary
// file beside the target (the same directory, so the same file system), which
// is renamed onto the target once complete. Until then the target keeps what
// it held before; a file dropped without commit() takes its temporary with it.

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "base/bytes.h"
#include "base/result.h"

namespace kestrava::tools {

class ReplacingFile {
public:
    // Refuses a target that is a directory or another non-regular file (a
    // device or a pipe would be replaced, not written), or that may not be
    // written. Rejection details are the system's reasons.
    static Result<ReplacingFile> create(const std::string& target);

    ReplacingFile(ReplacingFile&& other) noexcept;
    ReplacingFile& operator=(ReplacingFile&&) = delete;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    ~ReplacingFile();

    // Appends; a rejection's offset is where the write failed.
    Result<void> write(Bytes bytes);
    // Overwrites bytes already written, from `offset` on.
    Result<void> overwrite(std::size_t offset, Bytes bytes);
    // Flushes to the disk and renames onto the target.
    Result<void> commit();

    std::size_t size() const { return size_; }

private:
    ReplacingFile(int descriptor, std::string temporary, std::string target)
        : descriptor_(descriptor), temporary_(std::move(temporary)), target_(std::move(target)) {}
    Result<void> writeAt(std::size_t offset, Bytes bytes);

    int descriptor_ = -1;
    std::string temporary_, target_;
    std::size_t size_ = 0;
    bool committed_ = false;
};

// "cannot write PATH: reason", with the byte where a write failed.
std::string describeWriteFailure(const std::string& path, const Rejection& failure);

}  // namespace kestrava::tools
