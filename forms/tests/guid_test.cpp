/*
 * Tests the GUID text parser and the control type class ids. The window type's id is checked in
 * its stored byte order and round-tripped through toString, and lower-case unbraced text is
 * accepted. Malformed text is refused, and each known control type byte is mapped to a parseable
 * class id.
 */
#include <gtest/gtest.h>

#include "forms/control_type.h"
#include "forms/guid.h"

namespace kestrava::forms {
namespace {

TEST(Guid, StoredFormHasItsFirstThreeFieldsLittleEndian) {
    const auto guid = Guid::parse(kWindowTypeGuid);
    ASSERT_TRUE(guid.has_value());
    // 33AD4F3A is stored as 3A 4F AD 33, 6699 as 99 66 and 11CF as CF 11; the last eight bytes
    // keep their text order.
    const std::array<std::uint8_t, 16> stored = {0x3A, 0x4F, 0xAD, 0x33, 0x99, 0x66, 0xCF, 0x11,
                                                 0xB7, 0x0C, 0x00, 0xAA, 0x00, 0x60, 0xD3, 0x93};
    EXPECT_EQ(guid->bytes, stored);
    EXPECT_EQ(guid->toString(), kWindowTypeGuid);
    // toString gives the upper-case braced form, while parse also takes lower case without braces.
    EXPECT_EQ(Guid::parse("33ad4f3a-6699-11cf-b70c-00aa0060d393"), guid);
}

TEST(Guid, MalformedTextIsRefused) {
    // In order: empty text, one digit short, one digit too many, '+' in place of a dash, a non-hex
    // 'G', and a missing closing brace.
    for (std::string_view text : {"", "{33AD4F3A-6699-11CF-B70C-00AA0060D39}", "{33AD4F3A-6699-11CF-B70C-00AA0060D3933}",
                                  "{33AD4F3A+6699-11CF-B70C-00AA0060D393}", "{33AD4F3G-6699-11CF-B70C-00AA0060D393}",
                                  "{33AD4F3A-6699-11CF-B70C-00AA0060D393"}) {
        EXPECT_FALSE(Guid::parse(text).has_value()) << text;
    }
}

TEST(ControlType, EveryTypeByteHasItsClassId) {
    for (int byte = 0; byte < 256; ++byte) {
        const auto type = controlTypeFromByte(static_cast<std::uint8_t>(byte));
        // The known bytes are the same as in the control type test: 0x00 to 0x04, 0x0D and 0x26.
        const bool known = byte <= 0x04 || byte == 0x0D || byte == 0x26;
        ASSERT_EQ(type.has_value(), known) << byte;
        if (!type) continue;
        EXPECT_EQ(static_cast<int>(*type), byte);
        const auto classId = Guid::parse(controlTypeClassId(*type));
        ASSERT_TRUE(classId.has_value());
        EXPECT_EQ(classId->bytes[2], 0xAD);  // all are {33ADxxxx-6699-11CF-B70C-00AA0060D393}
    }
    EXPECT_EQ(controlTypeClassId(ControlType::Window), kWindowTypeGuid);
}

}  // namespace
}  // namespace kestrava::forms
