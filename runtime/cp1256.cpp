#include "runtime/cp1256.h"

#include <iconv.h>

#include <cstring>
#include <memory>
#include <vector>

namespace kestrava::runtime {

namespace {
struct IconvCloser {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};
}  // namespace

QString fromCp1256(kestrava::Bytes bytes) {
    if (bytes.empty()) return {};
    iconv_t raw = iconv_open("UTF-16LE", "CP1256");
    if (raw == reinterpret_cast<iconv_t>(-1)) return QString::fromLatin1(asChars(bytes));
    std::unique_ptr<void, IconvCloser> cd(raw);

    // Every byte of code page 1256 is one UTF-16 unit.
    std::vector<char16_t> out(bytes.size() + 1);
    char* in = const_cast<char*>(reinterpret_cast<const char*>(bytes.data()));
    std::size_t inLeft = bytes.size();
    char* outPtr = reinterpret_cast<char*>(out.data());
    std::size_t outLeft = out.size() * sizeof(char16_t);
    while (inLeft > 0) {
        if (iconv(raw, &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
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
    const auto units = static_cast<qsizetype>((reinterpret_cast<char16_t*>(outPtr) - out.data()));
    QString text = QString::fromUtf16(out.data(), units);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

}  // namespace kestrava::runtime
