// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// How the runtime sets up the application object before the first window is
// built: the style the windows are drawn in, the application's name, version
// and desktop entry, the catalogues of the program's language, and the
// style's pixmap cache turned off.

class QApplication;

namespace kestrava::runtime {

struct ProjectHeader;

// Call once, right after the QApplication exists.
void setUpApplication(QApplication& app, const ProjectHeader& project);

}  // namespace kestrava::runtime
