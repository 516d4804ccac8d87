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
    header.windowClasses = windowClasses();
    header.directory = {programImage, forms::kImageDirectoryOffset, kWindowClassCount};
    return header;
}

}  // namespace kestrava::app
