// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The program's words in its own language. Catalogues are compiled into the
// program as resources under :/translations/, one per source of messages,
// named <source>_<language>.qm (the runtime's and screens' messages, and
// Qt's own words such as those of a pane's context menu). The program reads
// no files: a catalogue that is not compiled in is not there.

#include <string_view>

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace kestrava::runtime {

// Installs every catalogue compiled in for `language` (for example "ar"),
// whatever the system's locale; the translators belong to `app`. Returns the
// resource paths installed, in order.
QStringList installTranslations(QCoreApplication& app, std::string_view language);

// `text` of `context` in `language`, from the catalogues compiled in, for a
// message said before the application object exists; empty when no
// catalogue has it.
QString translateBeforeStart(std::string_view language, const char* context, const char* text);

}  // namespace kestrava::runtime
