#include "app/project.h"

#include "app/window_classes.h"

namespace kestrava::app {

runtime::ProjectHeader projectHeader(kestrava::Bytes programImage, std::span<const media::ChapterTimings> followAlong) {
    runtime::ProjectHeader header;
    header.description = "Tessavorn";
    header.executableName = "Kestrava";
    header.projectName = "Kestrava";
    header.helpFile = "";
    header.startProcedure = nullptr;  // starts with window class 0, Form1
    header.threading = runtime::Threading::Single;
    header.windowClasses = windowClasses();
    header.directory = {programImage, 0, kWindowClassCount};
    header.followAlong = followAlong;
    return header;
}

}  // namespace kestrava::app
