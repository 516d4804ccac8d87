// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/compiler/description.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

#include "content/compiler/code_page.h"
#include "content/compiler/filetime.h"

namespace kestrava::content {
namespace {

using forms::ControlType;
using forms::Encoding;

// A control type's keyword is its name in lower case with hyphens for
// spaces ("text box" is text-box, "OLE container" ole-container).
struct TypeKeyword {
    ControlType type;
    std::string keyword;
};
// Builds the list once, on first call, by asking forms for each byte value 0 to 255 that names a
// control type. The list keeps that byte order, which is the order parseRecordLine searches and
// typeKeyword scans. A function-local static is initialised only once, even when first calls run
// at the same time.
const std::vector<TypeKeyword>& typeKeywords() {
    static const std::vector<TypeKeyword> keywords = [] {
        std::vector<TypeKeyword> all;
        for (unsigned b = 0; b < 256; ++b) {
            const auto type = forms::controlTypeFromByte(static_cast<std::uint8_t>(b));
            if (!type) continue;
            std::string keyword(forms::controlTypeName(*type));
            // The cast to unsigned char keeps a byte above 0x7F from reaching tolower as a
            // negative value.
            for (char& c : keyword) c = c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            all.push_back({*type, std::move(keyword)});
        }
        return all;
    }();
    return keywords;
}

// A token is either a bare run of bytes up to the next space or tab, or a quoted string with its
// escapes already replaced. Most checks below refuse a quoted token where a keyword, number, GUID
// or path is expected, so quoting only ever marks text.
struct Token {
    std::string text;        // unescaped for a quoted token
    bool quoted = false;
    int column = 0;          // of the token's first character
    std::size_t offset = 0;  // of the token's first byte in the line
    std::vector<std::size_t> sourceOffsets;  // line offset of every byte of a quoted token's text
};

// Counts 1-based columns in characters rather than bytes: each byte before offset that is not a
// UTF-8 continuation byte (10xxxxxx) adds one. For a line starting with the two bytes C3 A9 and
// then "=", offset 2 gives column 2, not 3. An offset past the end stops at the line's length.
int columnOf(std::string_view line, std::size_t offset) {
    int column = 1;
    for (std::size_t i = 0; i < offset && i < line.size(); ++i)
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++column;
    return column;
}

// One Parser reads one description's text line by line and keeps what it has learned in members:
// whether the window record has been seen, which header fields were given, and the stack of open
// records that decides where an indented record belongs. Errors are collected rather than ending
// the parse, so one run reports every refused line.
class Parser {
public:
    Parser(std::string_view text, std::string fileName) : text_(text), file_(std::move(fileName)) {}

    // Splits on '\n', drops one trailing '\r' so CRLF text parses the same, and numbers lines from
    // 1. A final line without a newline is still read, while the empty remainder after a last '\n'
    // is not counted as a line. The window is handed back only when no error was recorded.
    ParsedDescription run() {
        WindowDescription window;
        window.file = file_;
        std::size_t lineStart = 0;
        int lineNumber = 0;
        while (lineStart < text_.size()) {
            std::size_t lineEnd = text_.find('\n', lineStart);
            if (lineEnd == std::string_view::npos) lineEnd = text_.size();
            std::string_view line = text_.substr(lineStart, lineEnd - lineStart);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            ++lineNumber;
            parseLine(window, line, lineNumber);
            lineStart = lineEnd + 1;
        }
        if (!haveRoot_) error(lineNumber + 1, 1, "the description holds no window record");
        if (!sawClass_) error(1, 1, "missing \"window-class\"");
        if (!sawClassSize_) error(1, 1, "missing \"class-size\"");
        if (!sawGuid_) error(1, 1, "missing \"guid\"");
        if (!sawInterface_) error(1, 1, "missing \"interface\"");
        ParsedDescription result;
        result.errors = std::move(errors_);
        if (result.errors.empty()) result.window = std::move(window);
        return result;
    }

private:
    // An entry of the open-record stack: its indentation in spaces and a pointer into the window's
    // record tree. A children vector only grows while its owner is the last entry, and by then the
    // entries for its earlier children have been popped, so no entry points into storage that
    // push_back may move.
    struct Open {
        int indent;
        RecordDescription* record;
    };

    void error(int line, int column, std::string message) {
        errors_.push_back(Diagnostic{SourceLocation{file_, line, column}, std::move(message)});
    }

    bool tokenize(std::string_view line, std::size_t from, int lineNumber, std::vector<Token>& tokens) {
        std::size_t i = from;
        while (i < line.size()) {
            if (line[i] == ' ') {
                ++i;
                continue;
            }
            if (line[i] == '\t') {
                error(lineNumber, columnOf(line, i), "tab between tokens; use spaces");
                return false;
            }
            Token token;
            token.offset = i;
            token.column = columnOf(line, i);
            if (line[i] == '"') {
                token.quoted = true;
                ++i;
                bool closed = false;
                while (i < line.size()) {
                    char c = line[i];
                    if (c == '"') {
                        closed = true;
                        ++i;
                        break;
                    }
                    if (c == '\\') {
                        // A backslash as the string's last byte leaves the loop with closed still
                        // false, so it is reported as a missing closing quotation mark.
                        if (i + 1 >= line.size()) break;
                        const char e = line[i + 1];
                        if (e != '"' && e != '\\' && e != 't') {
                            error(lineNumber, columnOf(line, i), std::string("unknown escape \\") + e);
                            return false;
                        }
                        token.text.push_back(e == 't' ? '\t' : e);
                        token.sourceOffsets.push_back(i);
                        i += 2;
                        continue;
                    }
                    token.text.push_back(c);
                    token.sourceOffsets.push_back(i);
                    ++i;
                }
                if (!closed) {
                    error(lineNumber, token.column, "string without its closing quotation mark");
                    return false;
                }
                // Without this check "ab"cd would yield two tokens with nothing between them.
                if (i < line.size() && line[i] != ' ') {
                    error(lineNumber, columnOf(line, i), "expected a space after the string");
                    return false;
                }
            } else {
                while (i < line.size() && line[i] != ' ' && line[i] != '\t') token.text.push_back(line[i++]);
            }
            tokens.push_back(std::move(token));
        }
        return true;
    }

    // Indentation is counted in spaces and passed on unchanged as the level, so levels run 0, 2, 4
    // and so on. Blank and '#' lines are skipped before any other check. A line starting with the
    // bare word record starts or places a record; before the window record any other line is a
    // header field, after it a property of the innermost open record.
    void parseLine(WindowDescription& window, std::string_view line, int lineNumber) {
        std::size_t indent = 0;
        while (indent < line.size() && line[indent] == ' ') ++indent;
        if (indent == line.size()) return;  // blank
        if (line[indent] == '#') return;    // comment
        if (line[indent] == '\t') {
            error(lineNumber, columnOf(line, indent), "tab in indentation; indent with two spaces a level");
            return;
        }
        if (indent % 2 != 0) {
            error(lineNumber, columnOf(line, indent), "indentation is not a multiple of two spaces");
            return;
        }
        std::vector<Token> tokens;
        if (!tokenize(line, indent, lineNumber, tokens)) return;
        const int level = static_cast<int>(indent);
        // tokens is not empty here: the byte at indent is neither space nor tab, and tokenize only
        // returns true after making a token that starts there.
        if (!tokens[0].quoted && tokens[0].text == "record") {
            parseRecordLine(window, line, lineNumber, level, tokens);
        } else if (!haveRoot_) {
            if (level != 0) {
                error(lineNumber, tokens[0].column, "window fields stand at the start of the line");
                return;
            }
            parseHeaderLine(window, line, lineNumber, tokens);
        } else {
            parsePropertyLine(line, lineNumber, level, tokens);
        }
    }

    // Reads an unquoted decimal, or 0x/0X hexadecimal, integer with an optional leading minus,
    // checks it against lo to hi, and records an error and returns nullopt otherwise. "-0x10"
    // gives -16. "0x" alone is read as decimal and stops at the x. A magnitude above the int64
    // maximum is refused before negation, so the cast cannot overflow.
    std::optional<std::int64_t> integer(const Token& token, int lineNumber, std::int64_t lo, std::int64_t hi) {
        std::string_view t = token.text;
        bool negative = false;
        if (!token.quoted && !t.empty() && t[0] == '-') {
            negative = true;
            t.remove_prefix(1);
        }
        int base = 10;
        if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
            base = 16;
            t.remove_prefix(2);
        }
        std::uint64_t magnitude = 0;
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), magnitude, base);
        if (token.quoted || t.empty() || ec != std::errc() || end != t.data() + t.size() ||
            magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            error(lineNumber, token.column, "expected a number, found \"" + token.text + "\"");
            return std::nullopt;
        }
        const std::int64_t value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
        if (value < lo || value > hi) {
            error(lineNumber, token.column,
                  token.text + " is out of range " + std::to_string(lo) + " to " + std::to_string(hi));
            return std::nullopt;
        }
        return value;
    }

    // Requires exactly count tokens. Too few is reported just after the last token, at its column
    // plus the length of its text; too many at the first extra token. tokens must not be empty.
    bool expectCount(const std::vector<Token>& tokens, std::size_t count, int lineNumber, const std::string& what) {
        if (tokens.size() < count) {
            const auto& last = tokens.back();
            error(lineNumber, last.column + static_cast<int>(last.text.size()), "expected " + what);
            return false;
        }
        if (tokens.size() > count) {
            error(lineNumber, tokens[count].column, "unexpected \"" + tokens[count].text + "\"");
            return false;
        }
        return true;
    }

    // window-class and class-size take one integer 0 to 4294967295; guid and interface take one
    // unquoted token that forms::Guid::parse accepts. Each sets its seen flag so that run can
    // report a field that never appeared; a field given again replaces the earlier value.
    void parseHeaderLine(WindowDescription& window, std::string_view, int lineNumber,
                         const std::vector<Token>& tokens) {
        const std::string& key = tokens[0].text;
        if (key == "window-class" || key == "class-size") {
            if (!expectCount(tokens, 2, lineNumber, "a number")) return;
            auto v = integer(tokens[1], lineNumber, 0, std::numeric_limits<std::uint32_t>::max());
            if (!v) return;
            if (key == "window-class") {
                window.classIndex = static_cast<std::uint32_t>(*v);
                sawClass_ = true;
            } else {
                window.classSize = static_cast<std::uint32_t>(*v);
                sawClassSize_ = true;
            }
        } else if (key == "guid" || key == "interface") {
            if (!expectCount(tokens, 2, lineNumber, "a GUID in braces")) return;
            auto guid = forms::Guid::parse(tokens[1].text);
            if (!guid || tokens[1].quoted) {
                error(lineNumber, tokens[1].column, "\"" + tokens[1].text + "\" is not a GUID");
                return;
            }
            (key == "guid" ? window.windowGuid : window.interfaceGuid) = *guid;
            (key == "guid" ? sawGuid_ : sawInterface_) = true;
        } else {
            error(lineNumber, tokens[0].column, "unknown window field \"" + key + "\"");
        }
    }

    // Record lines read "record NAME TYPE", optionally followed by "index N" with N from 0 to
    // 65535. The first record must stand at column 1 with the window type and becomes the root.
    // Each later record must be indented, must not be a window, and must sit exactly one level,
    // two spaces, below an open record.
    void parseRecordLine(WindowDescription& window, std::string_view, int lineNumber, int level,
                         const std::vector<Token>& tokens) {
        if (tokens.size() < 3) {
            expectCount(tokens, 3, lineNumber, "a record name and a control type");
            return;
        }
        RecordDescription record;
        record.where = SourceLocation{file_, lineNumber, tokens[0].column};
        record.name = tokens[1].text;
        if (tokens[1].quoted || record.name.empty() ||
            !std::all_of(record.name.begin(), record.name.end(), [](char c) {
                return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
            })) {
            error(lineNumber, tokens[1].column, "a record name is an identifier of letters, digits and \"_\"");
            return;
        }
        // The match is exact and case-sensitive against the lower-case keywords, so a capitalised
        // type name is refused.
        const auto& keywords = typeKeywords();
        const auto type = std::find_if(keywords.begin(), keywords.end(),
                                       [&](const TypeKeyword& k) { return k.keyword == tokens[2].text; });
        if (type == keywords.end() || tokens[2].quoted) {
            error(lineNumber, tokens[2].column, "unknown control type \"" + tokens[2].text + "\"");
            return;
        }
        record.type = type->type;
        if (tokens.size() > 3) {
            if (tokens[3].text != "index" || tokens[3].quoted) {
                error(lineNumber, tokens[3].column, "unexpected \"" + tokens[3].text + "\"");
                return;
            }
            // Five tokens exactly: "index" with no number, or anything after the number, is
            // refused.
            if (!expectCount(tokens, 5, lineNumber, "the member's index")) return;
            auto index = integer(tokens[4], lineNumber, 0, 0xFFFF);
            if (!index) return;
            record.index = static_cast<std::uint16_t>(*index);
        }

        if (!haveRoot_) {
            if (level != 0) {
                error(lineNumber, 1, "the window's own record stands at the start of the line");
                return;
            }
            if (record.type != ControlType::Window || record.index) {
                error(lineNumber, tokens[2].column, "the first record is the window itself, of type window");
                return;
            }
            window.root = std::move(record);
            haveRoot_ = true;
            // The root opens at indent 0, so only records at level 2 can attach to it directly.
            open_.push_back(Open{0, &window.root});
            return;
        }
        if (level == 0) {
            error(lineNumber, 1, "a description holds one window; further records are indented below it");
            return;
        }
        if (record.type == ControlType::Window) {
            error(lineNumber, tokens[2].column, "only the first record is a window");
            return;
        }
        while (!open_.empty() && open_.back().indent >= level) open_.pop_back();
        if (open_.empty() || open_.back().indent != level - 2) {
            error(lineNumber, 1, "record indented more than one level below its container");
            return;
        }
        // The new record is opened even before it has children, so the property lines that follow
        // attach to it.
        auto& children = open_.back().record->children;
        children.push_back(std::move(record));
        open_.push_back(Open{level, &children.back()});
    }

    // A property belongs to the most recently opened record and must stand exactly two spaces
    // deeper than it. It is written either by a keyword from the record type's named properties,
    // or as "setting OPCODE value" for an opcode of the type's table.
    void parsePropertyLine(std::string_view line, int lineNumber, int level, const std::vector<Token>& tokens) {
        RecordDescription& record = *open_.back().record;
        if (level != open_.back().indent + 2) {
            error(lineNumber, tokens[0].column,
                  "a property stands two spaces deeper than its record \"" + record.name + "\", before its children");
            return;
        }
        if (!record.children.empty()) {
            error(lineNumber, tokens[0].column,
                  "properties of \"" + record.name + "\" come before its child records");
            return;
        }
        std::size_t valueAt = 1;
        std::optional<std::uint8_t> opcode;
        const std::string& key = tokens[0].text;
        if (key == "setting" && !tokens[0].quoted) {
            if (tokens.size() < 2) {
                expectCount(tokens, 2, lineNumber, "an opcode");
                return;
            }
            // The opcode is one byte, decimal or hex, so "setting 0x1F" names opcode 31.
            auto op = integer(tokens[1], lineNumber, 0, 0xFF);
            if (!op) return;
            opcode = static_cast<std::uint8_t>(*op);
            valueAt = 2;
        } else {
            // Named properties; any other opcode of a type's table is written "setting 0xNN value".
            if (const auto* named = forms::findPropertyByKeyword(record.type, key)) opcode = named->opcode;
            if (!opcode || tokens[0].quoted) {
                error(lineNumber, tokens[0].column,
                      "\"" + key + "\" is no property of a " + std::string(typeKeyword(record.type)));
                return;
            }
        }
        // Both spellings are checked against the type's table here, so a setting opcode that the
        // type lacks is refused.
        const forms::PropertyInfo* info = forms::findProperty(record.type, *opcode);
        if (!info) {
            error(lineNumber, tokens[valueAt - 1].column,
                  "opcode " + std::to_string(*opcode) + " is no property of a " + std::string(typeKeyword(record.type)));
            return;
        }
        // Stored order: the position in the type's table must rise from line to line.
        const auto table = forms::propertyTable(record.type);
        // rank is the opcode's position in the type's table; both opcodes compared below come from
        // that table.
        auto rank = [&](std::uint8_t op) {
            return std::find_if(table.begin(), table.end(), [&](const forms::PropertyInfo& p) { return p.opcode == op; }) -
                   table.begin();
        };
        // Only the previous line's opcode is compared. Because positions must rise, a repeat
        // further down is also refused, as out of stored order: after A (position 1) and B
        // (position 2), A again fails since 2 > 1.
        if (!record.properties.empty()) {
            const std::uint8_t previous = record.properties.back().opcode;
            if (previous == *opcode) {
                error(lineNumber, tokens[0].column, "property given twice");
                return;
            }
            if (rank(previous) > rank(*opcode)) {
                error(lineNumber, tokens[0].column, "property out of stored order");
                return;
            }
        }
        PropertyLine property;
        property.opcode = *opcode;
        // The encoding taken from the table decides how parseValue reads the value tokens.
        property.encoding = info->encoding;
        property.where = SourceLocation{file_, lineNumber, tokens[0].column};
        std::vector<Token> value(tokens.begin() + static_cast<std::ptrdiff_t>(valueAt), tokens.end());
        if (value.empty()) {
            const auto& last = tokens.back();
            error(lineNumber, last.column + static_cast<int>(last.text.size()), "expected a value");
            return;
        }
        // The whole line is passed so that a conversion error inside a quoted string can point at
        // the exact character; the property is stored only when its value parsed.
        if (auto parsed = parseValue(line, lineNumber, info->encoding, value, tokens.back())) {
            property.value = std::move(*parsed);
            record.properties.push_back(std::move(property));
        }
    }

    // A file reference is an unquoted "@path" token with at least one byte after the @. The path
    // is refused when it starts with '/' or contains "..", even inside a name such as "a..b".
    std::optional<FileReference> fileReference(const Token& token, int lineNumber) {
        if (token.quoted || token.text.size() < 2 || token.text[0] != '@') {
            error(lineNumber, token.column, "expected a file as @path");
            return std::nullopt;
        }
        const std::string path = token.text.substr(1);
        if (path.front() == '/' || path.find("..") != std::string::npos) {
            error(lineNumber, token.column, "a file path stays inside the content directory");
            return std::nullopt;
        }
        return FileReference{path, SourceLocation{file_, lineNumber, token.column}};
    }

    // Reads the value tokens by the property's encoding; every case except Font first demands its
    // exact token count. A string is either quoted text or a file reference, a picture only a file
    // reference. Rectangles take four numbers, in 16-bit range for controls and 32-bit range for
    // windows. on gives 0xFF and off 0x00. An object value is "@file first TIME second TIME", each
    // TIME read by parseFiletime.
    std::optional<PropertyValue> parseValue(std::string_view line, int lineNumber, Encoding encoding,
                                            const std::vector<Token>& v, const Token& last) {
        // `v` is not empty and ends with `last`.
        auto count = [&](std::size_t n, const std::string& what) { return expectCount(v, n, lineNumber, what); };
        switch (encoding) {
        case Encoding::String: {
            if (!count(1, "a string")) return std::nullopt;
            if (!v[0].quoted) {
                auto ref = fileReference(v[0], lineNumber);
                if (!ref) return std::nullopt;
                return PropertyValue{*ref};
            }
            return quotedText(line, lineNumber, v[0]);
        }
        case Encoding::Colour: {
            if (!count(1, "a colour 0x00BBGGRR")) return std::nullopt;
            auto c = integer(v[0], lineNumber, 0, 0xFFFFFFFF);
            if (!c) return std::nullopt;
            return PropertyValue{forms::Colour{static_cast<std::uint32_t>(*c)}};
        }
        case Encoding::ControlRect:
        case Encoding::WindowRect: {
            if (!count(4, "left, top, width and height")) return std::nullopt;
            const bool small = encoding == Encoding::ControlRect;
            const std::int64_t lo = small ? -32768 : std::numeric_limits<std::int32_t>::min();
            const std::int64_t hi = small ? 32767 : std::numeric_limits<std::int32_t>::max();
            std::int64_t n[4];
            for (int i = 0; i < 4; ++i) {
                auto x = integer(v[static_cast<std::size_t>(i)], lineNumber, lo, hi);
                if (!x) return std::nullopt;
                n[i] = *x;
            }
            if (small)
                return PropertyValue{forms::ControlRect{static_cast<std::int16_t>(n[0]), static_cast<std::int16_t>(n[1]),
                                                        static_cast<std::int16_t>(n[2]), static_cast<std::int16_t>(n[3])}};
            return PropertyValue{forms::WindowRect{static_cast<std::int32_t>(n[0]), static_cast<std::int32_t>(n[1]),
                                                   static_cast<std::int32_t>(n[2]), static_cast<std::int32_t>(n[3])}};
        }
        case Encoding::OnOff: {
            if (!count(1, "on or off")) return std::nullopt;
            if (v[0].quoted || (v[0].text != "on" && v[0].text != "off")) {
                error(lineNumber, v[0].column, "expected on or off, found \"" + v[0].text + "\"");
                return std::nullopt;
            }
            return PropertyValue{forms::OnOff{static_cast<std::uint8_t>(v[0].text == "on" ? 0xFF : 0x00)}};
        }
        case Encoding::Small: {
            if (!count(1, "a number 0 to 255")) return std::nullopt;
            auto x = integer(v[0], lineNumber, 0, 0xFF);
            if (!x) return std::nullopt;
            return PropertyValue{forms::Small{static_cast<std::uint8_t>(*x)}};
        }
        case Encoding::Number16: {
            if (!count(1, "a number 0 to 65535")) return std::nullopt;
            auto x = integer(v[0], lineNumber, 0, 0xFFFF);
            if (!x) return std::nullopt;
            return PropertyValue{forms::Number16{static_cast<std::uint16_t>(*x)}};
        }
        case Encoding::Picture: {
            if (!count(1, "a picture file as @path")) return std::nullopt;
            auto ref = fileReference(v[0], lineNumber);
            if (!ref) return std::nullopt;
            return PropertyValue{*ref};
        }
        case Encoding::Font:
            return fontValue(lineNumber, v, last);
        case Encoding::ObjectData: {
            if (!count(5, "@recording first TIME second TIME")) return std::nullopt;
            auto ref = fileReference(v[0], lineNumber);
            if (!ref) return std::nullopt;
            ObjectValue object{*ref, 0, 0};
            const char* names[] = {"first", "second"};
            std::uint64_t* times[] = {&object.firstTime, &object.secondTime};
            for (int i = 0; i < 2; ++i) {
                const Token& key = v[static_cast<std::size_t>(1 + 2 * i)];
                const Token& time = v[static_cast<std::size_t>(2 + 2 * i)];
                if (key.text != names[i] || key.quoted) {
                    error(lineNumber, key.column, std::string("expected \"") + names[i] + "\"");
                    return std::nullopt;
                }
                auto ticks = parseFiletime(time.text);
                if (!ticks || time.quoted) {
                    error(lineNumber, time.column, "expected a time as 2005-07-15T01:18:52.65Z");
                    return std::nullopt;
                }
                *times[i] = *ticks;
            }
            return PropertyValue{object};
        }
        }
        // Reached only for an encoding value that the switch does not name.
        return std::nullopt;
    }

    // Converts the unescaped text with toCp1256, then limits the result to 65,535 bytes and
    // refuses any zero byte. The conversion's own location is replaced: only its message is kept,
    // with the column recomputed from the token.
    std::optional<PropertyValue> quotedText(std::string_view line, int lineNumber, const Token& token) {
        auto converted = toCp1256(token.text, SourceLocation{file_, lineNumber, 1});
        if (converted.error) {
            // failedAt is used as an index into the token's text bytes and mapped back to its line
            // offset through sourceOffsets; an index outside them falls back to the token's start.
            const std::size_t at = converted.failedAt < token.sourceOffsets.size()
                                       ? token.sourceOffsets[converted.failedAt]
                                       : token.offset;
            error(lineNumber, columnOf(line, at), converted.error->message);
            return std::nullopt;
        }
        if (converted.bytes.size() > 0xFFFF) {
            error(lineNumber, token.column, "a string holds at most 65,535 bytes");
            return std::nullopt;
        }
        if (std::find(converted.bytes.begin(), converted.bytes.end(), 0) != converted.bytes.end()) {
            error(lineNumber, token.column, "a string holds no zero byte");
            return std::nullopt;
        }
        return PropertyValue{InlineText{std::move(converted.bytes)}};
    }

    // A font is its quoted name followed by the pairs size, weight, charset and style, in any
    // order and each exactly once, e.g. "Sans" size 8.25 weight 400 charset 0 style 0. The name is
    // 1 to 255 bytes of printable ASCII (0x20 to 0x7E). weight and charset take 0 to 65535, style
    // 0 to 255, and size goes through pointSize.
    std::optional<PropertyValue> fontValue(int lineNumber, const std::vector<Token>& v, const Token& last) {
        if (!v[0].quoted) {
            error(lineNumber, v[0].column, "a font starts with its name in quotation marks");
            return std::nullopt;
        }
        FontValue font;
        font.name = v[0].text;
        if (font.name.empty() || font.name.size() > 255 ||
            !std::all_of(font.name.begin(), font.name.end(), [](char c) { return c >= 0x20 && c < 0x7F; })) {
            error(lineNumber, v[0].column, "a font name is 1 to 255 printable ASCII characters");
            return std::nullopt;
        }
        bool seen[4] = {false, false, false, false};
        const char* keys[] = {"size", "weight", "charset", "style"};
        // Steps over key/value pairs; a key with no value after it is reported just past the last
        // token.
        for (std::size_t i = 1; i < v.size(); i += 2) {
            const auto* key = std::find(std::begin(keys), std::end(keys), v[i].text);
            if (key == std::end(keys) || v[i].quoted) {
                error(lineNumber, v[i].column, "unknown font field \"" + v[i].text + "\"");
                return std::nullopt;
            }
            const auto k = static_cast<std::size_t>(key - std::begin(keys));
            if (seen[k]) {
                error(lineNumber, v[i].column, "font field given twice");
                return std::nullopt;
            }
            seen[k] = true;
            if (i + 1 >= v.size()) {
                error(lineNumber, last.column + static_cast<int>(last.text.size()), "expected a value");
                return std::nullopt;
            }
            const Token& value = v[i + 1];
            if (k == 0) {
                auto size = pointSize(value.text);
                if (!size || value.quoted) {
                    error(lineNumber, value.column, "expected a size in points, at most four decimals");
                    return std::nullopt;
                }
                font.sizeTimes10000 = *size;
            } else {
                const std::int64_t hi = k == 3 ? 0xFF : 0xFFFF;
                auto x = integer(value, lineNumber, 0, hi);
                if (!x) return std::nullopt;
                if (k == 1) font.weight = static_cast<std::uint16_t>(*x);
                if (k == 2) font.charset = static_cast<std::uint16_t>(*x);
                if (k == 3) font.style = static_cast<std::uint8_t>(*x);
            }
        }
        // Only the first missing field is reported, checked in the order size, weight, charset,
        // style.
        for (std::size_t k = 0; k < 4; ++k)
            if (!seen[k]) {
                error(lineNumber, last.column + static_cast<int>(last.text.size()),
                      std::string("the font lacks its ") + keys[k]);
                return std::nullopt;
            }
        return PropertyValue{font};
    }

    // "14.25" -> 142500
    static std::optional<std::uint32_t> pointSize(std::string_view text) {
        // Takes 1 to 6 whole digits and an optional '.' with 1 to 4 decimals and nothing else,
        // pads the decimals to four and adds whole * 10000. "14.25" pads 25 to 2500, giving
        // 142500; "7." and "1.23456" are refused. Six whole digits can pass 32 bits once scaled,
        // so any size above 429496.7295 is refused.
        std::uint64_t whole = 0, fraction = 0;
        std::size_t i = 0, digits = 0, fractionDigits = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits)
            whole = whole * 10 + static_cast<unsigned>(text[i] - '0');
        if (digits == 0 || digits > 6) return std::nullopt;
        if (i < text.size() && text[i] == '.') {
            for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++fractionDigits)
                fraction = fraction * 10 + static_cast<unsigned>(text[i] - '0');
            if (fractionDigits == 0 || fractionDigits > 4) return std::nullopt;
        }
        if (i != text.size()) return std::nullopt;
        for (; fractionDigits < 4; ++fractionDigits) fraction *= 10;
        const std::uint64_t value = whole * 10000 + fraction;
        if (value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
        return static_cast<std::uint32_t>(value);
    }

    // text_ only views the caller's text, which must outlive the parser; parseDescription creates
    // and runs the parser within one expression.
    std::string_view text_;
    std::string file_;
    std::vector<Diagnostic> errors_;
    // Open records, innermost at the back; empty until the window record is read, and after that
    // the root at indent 0 is never popped.
    std::vector<Open> open_;
    // Once set, lines other than record lines are read as properties rather than header fields.
    bool haveRoot_ = false;
    bool sawClass_ = false, sawClassSize_ = false, sawGuid_ = false, sawInterface_ = false;
};

}  // namespace

// A fresh Parser per call, so nothing carries over from one description to the next.
ParsedDescription parseDescription(std::string_view text, const std::string& fileName) {
    return Parser(text, fileName).run();
}

// Gives the keyword used in error messages, or "control" for a type that has no entry in the
// keyword list.
std::string_view typeKeyword(forms::ControlType type) {
    for (const auto& k : typeKeywords())
        if (k.type == type) return k.keyword;
    return "control";
}

}  // namespace kestrava::content
