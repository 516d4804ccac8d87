#include "app/project.h"

#include "app/window_classes.h"

namespace kestrava::app {

runtime::ProjectHeader projectHeader(kestrava::Bytes programImage) {
    runtime::ProjectHeader header;
    header.executableName = "Kestrava";
    header.projectName = "Kestrava";
    header.windowClasses = windowClasses();
    header.directory = {programImage, 0, kWindowClassCount};
    return header;
}

}  // namespace kestrava::app
