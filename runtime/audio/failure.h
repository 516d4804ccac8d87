// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Why a recording cannot be heard, worded twice: in English for standard
// error, where a developer reads it with its technical detail, and in the
// program's language for the reader, on the listening control. Both sides of
// the audio module's boundary word their failures this way; only Qt Core
// crosses it.

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace kestrava::audio {

// The translation context of the reasons and of the reader's sentence.
inline constexpr char kFailureContext[] = "RecordingFailure";

struct Failure {
    Failure() = default;
    // `reason`: an English phrase marked QT_TRANSLATE_NOOP("RecordingFailure", …);
    // %1, %2 … in it are filled from `arguments` in both wordings. `detail`
    // joins the English wording only, after a colon.
    Failure(const char* reason, const QStringList& arguments = {}, const QString& detail = {});

    QString said;   // English, for standard error; empty while nothing failed
    QString shown;  // in the program's language, for the reader

    bool isEmpty() const { return said.isEmpty(); }
};

// What the reader is told on the listening control: "Cannot play the recording: <shown>."
QString cannotPlaySentence(const Failure& failure);

}  // namespace kestrava::audio
