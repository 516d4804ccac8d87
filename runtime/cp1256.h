// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Stored texts are in the Arabic Windows code page 1256.

#include <memory>

#include <QString>

#include "base/bytes.h"

namespace kestrava::runtime {

// Converts code page 1256 text; one conversion context serves many texts
// (a window's captions and panes). CR LF line ends become single line breaks.
class Cp1256Decoder {
public:
    Cp1256Decoder();
    ~Cp1256Decoder();
    Cp1256Decoder(const Cp1256Decoder&) = delete;
    Cp1256Decoder& operator=(const Cp1256Decoder&) = delete;

    QString operator()(kestrava::Bytes bytes);

private:
    struct Context;
    std::unique_ptr<Context> context_;
};

// One text on its own.
QString fromCp1256(kestrava::Bytes bytes);

}  // namespace kestrava::runtime
