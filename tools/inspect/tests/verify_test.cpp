// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Verification of the program image: the built image passes, and each kind of
// damage to a copy of it is reported under the window it hits.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "base/testing/stored_values.h"
#include "content/program_image.h"
#include "base/bytes.h"
#include "tools/inspect/verify.h"

namespace kestrava::inspect {
namespace {

using Image = std::vector<std::uint8_t>;

// Reads the 32-bit value at byte 0x48 of window i's 80-byte directory entry, which is the offset
// of its stream. This assumes the directory begins at byte 0 of the image, and it dereferences the
// result unchecked.
std::size_t streamAt(const Image& image, std::uint32_t i) { return *storedU32(image, i * 80 + 0x48); }

// The first byte of the compound file in window i's stream.
std::size_t compoundFileAt(const Image& image, std::uint32_t i) {
    static constexpr std::uint8_t kSignature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    const auto from = image.begin() + static_cast<std::ptrdiff_t>(streamAt(image, i));
    // Searches forward from the start of window i's stream for the first signature. If none is
    // found, the result equals image.size().
    return static_cast<std::size_t>(std::search(from, image.end(), std::begin(kSignature), std::end(kSignature)) -
                                    image.begin());
}

// One way to damage a copy of the image, paired with a part of the fault verifyImage must then
// report.
struct Damage {
    const char* what;
    std::function<void(Image&)> apply;
    const char* fault;  // a part of the expected fault
};

TEST(Verify, BuiltImagePasses) {
    const auto report = verifyImage(content::programImage());
    // gtest builds the streamed message only when the expectation fails, which is when faults is
    // non-empty, so front() has an element.
    EXPECT_TRUE(report.ok()) << report.faults.front();
    // The built image must give 15 readable streams and 15 recorded sound objects.
    EXPECT_EQ(report.streams, 15u);
    EXPECT_EQ(report.soundObjects, 15u);
}

TEST(Verify, ReportsDamageUnderTheWindowItHits) {
    const Damage damages[] = {
        {"stream header GUID", [](Image& m) { m[streamAt(m, 3) + 5] ^= 1; }, "frmOptions2: stream header GUID"},
        {"window record terminator",
         [](Image& m) {
             const std::size_t s = streamAt(m, 3);
             // Takes the length stored at s + 93 with its top bit masked off and zeroes the last
             // byte of that span. This breaks the window record's terminator, so readStream
             // rejects the whole stream.
             m[s + 93 + (*storedU32(m, s + 93) & 0x7FFFFFFF) - 1] = 0;
         },
         "frmOptions2: stream rejected"},
        {"directory class index", [](Image& m) { m[2 * 80 + 0x24] = 7; }, "frmOptions1: class index field"},
        {"directory reserved field", [](Image& m) { m[5 * 80 + 0x30] = 1; }, "frmOptions4: reserved fields"},
        {"object header's second time",
         [](Image& m) { m[compoundFileAt(m, 4) - 24 + 14] ^= 1; }, "frmOptions3 OLE1: second time"},
        {"free FAT entry of a sound object",
         [](Image& m) { m[compoundFileAt(m, 4) + 512 + 508] = 0; }, "frmOptions3 OLE1: re-writing"},
        {"one twin of frmOptions12",
         [](Image& m) { m[compoundFileAt(m, 13) - 24 + 6] ^= 1; }, "frmOptions12: OLE2 and OLE1 differ"},
    };
    // Each damage is applied to a fresh copy of the built image, so one damage can neither cause
    // nor hide another damage's fault.
    const Bytes built = content::programImage();
    for (const auto& d : damages) {
        Image image(built.begin(), built.end());
        d.apply(image);
        const auto report = verifyImage(image);
        // A fault only has to contain the expected part, so messages may carry more detail. Other
        // faults caused by the same damage are allowed.
        const bool found = std::any_of(report.faults.begin(), report.faults.end(),
                                       [&](const std::string& f) { return f.find(d.fault) != std::string::npos; });
        EXPECT_TRUE(found) << d.what << ": no fault \"" << d.fault << "\" among " << report.faults.size();
    }
}

}  // namespace
}  // namespace kestrava::inspect
