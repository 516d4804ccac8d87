// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes seed inputs for fuzz_verse_timings into the directory given: core
// texts (with blank lines between verses, CR LF line ends, a last line without
// its line end) and their timings, joined by a NUL byte; and timings that are
// refused for each of the usual reasons.
#include <string>

#include "base/seed_files.h"

namespace {

const std::string kHeader = "verse\tstart_ms\tend_ms\n";

// A core text and its timings, as the fuzz target takes them: joined by a NUL byte.
std::string joined(const std::string& core, const std::string& tsv) { return core + '\0' + tsv; }

}  // namespace

int main(int argc, char** argv) {
    const auto seeds = kestrava::fuzzing::seedDirectory(argc, argv);
    if (!seeds) return 2;
    const std::string& dir = *seeds;
    const std::string core = "first verse\n\nsecond verse\n  \nthird verse\n";
    const std::string timed = kHeader + "1\t0\t500\n2\t700\t1200\n3\t1400\t4800\n";
    const struct {
        const char* name;
        std::string core, tsv;
    } inputs[] = {
        {"three_verses", core, timed},
        {"crlf", "one\r\n\r\ntwo\r\n", kHeader + "1\t0\t10\n2\t10\t20"},
        {"no_final_line_end", "verse", kHeader + "1\t100\t4294967295"},
        {"empty_core", "", kHeader},
        {"verse_out_of_order", core, kHeader + "2\t0\t500\n"},
        {"overlap", core, kHeader + "1\t0\t500\n2\t400\t1200\n3\t1400\t4800\n"},
        {"too_few", core, kHeader + "1\t0\t500\n"},
        {"not_a_number", core, kHeader + "1\t0x10\t500\n"},
        {"bad_header", core, "verse start end\n"},
    };
    bool ok = true;
    for (const auto& s : inputs) ok &= kestrava::fuzzing::writeSeed(dir, s.name, joined(s.core, s.tsv));
    return ok ? 0 : 1;
}
