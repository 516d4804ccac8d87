#pragma once
// How the runtime sets up the application object before the first window is
// built: the style the windows are drawn in, the application's name, and the
// style's pixmap cache turned off.

namespace kestrava::runtime {

struct ProjectHeader;

// Call once, right after the QApplication exists.
void setUpApplication(const ProjectHeader& project);

}  // namespace kestrava::runtime
