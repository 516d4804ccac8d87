// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/audio/failure.h"

#include <QCoreApplication>

namespace kestrava::audio {

namespace {

// QString::arg fills the lowest-numbered remaining %n marker each time, so the arguments must come
// in marker order.
QString filled(QString text, const QStringList& arguments) {
    for (const QString& argument : arguments) text = text.arg(argument);
    return text;
}

}  // namespace

Failure::Failure(const char* reason, const QStringList& arguments, const QString& detail)
    : said(filled(QString::fromUtf8(reason), arguments)),
      shown(filled(QCoreApplication::translate(kFailureContext, reason), arguments)) {
    // The detail goes into said only, so the reader's wording never carries it.
    if (!detail.isEmpty()) said += QStringLiteral(": ") + detail;
}

QString cannotPlaySentence(const Failure& failure) {
    return QCoreApplication::translate("RecordingFailure", "Cannot play the recording: %1.").arg(failure.shown);
}

}  // namespace kestrava::audio
