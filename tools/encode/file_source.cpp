// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/encode/file_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace kestrava::tools {

Result<FileSource> FileSource::open(const std::string& path) {
    // O_CLOEXEC keeps the descriptor out of any program this process starts.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return reject("input-open", 0, std::strerror(errno));
    // The descriptor is wrapped before fstat, so the destructor closes it on the rejections that
    // follow.
    FileSource source(descriptor);
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) return reject("input-open", 0, std::strerror(errno));
    if (S_ISDIR(status.st_mode)) return reject("input-open", 0, "is a directory");
    return source;
}

FileSource::FileSource(FileSource&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), position_(other.position_) {}

FileSource::~FileSource() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

Result<std::size_t> FileSource::read(std::span<std::uint8_t> out) {
    std::size_t done = 0;
    // Reads until out is full or the file ends, retrying on EINTR, so a short count means the end,
    // as ByteSource requires. A failed read is placed at position_ + done.
    while (done < out.size()) {
        const ssize_t n = ::read(descriptor_, out.data() + done, out.size() - done);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return reject("input-read", position_ + done, std::strerror(errno));
        }
        done += static_cast<std::size_t>(n);
    }
    position_ += done;
    return done;
}

}  // namespace kestrava::tools
