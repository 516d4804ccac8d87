// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/output/replacing_file.h"

#include "tools/output/interruption.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace kestrava::tools {

namespace {

Rejection systemFailure(const char* rule, std::size_t offset) { return reject(rule, offset, std::strerror(errno)); }

// The file that a rename onto `target` should replace: a symbolic link's
// destination rather than the link itself.
std::string resolvedTarget(const std::string& target) {
    char resolved[PATH_MAX];
    struct stat status {};
    if (::lstat(target.c_str(), &status) == 0 && S_ISLNK(status.st_mode) && ::realpath(target.c_str(), resolved))
        return resolved;
    return target;
}

}  // namespace

Result<ReplacingFile> ReplacingFile::create(const std::string& path) {
    std::string target = resolvedTarget(path);
    struct stat status {};
    const bool exists = ::stat(target.c_str(), &status) == 0;
    if (exists && S_ISDIR(status.st_mode)) return reject("output-open", 0, "is a directory");
    if (exists && !S_ISREG(status.st_mode)) return reject("output-open", 0, "is not a regular file");
    // A file that could not be written in place is not replaced either.
    if (exists && ::access(target.c_str(), W_OK) != 0) return systemFailure("output-open", 0);

    std::string temporary = target + ".XXXXXX";
    // Created and named for removal with the interruptions held back, so that
    // none comes between the two.
    const interruption::HeldBack heldBack;
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) return systemFailure("output-open", 0);
    interruption::removeOnInterruption(temporary);
    ReplacingFile file(descriptor, std::move(temporary), std::move(target));
    // mkstemp makes the file private; give it the mode a new file would have,
    // or the mode of the file it replaces.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const mode_t mode = exists ? (status.st_mode & 07777) : (0666 & ~mask);
    if (::fchmod(descriptor, mode) != 0) return systemFailure("output-open", 0);
    return file;
}

ReplacingFile::ReplacingFile(ReplacingFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)),
      temporary_(std::move(other.temporary_)),
      target_(std::move(other.target_)),
      size_(other.size_),
      committed_(std::exchange(other.committed_, true)) {}

ReplacingFile::~ReplacingFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
    if (committed_) return;
    const interruption::HeldBack heldBack;
    ::unlink(temporary_.c_str());
    interruption::forgetRemoval();
}

Result<void> ReplacingFile::write(Bytes bytes) {
    KESTRAVA_CHECK(writeAt(size_, bytes));
    size_ += bytes.size();
    return {};
}

Result<void> ReplacingFile::overwrite(std::size_t offset, Bytes bytes) { return writeAt(offset, bytes); }

Result<void> ReplacingFile::writeAt(std::size_t offset, Bytes bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(descriptor_, bytes.data() + done, bytes.size() - done,
                                   static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return systemFailure("output-write", offset + done);
        done += static_cast<std::size_t>(n);
    }
    return {};
}

Result<void> ReplacingFile::commit() {
    if (::fsync(descriptor_) != 0) return systemFailure("output-write", size_);
    const int descriptor = std::exchange(descriptor_, -1);
    if (::close(descriptor) != 0) return systemFailure("output-write", size_);
    const interruption::HeldBack heldBack;
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) return systemFailure("output-rename", size_);
    interruption::forgetRemoval();
    committed_ = true;
    return {};
}

std::string describeWriteFailure(const std::string& path, const Rejection& failure) {
    if (failure.rule == "output-open") return "cannot write " + path + ": " + failure.detail;
    return "cannot write " + path + " at byte " + std::to_string(failure.offset) + ": " + failure.detail;
}

}  // namespace kestrava::tools
