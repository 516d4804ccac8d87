// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "forms/control_type.h"
#include "forms/guid.h"
#include "forms/stream_layout.h"

namespace kestrava::forms {
namespace {

// Parsing the braced text form must give the same sixteen bytes as the stored constant, so the
// text and byte definitions of the window type id cannot drift apart.
TEST(Guid, WindowTypeClassIdInItsStoredForm) {
    const auto guid = Guid::parse(kWindowTypeGuid);
    ASSERT_TRUE(guid.has_value());
    EXPECT_EQ(*guid, kWindowTypeGuidStored);
}

TEST(ControlType, EveryTypeByteHasItsClassId) {
    for (int byte = 0; byte < 256; ++byte) {
        const auto type = controlTypeFromByte(static_cast<std::uint8_t>(byte));
        // Only 0x00 to 0x04, 0x0D and 0x26 name a control type; every other byte value must give
        // no type at all.
        const bool known = byte <= 0x04 || byte == 0x0D || byte == 0x26;
        ASSERT_EQ(type.has_value(), known) << byte;
        if (!type) continue;
        // The enum's underlying value is the type byte itself, so casting back must give the loop
        // byte.
        EXPECT_EQ(static_cast<int>(*type), byte);
        const auto classId = Guid::parse(controlTypeClassId(*type));
        ASSERT_TRUE(classId.has_value());
        EXPECT_EQ(classId->bytes[2], 0xAD);  // all are {33ADxxxx-6699-11CF-B70C-00AA0060D393}
    }
    // The window type's class id text must be the same constant that the first test parses.
    EXPECT_EQ(controlTypeClassId(ControlType::Window), kWindowTypeGuid);
}

}  // namespace
}  // namespace kestrava::forms
