// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes seed inputs for fuzz_find into the directory given: unvowelled
// queries with vowelled lines of verse that hold them (marks, the dagger
// alif, ta marbuta, hamza forms, a hemistich gap, CR LF line ends), a
// Latin query, and a query that folds to nothing.
#include <string>

#include "base/seed_files.h"
#include "find_input.h"

using kestrava::search::fuzzing::FindInput;

int main(int argc, char** argv) {
    const auto seeds = kestrava::fuzzing::seedDirectory(argc, argv);
    if (!seeds) return 2;
    const std::string& dir = *seeds;
    const std::u16string verse =
        u"\u0630\u064E\u0670\u0644\u0650\u0643\u064E \u0671\u0644\u0652\u0643\u0650\u062A\u064E\u0670\u0628\u064F"
        u"     \u0644\u064E\u0627 \u0631\u064E\u064A\u0652\u0628\u064E \u0641\u0650\u064A\u0647\u0650\r\n"
        u"\u0635\u064E\u0644\u064E\u0627\u0629\u064C \u0648\u064E\u0623\u064E\u0645\u0652\u0631\u064C\n";
    const struct {
        const char* name;
        FindInput input;
    } inputs[] = {
        {"dhalika", {u"\u0630\u0644\u0643", {verse, u"\u0630\u0644\u0643\u0645"}}},
        {"two_words", {u"\u0627\u0644\u0643\u062A\u0627\u0628  \u0644\u0627", {verse}}},
        {"ta_marbuta", {u"\u0635\u0644\u0627\u0647", {verse}}},
        {"hamza_forms", {u"\u0627\u0645\u0631", {verse}}},
        {"latin", {u"Warsh 12", {u"the warsh reading\u00A0\u00A012\n\u0661\u0662"}}},
        {"marks_only", {u"\u064E\u0651 \u200F", {verse}}},
    };
    bool ok = true;
    for (const auto& s : inputs) ok &= kestrava::fuzzing::writeSeed(dir, s.name, kestrava::search::fuzzing::joinInput(s.input));
    return ok ? 0 : 1;
}
