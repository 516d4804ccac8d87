// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes seed inputs for fuzz_verse_timings into the directory given: core
// texts (with blank lines between verses, CR LF line ends, a last line without
// its line end) and their timings, joined by a NUL byte; and timings that are
// refused for each of the usual reasons.
#include <cstdio>
#include <fstream>
#include <string>

namespace {

const std::string kHeader = "verse\tstart_ms\tend_ms\n";

bool save(const std::string& path, const std::string& core, const std::string& tsv) {
    std::ofstream out(path, std::ios::binary);
    out << core << '\0' << tsv;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed directory>\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    const std::string core = "first verse\n\nsecond verse\n  \nthird verse\n";
    const std::string timed = kHeader + "1\t0\t500\n2\t700\t1200\n3\t1400\t4800\n";
    const struct {
        const char* name;
        std::string core, tsv;
    } seeds[] = {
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
    for (const auto& s : seeds) ok &= save(dir + "/" + s.name, s.core, s.tsv);
    return ok ? 0 : 1;
}
