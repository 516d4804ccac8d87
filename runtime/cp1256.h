// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Stored texts as Qt strings: code page 1256 (base/cp1256.h), each stored
// CR LF line end one line break.

#include <QString>

#include "base/bytes.h"

namespace kestrava::runtime {

// Converts a window's texts (its captions and panes) one after another.
class Cp1256Decoder {
public:
    QString operator()(kestrava::Bytes bytes) const;
};

// One text on its own.
QString fromCp1256(kestrava::Bytes bytes);

}  // namespace kestrava::runtime
