// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/cp1256.h"

#include "base/cp1256.h"

namespace kestrava::runtime {

QString Cp1256Decoder::operator()(kestrava::Bytes bytes) const {
    return QString::fromStdU16String(kestrava::fromCp1256(bytes));
}

QString fromCp1256(kestrava::Bytes bytes) { return Cp1256Decoder()(bytes); }

}  // namespace kestrava::runtime
