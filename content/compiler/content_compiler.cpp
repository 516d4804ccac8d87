// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/compiler/content_compiler.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>

#include "base/image_kind.h"
#include "content/compiler/code_page.h"
#include "content/compiler/description.h"
#include "forms/directory.h"
#include "forms/stream.h"
#include "forms/writer.h"
#include "media/recording.h"
#include "media/sound_object.h"

namespace kestrava::content {
namespace {

namespace fs = std::filesystem;
using ByteVector = std::vector<std::uint8_t>;

// Stored recordings shorter than this would put the native stream into the
// mini stream, a layout the sound object writer does not produce.
constexpr std::size_t kShortestRecordingData = 4024;

// Reads the whole file as binary. Nothing is returned only when it cannot be opened; an empty file
// gives an empty vector.
std::optional<ByteVector> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return ByteVector(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Owns every byte range that the property values of the streams point into,
// and loads each input file once.
class Inputs {
public:
    // out_ is a reference, so this object must not outlive the CompileOutput it reports into.
    Inputs(fs::path contentDirectory, CompileOutput& out) : root_(std::move(contentDirectory)), out_(out) {}

    // Keeps `bytes` alive until the compile ends and returns a view of them.
    Bytes keep(ByteVector bytes) {
        // A deque's push_back leaves existing elements in place, so every view handed out earlier
        // stays valid.
        store_.push_back(std::move(bytes));
        return store_.back();
    }
    std::string_view keep(std::string text) {
        strings_.push_back(std::move(text));
        return strings_.back();
    }

    // The file's bytes, or nullopt when it does not exist (recorded as a placeholder).
    const std::optional<ByteVector>& load(const FileReference& ref) {
        // Files are cached by their relative path, so each path is recorded as an input or
        // placeholder only once. The returned reference stays valid because map nodes do not move.
        auto found = files_.find(ref.path);
        if (found != files_.end()) return found->second;
        const fs::path full = root_ / ref.path;
        // Every file tried is listed as an input, even one that turns out to be missing.
        out_.inputs.push_back(full);
        auto bytes = readFile(full);
        // A missing file is cached as nullopt and listed once as a placeholder.
        if (!bytes) out_.placeholders.push_back(ref.path);
        return files_.emplace(ref.path, std::move(bytes)).first->second;
    }

    fs::path fullPath(const FileReference& ref) const { return root_ / ref.path; }

    // A text file: UTF-8 with LF line ends becomes code page 1256 with CR LF.
    std::optional<Bytes> text(const FileReference& ref, const std::string& owner) {
        // A converted text is cached, so several properties naming it share one stored copy.
        auto cached = texts_.find(ref.path);
        if (cached != texts_.end()) return cached->second;
        const auto& file = load(ref);
        if (!file) {
            warn(ref.where, "text " + ref.path + " is missing; " + owner + " gets an empty placeholder");
            // A missing text only warns; the property gets empty bytes and the compile goes on.
            return texts_.emplace(ref.path, Bytes{}).first->second;
        }
        const std::string source(file->begin(), file->end());
        const std::string display = fullPath(ref).string();
        SourceLocation at{display, 1, 1};
        // This first pass only checks bytes and tracks the location for messages. A tab and a line
        // feed are the only control characters allowed, and a carriage return gets its own
        // message.
        for (std::size_t i = 0; i < source.size(); ++i) {
            const auto c = static_cast<unsigned char>(source[i]);
            if (c < 0x20 && c != '\n' && c != '\t') {
                fail(at, c == '\r' ? std::string("carriage return; text files end their lines with a line feed only")
                                   : "control character " + std::to_string(c) + " in a text");
                return std::nullopt;
            }
            if (c == '\n') {
                ++at.line;
                at.column = 1;
            } else if ((c & 0xC0) != 0x80) {
                ++at.column;
            }
        }
        // An empty file passes; a non-empty one must end with a line feed.
        if (!source.empty() && source.back() != '\n') {
            fail(at, "the last line does not end with a line feed");
            return std::nullopt;
        }
        // The conversion gets a fresh start location, because at has already advanced to the end
        // of the text.
        auto converted = toCp1256(source, SourceLocation{display, 1, 1});
        if (converted.error) {
            out_.errors.push_back(*converted.error);
            return std::nullopt;
        }
        // A carriage return goes before each line feed; the reservation allows for one line per 32
        // bytes.
        ByteVector crlf;
        crlf.reserve(converted.bytes.size() + converted.bytes.size() / 32);
        for (std::uint8_t b : converted.bytes) {
            if (b == '\n') crlf.push_back('\r');
            crlf.push_back(b);
        }
        if (crlf.size() > 0xFFFF) {
            fail(SourceLocation{display, 0, 0}, "text of " + std::to_string(crlf.size()) +
                                                    " bytes is longer than a string can hold (65,535)");
            return std::nullopt;
        }
        // The CR LF bytes move into the store, and the cache keeps a view of them.
        return texts_.emplace(ref.path, keep(std::move(crlf))).first->second;
    }

    void warn(const SourceLocation& where, std::string message) {
        out_.warnings.push_back(Diagnostic{where, std::move(message)});
    }
    void fail(const SourceLocation& where, std::string message) {
        out_.errors.push_back(Diagnostic{where, std::move(message)});
    }

private:
    fs::path root_;
    CompileOutput& out_;
    std::deque<ByteVector> store_;
    std::deque<std::string> strings_;
    std::map<std::string, std::optional<ByteVector>> files_;
    std::map<std::string, Bytes> texts_;
};

class WindowBuilder {
public:
    WindowBuilder(Inputs& inputs) : inputs_(inputs) {}

    // Builds the record and its children recursively. Any failed property or child abandons the
    // whole window, and each such failure has already put an error in the output.
    std::optional<forms::Node> node(const RecordDescription& record, const std::string& windowName) {
        forms::Node node;
        node.name = record.name;
        node.type = record.type;
        node.index = record.index;
        // owner names the window alone, or the control as "name of window", in placeholder
        // warnings.
        const std::string owner = record.type == forms::ControlType::Window ? windowName : record.name + " of " + windowName;
        for (const auto& line : record.properties) {
            forms::Value value;
            if (!resolve(line, owner, value)) return std::nullopt;
            // For a picture box, the value under opcode 0x02 must already be a Number16, since
            // std::get throws for any other alternative. It must equal the record's index, and a
            // record with no index fails.
            if (record.type == forms::ControlType::PictureBox && line.opcode == 0x02) {
                const auto& index = std::get<forms::Number16>(value);
                if (!record.index || *record.index != index.value) {
                    inputs_.fail(line.where, "the index property differs from the record's own index");
                    return std::nullopt;
                }
            }
            node.properties.push_back(forms::Property{line.opcode, std::move(value)});
        }
        for (const auto& child : record.children) {
            auto built = this->node(child, windowName);
            if (!built) return std::nullopt;
            node.children.push_back(std::move(*built));
        }
        return node;
    }

private:
    // Fills `out` with the stored value of a property line; false after an error.
    bool resolve(const PropertyLine& line, const std::string& owner, forms::Value& out) {
        // File references under the string encoding become texts; file references under any other
        // encoding become pictures. Fonts and objects are rebuilt, and every other value is copied
        // as it stands.
        return std::visit(
            [&](const auto& v) -> bool {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, InlineText>) {
                    // The bytes are copied into the inputs so the Text view outlives the
                    // description.
                    out = forms::Text{inputs_.keep(v.cp1256)};
                    return true;
                } else if constexpr (std::is_same_v<T, FileReference>) {
                    if (line.encoding == forms::Encoding::String) {
                        auto text = inputs_.text(v, owner);
                        if (!text) return false;
                        out = forms::Text{*text};
                        return true;
                    }
                    return picture(v, owner, out);
                } else if constexpr (std::is_same_v<T, FontValue>) {
                    forms::Font font;
                    font.charset = v.charset;
                    font.style = v.style;
                    font.weight = v.weight;
                    font.sizeTimes10000 = v.sizeTimes10000;
                    // The font name is kept the same way, for the same reason.
                    font.name = inputs_.keep(v.name);
                    out = font;
                    return true;
                } else if constexpr (std::is_same_v<T, ObjectValue>) {
                    return object(v, line, out);
                } else {
                    out = v;
                    return true;
                }
            },
            line.value);
    }

    bool picture(const FileReference& ref, const std::string& owner, forms::Value& out) {
        const auto& file = inputs_.load(ref);
        // A missing picture only warns and gets an empty Picture of kind Other. A present file
        // that is neither JPEG nor icon is an error instead.
        if (!file) {
            inputs_.warn(ref.where, "picture " + ref.path + " is missing; " + owner + " gets an empty placeholder");
            out = forms::Picture{forms::ImageKind::Other, Bytes{}};
            return true;
        }
        // keep takes its vector by value, so the cached file is copied and the cache entry stays
        // intact.
        const Bytes image = inputs_.keep(*file);
        const auto kind = imageKindOf(image);
        if (kind == forms::ImageKind::Other) {
            inputs_.fail(ref.where, ref.path + " is neither a JPEG nor an icon file");
            return false;
        }
        out = forms::Picture{kind, image};
        return true;
    }

    bool object(const ObjectValue& v, const PropertyLine& line, forms::Value& out) {
        // Equal time stamps fail as well, and this is tested before the recording is loaded.
        if (v.firstTime >= v.secondTime) {
            inputs_.fail(line.where, "the first time stamp must be earlier than the second");
            return false;
        }
        const auto& file = inputs_.load(v.recording);
        // Unlike a picture or a text, a missing recording is an error.
        if (!file) {
            inputs_.fail(v.recording.where, "recording " + v.recording.path + " is missing");
            return false;
        }
        auto recording = media::parseRecording(*file);
        if (!recording) {
            inputs_.fail(v.recording.where, v.recording.path + " is no readable recording: " +
                                                recording.rejection().describe());
            return false;
        }
        // riff must span the whole file, so nothing follows it. The data must be whole 64-byte
        // blocks and at least 4,024 bytes long: 13,120 bytes is 205 blocks and passes.
        if (recording->riff.size() != file->size() || recording->data.size() % 64 != 0 ||
            recording->data.size() < kShortestRecordingData || !recording->playable()) {
            inputs_.fail(v.recording.where,
                         v.recording.path + " is not a stored recording: WMA version 2, mono, 8000 samples per "
                                            "second, whole 64-byte blocks, at least 4,024 data bytes, nothing behind it");
            return false;
        }
        // The whole recording file and the second time stamp go into the sound object, whose bytes
        // are kept for the stream.
        const Bytes compound = inputs_.keep(media::writeSoundObject(*file, v.secondTime));
        forms::ObjectData data;
        data.firstTime = v.firstTime;
        data.secondTime = v.secondTime;
        data.compoundFile = compound;
        out = data;
        return true;
    }

    // A reference, so the builder must not outlive the Inputs it uses.
    Inputs& inputs_;
};

}  // namespace

std::vector<WindowDescription> readDescriptions(const std::vector<fs::path>& descriptions,
                                                std::vector<Diagnostic>& errors, std::vector<fs::path>& inputs) {
    std::vector<WindowDescription> windows;
    for (const auto& path : descriptions) {
        // Each description is listed as an input even when it cannot be read.
        inputs.push_back(path);
        auto text = readFile(path);
        if (!text) {
            errors.push_back(Diagnostic{SourceLocation{path.string(), 0, 0}, "cannot read the description"});
            // Goes on after an unreadable file, so the errors of all descriptions are gathered in
            // one run.
            continue;
        }
        auto parsed = parseDescription(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()),
                                       path.string());
        errors.insert(errors.end(), parsed.errors.begin(), parsed.errors.end());
        if (parsed.window) windows.push_back(std::move(*parsed.window));
    }
    // Any error in any description returns no windows at all, never a partial set.
    if (!errors.empty()) return {};

    // After sorting, each class index must equal its position. Indexes 0, 1, 3 fail at position 2,
    // and so do 0, 1, 1.
    std::sort(windows.begin(), windows.end(),
              [](const auto& a, const auto& b) { return a.classIndex < b.classIndex; });
    for (std::size_t i = 0; i < windows.size(); ++i) {
        if (windows[i].classIndex != i) {
            errors.push_back(Diagnostic{SourceLocation{windows[i].file, 0, 0},
                                        "window classes must be numbered 0 to " +
                                            std::to_string(windows.size() - 1) + " without gaps or repeats"});
            return {};
        }
        // Each window is compared with every earlier one on both GUIDs and on its class name.
        for (std::size_t j = 0; j < i; ++j)
            if (windows[j].windowGuid == windows[i].windowGuid || windows[j].interfaceGuid == windows[i].interfaceGuid ||
                windows[j].root.name == windows[i].root.name) {
                errors.push_back(Diagnostic{SourceLocation{windows[i].file, 0, 0},
                                            "shares its class name or a GUID with " + windows[j].file});
                return {};
            }
    }
    return windows;
}

CompileOutput compileContent(const std::vector<fs::path>& descriptions, const fs::path& contentDirectory) {
    CompileOutput out;
    Inputs inputs(contentDirectory, out);

    const std::vector<WindowDescription> windows = readDescriptions(descriptions, out.errors, out.inputs);
    // readDescriptions reports into out.errors, and the compile stops here when the output is not
    // ok.
    if (!out.ok()) return out;

    // Stream bytes must stay alive until the image is written.
    std::vector<forms::ImageStream> imageStreams;
    WindowBuilder builder(inputs);
    for (const auto& window : windows) {
        auto root = builder.node(window.root, window.root.name);
        // A window whose nodes failed is skipped, but the others are still built so that all their
        // errors are reported.
        if (!root) continue;
        forms::StreamTree tree;
        tree.windowGuid = window.windowGuid;
        tree.interfaceGuid = window.interfaceGuid;
        tree.root = std::move(*root);
        CompiledWindow compiled;
        compiled.className = window.root.name;
        compiled.classIndex = window.classIndex;
        compiled.stream = forms::writeStream(tree);
        // What is written must read back under every rule a reader applies.
        auto check = forms::readStream(compiled.stream);
        if (!check) {
            out.errors.push_back(Diagnostic{window.root.where, "the stream written for " + window.root.name +
                                                                   " does not read back: " +
                                                                   check.rejection().describe()});
            continue;
        }
        out.windows.push_back(std::move(compiled));
    }
    if (!out.ok()) return out;

    // Pairs out.windows[i] with windows[i], which holds only because every window compiled and
    // kept its sorted order.
    for (std::size_t i = 0; i < windows.size(); ++i)
        imageStreams.push_back(forms::ImageStream{windows[i].windowGuid, windows[i].classSize, out.windows[i].stream});
    // The image gets the streams in class index order, each with its window GUID and class size.
    out.image = forms::writeImage(imageStreams);
    return out;
}

}  // namespace kestrava::content
