// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Reads the committed art files the tests check.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace kestrava::art::test {

inline QByteArray readArtFile(const char* name)
{
    QFile file(QStringLiteral(KESTRAVA_ART_DIR "/") + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace kestrava::art::test
