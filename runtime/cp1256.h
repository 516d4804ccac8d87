#pragma once
// Stored texts are in the Arabic Windows code page 1256.

#include <QString>

#include "forms/bytes.h"

namespace kestrava::runtime {

// Converts the bytes to text; CR LF line ends become single line breaks.
QString fromCp1256(kestrava::Bytes bytes);

}  // namespace kestrava::runtime
