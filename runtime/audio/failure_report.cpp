// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/audio/failure_report.h"

#include <cstdio>

#include <QCoreApplication>
#include <QObject>
#include <QSet>

namespace kestrava::audio {

namespace {

constexpr char kCannotPlay[] = "cannot play the recording: ";

// Held as a child of the application object, found again by its type.
class SaidFailures : public QObject {
public:
    using QObject::QObject;
    // Remembered by the English wording alone, so failures that differ only in their shown text
    // count as one.
    QSet<QString> said;
};

SaidFailures* saidFailures(bool create) {
    QCoreApplication* app = QCoreApplication::instance();
    // With no application object there is nowhere to keep the memory. sayOnce then writes on every
    // call.
    if (!app) return nullptr;
    for (QObject* child : app->children())
        if (auto* s = dynamic_cast<SaidFailures*>(child)) return s;
    // With create false, forgetSaidFailures finds an existing set but never makes an empty one.
    return create ? new SaidFailures(app) : nullptr;
}

}  // namespace

bool sayOnce(const Failure& what) {
    if (SaidFailures* s = saidFailures(true)) {
        if (s->said.contains(what.said)) return false;
        s->said.insert(what.said);
    }
    const QByteArray line =
        (QCoreApplication::applicationName() + QLatin1String(": ") + QLatin1String(kCannotPlay) + what.said + "\n").toUtf8();
    // Flushing right after writing makes the line appear at once, even when standard error is
    // buffered.
    std::fputs(line.constData(), stderr);
    std::fflush(stderr);
    return true;
}

void forgetSaidFailures() {
    if (SaidFailures* s = saidFailures(false)) s->said.clear();
}

}  // namespace kestrava::audio
