#pragma once
// What screen readers learn of the controls, through Qt's accessibility
// bridge: hotspot labels that the class table names are buttons that can be
// pressed; the listening control is a button whose state says whether it
// plays (pressed) or cannot play (unavailable); a text box inside a frame is
// named by the frame's caption; every other control keeps what Qt says of it.

#include "runtime/window_class.h"

namespace kestrava::runtime {

class FormWindow;

// Lets the runtime's own controls describe themselves; once per process.
void installAccessibility();

// Gives the controls of a freshly built window the names the class table
// gives them (a stored caption of another class read from `directory`), and
// each text box in a frame the frame's caption.
void nameControls(FormWindow& window, const WindowClass& windowClass, const WindowDirectory& directory);

}  // namespace kestrava::runtime
