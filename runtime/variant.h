// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The arguments of show and move: a small variant with the four kinds the
// program passes (4-byte integer, object reference, single, error code).

#include <cstdint>

namespace kestrava::runtime {

class WindowInstance;

enum class VarType : std::uint16_t {
    Empty = 0,
    I4 = 3,
    R4 = 4,
    Dispatch = 9,
    Error = 10,
};

struct Variant {
    VarType type = VarType::Empty;
    std::int32_t i4 = 0;
    float r4 = 0.0f;
    WindowInstance* object = nullptr;

    static Variant fromI4(std::int32_t v) { Variant x; x.type = VarType::I4; x.i4 = v; return x; }
    static Variant fromR4(float v) { Variant x; x.type = VarType::R4; x.r4 = v; return x; }
    static Variant fromObject(WindowInstance* o) { Variant x; x.type = VarType::Dispatch; x.object = o; return x; }
    static Variant fromError(std::int32_t code) { Variant x; x.type = VarType::Error; x.i4 = code; return x; }
    // An optional argument that is not given: VT_ERROR holding DISP_E_PARAMNOTFOUND.
    static constexpr std::uint32_t kParamNotFound = 0x80020004u;
    static Variant missing() { return fromError(static_cast<std::int32_t>(kParamNotFound)); }

    bool isMissing() const { return type == VarType::Error && static_cast<std::uint32_t>(i4) == kParamNotFound; }
};

}  // namespace kestrava::runtime
