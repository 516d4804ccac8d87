// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/cp1256.h"

#include <iconv.h>

#include <cstring>
#include <vector>

namespace kestrava::runtime {

struct Cp1256Decoder::Context {
    iconv_t cd = reinterpret_cast<iconv_t>(-1);
    Context() : cd(iconv_open("UTF-16LE", "CP1256")) {}
    ~Context() {
        if (valid()) iconv_close(cd);
    }
    bool valid() const { return cd != reinterpret_cast<iconv_t>(-1); }
};

Cp1256Decoder::Cp1256Decoder() : context_(std::make_unique<Context>()) {}
Cp1256Decoder::~Cp1256Decoder() = default;

QString Cp1256Decoder::operator()(kestrava::Bytes bytes) {
    if (bytes.empty()) return {};
    if (!context_->valid()) return QString::fromLatin1(asChars(bytes));
    iconv(context_->cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state

    // Every byte of code page 1256 is one UTF-16 unit.
    std::vector<char16_t> out(bytes.size() + 1);
    char* in = const_cast<char*>(reinterpret_cast<const char*>(bytes.data()));
    std::size_t inLeft = bytes.size();
    char* outPtr = reinterpret_cast<char*>(out.data());
    std::size_t outLeft = out.size() * sizeof(char16_t);
    while (inLeft > 0) {
        if (iconv(context_->cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
            // A byte the code page leaves undefined: shown as the replacement character.
            if (outLeft < sizeof(char16_t)) break;
            const char16_t replacement = u'\uFFFD';
            std::memcpy(outPtr, &replacement, sizeof replacement);
            outPtr += sizeof replacement;
            outLeft -= sizeof replacement;
            ++in;
            --inLeft;
        }
    }
    const auto units = static_cast<qsizetype>(reinterpret_cast<char16_t*>(outPtr) - out.data());
    QString text = QString::fromUtf16(out.data(), units);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QString fromCp1256(kestrava::Bytes bytes) {
    Cp1256Decoder decode;
    return decode(bytes);
}

}  // namespace kestrava::runtime
