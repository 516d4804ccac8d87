// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/display_check.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "runtime/translations.h"

namespace kestrava::runtime {

namespace {

// The program's name and language for the one line; set once before Qt starts.
std::string& programName() {
    static std::string name;
    return name;
}

std::string& programLanguage() {
    static std::string language;
    return language;
}

constexpr char kNeedsADisplay[] = QT_TRANSLATE_NOOP(
    "DisplayCheck", "needs a graphical display, but neither DISPLAY nor WAYLAND_DISPLAY names one that can be opened");

// Qt's other reports while it looks for a display, held back so that a
// missing display is said in one line, and passed on once one is found.
std::vector<std::string>& heldBack() {
    static std::vector<std::string> reports;
    return reports;
}

[[noreturn]] void sayNoDisplayAndEnd() {
    // Whoever started the book is told in English and in the book's language, on one line.
    const QByteArray translated = translateBeforeStart(programLanguage(), "DisplayCheck", kNeedsADisplay).toUtf8();
    std::fprintf(stderr, "%s: %s%s%s\n", programName().c_str(), kNeedsADisplay, translated.isEmpty() ? "" : " / ",
                 translated.constData());
    std::fflush(stderr);
    std::_Exit(1);
}

void endOnFatal(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // While the application object is made, Qt's only fatal report is that
    // it found no display to open.
    if (type == QtFatalMsg) sayNoDisplayAndEnd();
    heldBack().push_back(message.toStdString());
}

bool isSet(const char* variable) { return !qEnvironmentVariableIsEmpty(variable); }

}  // namespace

void requireDisplay(std::string_view program, std::string_view language) {
    programName() = std::string(program);
    programLanguage() = std::string(language);
    if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY") && !isSet("QT_QPA_PLATFORM")) sayNoDisplayAndEnd();
    qInstallMessageHandler(endOnFatal);
}

void displayFound() {
    qInstallMessageHandler(nullptr);
    for (const std::string& report : heldBack()) std::fprintf(stderr, "%s\n", report.c_str());
    heldBack().clear();
}

}  // namespace kestrava::runtime
