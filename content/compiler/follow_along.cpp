// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/compiler/follow_along.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>

#include "base/verse_lines.h"
#include "content/compiler/description.h"

namespace kestrava::content {

namespace fs = std::filesystem;

namespace {

// Reads the whole file as raw bytes. Only a file that cannot be opened gives nullopt.
std::optional<std::string> readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Splits on LF only, so a CR stays at the end of its line. A final LF adds no empty line:
// "a\n\nb\n" gives "a", "" and "b". An empty text gives no lines, which parseTimings reports as a
// missing header.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// The whole field must be decimal digits that fit in 32 bits. "0x10" stops after the "0" and is
// refused. An empty field, a sign or a value above 4294967295 is refused too.
std::optional<std::uint32_t> number(std::string_view field) {
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size() || field.empty()) return std::nullopt;
    return value;
}

// The names that a chapter's description gives its core-text pane and its recording.
struct ChapterSources {
    std::string pane;
    std::string coreText;   // content path
    std::string recording;  // content path
};

// Walks a record's own properties and then its children, depth first. A later text box with a
// ".../core.txt" file replaces an earlier one's pane and core text. The first object value found
// keeps the recording.
void findSources(const RecordDescription& record, ChapterSources& found) {
    for (const PropertyLine& p : record.properties) {
        if (const auto* file = std::get_if<FileReference>(&p.value);
            file && record.type == forms::ControlType::TextBox && file->path.ends_with("/core.txt")) {
            found.pane = record.name;
            found.coreText = file->path;
        }
        if (const auto* object = std::get_if<ObjectValue>(&p.value); object && found.recording.empty())
            found.recording = object->recording.path;
    }
    for (const RecordDescription& child : record.children) findSources(child, found);
}

}  // namespace

std::vector<TimedVerse> parseTimings(std::string_view tsv, std::string_view coreText, const std::string& fileName,
                                     std::vector<Diagnostic>& errors) {
    // Each check returns through fail. The first fault therefore ends the parse with exactly one
    // diagnostic and no verses.
    auto fail = [&](int line, int column, std::string message) {
        errors.push_back({{fileName, line, column}, std::move(message)});
        return std::vector<TimedVerse>{};
    };
    // Entry n-1 holds the number that verseLines gives verse n. It is stored as that verse's line.
    std::vector<std::uint32_t> verseLines;
    for (const auto& verse : kestrava::verseLines(coreText)) verseLines.push_back(static_cast<std::uint32_t>(verse.number));

    const std::vector<std::string_view> lines = splitLines(tsv);
    // The header must match exactly, so a header line ending in CR is refused.
    if (lines.empty() || lines[0] != "verse\tstart_ms\tend_ms")
        return fail(1, 1, "the first line is not the header verse<TAB>start_ms<TAB>end_ms");
    std::vector<TimedVerse> verses;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const int lineNumber = static_cast<int>(i + 1);
        std::vector<std::string_view> fields;
        std::string_view rest = lines[i];
        // "1\t0\t500" gives three fields. A trailing tab adds an empty fourth field, and that line
        // is refused.
        for (std::size_t tab; (tab = rest.find('\t')) != std::string_view::npos; rest.remove_prefix(tab + 1))
            fields.push_back(rest.substr(0, tab));
        fields.push_back(rest);
        if (fields.size() != 3) return fail(lineNumber, 1, "a verse line holds three fields separated by tabs");
        std::optional<std::uint32_t> values[3];
        // Each field's 1-based column, for error reports. In "1\t0x10\t500" the second field
        // starts at column 3.
        int column = 1;
        for (int f = 0; f < 3; ++f) {
            values[f] = number(fields[f]);
            if (!values[f]) return fail(lineNumber, column, "\"" + std::string(fields[f]) + "\" is not a decimal number");
            column += static_cast<int>(fields[f].size()) + 1;
        }
        const std::uint32_t verse = *values[0], start = *values[1], end = *values[2];
        // Verses must come in order from 1 with none skipped or repeated.
        if (verse != verses.size() + 1)
            return fail(lineNumber, 1, "verse " + std::to_string(verse) + " where verse " +
                                           std::to_string(verses.size() + 1) + " comes");
        if (verse > verseLines.size())
            return fail(lineNumber, 1, "verse " + std::to_string(verse) + " but the core text holds " +
                                           std::to_string(verseLines.size()));
        // A verse of zero length is refused. A verse may start exactly when the one before ends:
        // 0–10 and then 10–20 is accepted.
        if (end <= start) return fail(lineNumber, 1, "the verse ends before it starts");
        if (!verses.empty() && start < verses.back().endMs)
            return fail(lineNumber, 1, "the verse starts before the one before it ends");
        // The checks above keep verse between 1 and verseLines.size(), so verse - 1 is a valid
        // index.
        verses.push_back({verseLines[verse - 1], start, end});
    }
    // Too few verses are reported at the file's last line. When the file ends in LF, that is its
    // last verse line.
    if (verses.size() != verseLines.size())
        return fail(static_cast<int>(lines.size()), 1,
                    std::to_string(verses.size()) + " verses timed of the core text's " +
                        std::to_string(verseLines.size()));
    return verses;
}

// Each description is handled on its own. An unreadable or unparsable one adds its errors and is
// skipped. A window lacking a core-text pane or a recording is skipped with no error.
FollowAlongOutput readFollowAlong(const std::vector<fs::path>& descriptions, const fs::path& contentDirectory) {
    FollowAlongOutput out;
    for (const fs::path& path : descriptions) {
        const auto text = readText(path);
        if (!text) {
            out.errors.push_back({{path.string(), 0, 0}, "cannot read the description"});
            continue;
        }
        ParsedDescription parsed = parseDescription(*text, path.string());
        if (!parsed.window) {
            out.errors.insert(out.errors.end(), parsed.errors.begin(), parsed.errors.end());
            continue;
        }
        ChapterSources sources;
        findSources(parsed.window->root, sources);
        if (sources.pane.empty() || sources.recording.empty()) continue;

        const fs::path recording = contentDirectory / sources.recording;
        // For a recording "recordings/frmOptions.wav", the timings are read from
        // "recordings/timings/frmOptions.tsv" in the content directory.
        const fs::path timings = recording.parent_path() / "timings" / (recording.stem().string() + ".tsv");
        const fs::path core = contentDirectory / sources.coreText;
        // Both paths are listed before any read is tried, so a file that does not exist yet still
        // appears in the depfile.
        out.inputs.push_back(timings);
        out.inputs.push_back(core);
        const auto tsv = readText(timings);
        const auto coreText = readText(core);
        // A missing timings file or core text gives this window no follow-along and no error.
        if (!tsv || !coreText) continue;
        FollowAlongWindow window{parsed.window->root.name, sources.pane,
                                 parseTimings(*tsv, *coreText, timings.string(), out.errors)};
        // No verses means that parseTimings refused the file, or that the core text has no verses
        // and the timings hold only the header. In both cases the window is left out.
        if (!window.verses.empty()) out.windows.push_back(std::move(window));
    }
    return out;
}

// Emits one k_<className> array per window and then a kChapters table pointing at each array.
// Class and pane names are written verbatim, into identifiers and string literals.
std::string followAlongSource(const std::vector<FollowAlongWindow>& windows) {
    std::ostringstream s;
    s << "// Made by kestrava-content-compiler from the verse timings of the recordings\n"
         "// and the chapters' core texts; not to be edited.\n\n"
         "#include \"content/follow_along.h\"\n\n"
         "namespace kestrava::content {\n\nnamespace {\n\n";
    for (const FollowAlongWindow& w : windows) {
        s << "constexpr media::VerseTiming k_" << w.className << "[] = {\n";
        for (const TimedVerse& v : w.verses) s << "    {" << v.line << ", " << v.startMs << ", " << v.endMs << "},\n";
        s << "};\n\n";
    }
    // A C++ array cannot have zero elements. With no windows, kChapters is not emitted and
    // followAlong() returns an empty span.
    if (windows.empty()) {
        s << "}  // namespace\n\nstd::span<const media::ChapterTimings> followAlong() { return {}; }\n\n";
    } else {
        s << "constexpr media::ChapterTimings kChapters[] = {\n";
        for (const FollowAlongWindow& w : windows)
            s << "    {\"" << w.className << "\", \"" << w.pane << "\", k_" << w.className << "},\n";
        s << "};\n\n}  // namespace\n\n"
             "std::span<const media::ChapterTimings> followAlong() { return kChapters; }\n\n";
    }
    s << "}  // namespace kestrava::content\n";
    return s.str();
}

}  // namespace kestrava::content
