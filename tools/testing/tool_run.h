#pragma once
// Runs one of the command-line tools as a child process for a test: its exit
// status and what it said on standard output and standard error, optionally
// with a cap on the size of the files it writes (the write past the cap fails
// with EFBIG).

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kestrava::tools::testing {

struct ToolRun {
    int status = -1;  // the exit status, or 128 + the signal that ended it
    std::string output;
    std::string errors;
};

ToolRun runTool(const std::string& program, const std::vector<std::string>& args,
                std::optional<std::size_t> fileSizeCap = std::nullopt);

// The names in `dir`, sorted (to show that nothing was left behind).
std::vector<std::string> filesIn(const std::string& dir);

// A fresh empty directory under the system's temporary directory, removed with everything in it.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace kestrava::tools::testing
