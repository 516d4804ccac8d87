#include "app/project.h"

#include "app/window_classes.h"
#include "forms/directory.h"

namespace kestrava::app {

runtime::ProjectHeader projectHeader(kestrava::Bytes programImage) {
    runtime::ProjectHeader header;
    header.executableName = "Kestrava";
    header.projectName = "Kestrava";
    header.windowClasses = windowClasses();
    header.directory = {programImage, forms::kImageDirectoryOffset, kWindowClassCount};
    return header;
}

}  // namespace kestrava::app
