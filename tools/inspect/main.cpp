// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// kestrava-inspect: looks into the program image built into this tool.
//
//   kestrava-inspect list
//   kestrava-inspect tree CLASS
//   kestrava-inspect export-stream CLASS FILE
//   kestrava-inspect text CLASS CONTROL
//   kestrava-inspect export-recording CLASS CONTROL FILE
//   kestrava-inspect verify
//   kestrava-inspect print-poem [--letter] FILE
//   kestrava-inspect print-chapter [--letter] CLASS FILE
//   kestrava-inspect --help | --version
//
// The export and print commands write FILE beside itself under a temporary name and
// rename it into place once complete: a failed export leaves nothing behind,
// nor does one interrupted by SIGINT, SIGTERM or SIGHUP (the status is then
// 128 + the signal's number).
// Exit status: 0 done; 1 what was asked for is not there or does not read;
// 2 wrong arguments; 3 FILE cannot be written (also past ulimit -f); 4 an internal failure.

#include <cstdio>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screens/book/book.h"
#include "content/program_book.h"
#include "content/program_image.h"
#include "forms/control_type.h"
#include "forms/writer.h"
#include "media/sound_object.h"
#include "tools/inspect/describe_value.h"
#ifdef KESTRAVA_INSPECT_PRINTING
#include "tools/inspect/print_book.h"
#endif
#include "tools/inspect/program_windows.h"
#include "tools/inspect/verify.h"
#include "tools/options/standard_options.h"
#include "tools/output/interruption.h"
#include "tools/output/replacing_file.h"

namespace {

using namespace kestrava;

// kNotFound covers more than missing names: it is also the status for streams that do not read,
// objects that do not open and a failed verify.
enum Status { kDone = 0, kNotFound = 1, kBadArguments = 2, kCannotWrite = 3, kInternalFailure = 4 };

constexpr const char* kUsage =
    "usage: kestrava-inspect list\n"
    "       kestrava-inspect tree CLASS\n"
    "       kestrava-inspect export-stream CLASS FILE\n"
    "       kestrava-inspect text CLASS CONTROL\n"
    "       kestrava-inspect export-recording CLASS CONTROL FILE\n"
    "       kestrava-inspect verify\n"
    "       kestrava-inspect print-poem [--letter] FILE\n"
    "       kestrava-inspect print-chapter [--letter] CLASS FILE\n";

// Only the synopsis goes to stderr here. The long help is kUsage plus kHelpBody, shown through
// answerStandardOption.
int usage() {
    std::fputs(kUsage, stderr);
    return kBadArguments;
}

constexpr const char* kHelpBody =
    "\n"
    "Looks into the book's compiled program image, built into this tool.\n"
    "\n"
    "  list              the window directory: each class, its stream's place and size, its GUID\n"
    "  tree              the records of a class's stream with their decoded properties\n"
    "  export-stream     writes a class's stream to FILE\n"
    "  text              prints the text or caption a control stores, in UTF-8\n"
    "  export-recording  writes the recording of a control's sound object to FILE, as a WAVE file\n"
    "  verify            checks every stream and sound object; says each fault\n"
    "  print-poem        writes the whole poem as the book prints it to FILE, as a PDF: a title\n"
    "                    page, then every chapter's verses; A4 pages, or Letter with --letter\n"
    "  print-chapter     writes one chapter as the book prints it to FILE, as a PDF: its verses\n"
    "                    and its commentary\n"
    "  --help            shows this help and exits\n"
    "  --version         shows the version and exits\n"
    "\n"
    "FILE is replaced only once it is complete. The exit statuses are in the manual page,\n"
    "kestrava-inspect(1).\n";

// Default status is kNotFound. load and control call this only for the message and ignore the
// returned status.
int fail(const std::string& message, int status = kNotFound) {
    std::fprintf(stderr, "kestrava-inspect: %s\n", message.c_str());
    return status;
}

// Writes `bytes` to `path` whole or not at all; says why not and gives the status.
std::optional<int> writeFile(const std::string& path, Bytes bytes) {
    auto out = tools::ReplacingFile::create(path);
    // A failure to create the file is carried into `written`, so both failures reach the same
    // report below.
    Result<void> written = out ? out->write(bytes) : Result<void>(out.rejection());
    // Commit only after a complete write, so FILE is never replaced by a partial one.
    if (written) written = out->commit();
    // No value means success. Callers use `if (const auto failed = writeFile(...)) return
    // *failed;`.
    if (written) return std::nullopt;
    return fail(tools::describeWriteFailure(path, written.rejection()), kCannotWrite);
}

int list(const book::Book& book) {
    std::printf("%-5s %-14s %10s %10s %8s  %s\n", "index", "class", "location", "size", "class-sz", "window GUID");
    // An entry that does not read prints its index and reason, and the loop goes on with the next
    // one. The command returns kDone even then.
    for (std::uint32_t i = 0; i < book.windowCount(); ++i) {
        auto entry = forms::readDirectoryEntry(book.image(), book.directoryOffset(), i);
        if (!entry) {
            std::printf("%-5u %s\n", i, entry.rejection().describe().c_str());
            continue;
        }
        const book::Heading* heading = book.heading(i);
        const std::string name = heading ? heading->className : "(unreadable)";
        std::printf("%-5u %-14s %10u %10u %#8x  %s\n", i, name.c_str(), entry->streamLocation, entry->streamSize,
                    entry->classSize, entry->windowGuid.toString().c_str());
    }
    return kDone;
}

// Reads and decodes the stream of class `name`; prints why when it cannot.
struct LoadedWindow {
    Bytes bytes;
    forms::Stream stream;
    forms::StreamTree tree;
};
// Stops at the first failure: unknown class, stream not located, or stream not parsed. Each
// failure is reported here, so callers only map nullopt to kNotFound. decodeTree's result is used
// as it comes.
std::optional<LoadedWindow> load(const book::Book& book, std::string_view name) {
    auto index = book.classNamed(name);
    if (!index) {
        fail("no window class named " + std::string(name));
        return std::nullopt;
    }
    auto bytes = forms::locateStream(book.image(), book.directoryOffset(), *index);
    if (!bytes) {
        fail(bytes.rejection().describe());
        return std::nullopt;
    }
    auto stream = forms::readStream(*bytes);
    if (!stream) {
        fail(stream.rejection().describe());
        return std::nullopt;
    }
    auto tree = forms::decodeTree(*stream);
    return LoadedWindow{*bytes, std::move(*stream), std::move(tree)};
}

// Walks the decoded tree and the raw record tree side by side. The node supplies names and
// properties, while the record supplies control id and length. Indentation is two spaces per
// depth.
void printNode(const forms::Node& node, const forms::Record& record, int depth) {
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    std::printf("%s%s", indent.c_str(), node.name.c_str());
    if (node.index) std::printf("(%u)", *node.index);
    std::printf(": %s, id %u, %u bytes\n", std::string(forms::controlTypeName(node.type)).c_str(), record.controlId,
                record.length);
    for (const auto& p : node.properties) {
        const auto* info = forms::findProperty(node.type, p.opcode);
        // The property name is looked up for this node's control type. Opcodes unknown to that
        // type print as "?".
        std::printf("%s  %02X %s: %s\n", indent.c_str(), p.opcode,
                    info ? std::string(info->name).c_str() : "?", inspect::describeValue(p.value).c_str());
    }
    // Children are paired by position, and the loop stops at the shorter list, so a mismatch never
    // indexes past either.
    for (std::size_t i = 0; i < node.children.size() && i < record.children.size(); ++i)
        printNode(node.children[i], record.children[i], depth + 1);
}

int tree(const book::Book& book, std::string_view name) {
    auto window = load(book, name);
    if (!window) return kNotFound;
    const auto& h = window->stream.header;
    std::printf("%s: stream of %zu bytes, highest control id %u, %zu records, deepest nesting %zu\n",
                std::string(name).c_str(), window->bytes.size(), h.highestControlId, window->stream.recordCount(),
                window->stream.deepestNesting());
    std::printf("window GUID %s, interface GUID %s\n", h.windowGuid.toString().c_str(),
                h.interfaceGuid.toString().c_str());
    printNode(window->tree.root, window->stream.root, 0);
    return kDone;
}

// Reports a missing control itself, so callers just return kNotFound.
const forms::Node* control(const LoadedWindow& window, std::string_view name) {
    const auto* node = inspect::findNode(window.tree.root, name);
    if (!node) fail("no control named " + std::string(name));
    return node;
}

int text(const book::Book& book, std::string_view windowName, std::string_view controlName) {
    auto window = load(book, windowName);
    if (!window) return kNotFound;
    const auto* node = control(*window, controlName);
    if (!node) return kNotFound;
    // A text box keeps its text at opcode 0x0B. Every other control type is looked up at 0x01, its
    // caption, and the error message follows the same choice.
    const std::uint8_t opcode = node->type == forms::ControlType::TextBox ? 0x0B : 0x01;
    const auto* value = forms::findValue(node->properties, opcode);
    // The property must also hold a Text value. Any other value is reported as if nothing were
    // stored.
    if (!value || !std::get_if<forms::Text>(value))
        return fail(std::string(controlName) + " stores no " + (opcode == 0x0B ? "text" : "caption"));
    const std::string utf8 = inspect::textAsUtf8(std::get<forms::Text>(*value).bytes);
    // Written as raw bytes with no newline added, so the output is exactly the converted text.
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    return kDone;
}

int exportRecording(const book::Book& book, std::string_view windowName, std::string_view controlName,
                    const std::string& file) {
    auto window = load(book, windowName);
    if (!window) return kNotFound;
    const auto* node = control(*window, controlName);
    if (!node) return kNotFound;
    // Only OLE container controls are searched, at opcode 0x2D. Any other type gets nullptr and so
    // "holds no object".
    const auto* value = node->type == forms::ControlType::OleContainer ? forms::findValue(node->properties, 0x2D)
                                                                         : nullptr;
    if (!value || !std::get_if<forms::ObjectData>(value)) return fail(std::string(controlName) + " holds no object");
    auto sound = media::openSoundObject(std::get<forms::ObjectData>(*value).compoundFile);
    if (!sound) return fail("the sound object does not open: " + sound.rejection().describe());
    // Only the recording's RIFF bytes are written. The summary line is printed only after the
    // write succeeds.
    if (const auto failed = writeFile(file, sound->recording.riff)) return *failed;
    std::printf("%s: %zu bytes, %u ms\n", file.c_str(), sound->recording.riff.size(),
                sound->recording.playingTimeMs());
    return kDone;
}

// Locates the stream without parsing it, unlike load. A stream that readStream rejects can still
// be exported byte for byte.
int exportStream(const book::Book& book, std::string_view name, const std::string& file) {
    auto index = book.classNamed(name);
    if (!index) return fail("no window class named " + std::string(name));
    auto bytes = forms::locateStream(book.image(), book.directoryOffset(), *index);
    if (!bytes) return fail(bytes.rejection().describe());
    if (const auto failed = writeFile(file, *bytes)) return *failed;
    std::printf("%s: %zu bytes\n", file.c_str(), bytes->size());
    return kDone;
}

int verify(Bytes image) {
    const auto report = inspect::verifyImage(image);
    for (const auto& n : report.notes) std::printf("note: %s\n", n.c_str());
    for (const auto& f : report.faults) std::printf("FAULT: %s\n", f.c_str());
    std::printf("%zu of %u streams read, %zu sound objects checked, %zu fault(s)\n", report.streams,
                content::kWindowCount, report.soundObjects, report.faults.size());
    // Faults make the status kNotFound. Notes alone leave it kDone unless report.ok() says
    // otherwise.
    return report.ok() ? kDone : kNotFound;
}

int print(const book::Book& book, std::vector<std::string> args) {
#ifdef KESTRAVA_INSPECT_PRINTING
    // Copied rather than referenced, because erasing args[0] next would leave a reference
    // dangling.
    const std::string command = args[0];
    args.erase(args.begin());
    auto paper = inspect::Paper::A4;
    // --letter is recognised only directly after the command name.
    if (!args.empty() && args[0] == "--letter") {
        paper = inspect::Paper::Letter;
        args.erase(args.begin());
    }
    inspect::PrintedPdf pdf;
    // FILE is always the last argument: print-poem needs exactly FILE, and print-chapter needs
    // CLASS then FILE. Any other count prints the usage.
    if (command == "print-poem" && args.size() == 1) pdf = inspect::printPoem(book, paper);
    else if (command == "print-chapter" && args.size() == 2) pdf = inspect::printChapter(book, args[0], paper);
    else return usage();
    // Empty bytes mean the PDF was not made, and pdf.failure says why.
    if (pdf.bytes.empty()) return fail(pdf.failure, kNotFound);
    if (const auto failed = writeFile(args.back(), pdf.bytes)) return *failed;
    std::printf("%s: %zu bytes\n", args.back().c_str(), pdf.bytes.size());
    return kDone;
#else
    (void)book;
    // In this build the command is refused whatever its arguments are.
    return fail(args[0] + " is not in this build: it was built without the program's GUI", kNotFound);
#endif
}

int run(int argc, char** argv) {
    // --help and --version are answered before anything else, with status kDone.
    if (tools::answerStandardOption(argc, argv, "kestrava-inspect", std::string(kUsage) + kHelpBody)) return kDone;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usage();
    // The book is loaded only after there is at least one argument, so a bare call prints the
    // usage without it.
    const book::Book book = content::programBook();
    const auto& command = args[0];
    // Each command must have exactly its number of arguments. A wrong count falls through to
    // usage, status 2.
    if (command == "list" && args.size() == 1) return list(book);
    if (command == "tree" && args.size() == 2) return tree(book, args[1]);
    if (command == "export-stream" && args.size() == 3) return exportStream(book, args[1], args[2]);
    if (command == "text" && args.size() == 3) return text(book, args[1], args[2]);
    if (command == "export-recording" && args.size() == 4) return exportRecording(book, args[1], args[2], args[3]);
    if (command == "verify" && args.size() == 1) return verify(book.image());
    // The print commands check their own argument counts, because --letter is optional.
    if (command == "print-poem" || command == "print-chapter") return print(book, args);
    return usage();
}

}  // namespace

int main(int argc, char** argv) {
    // Set up first, before any command can create a file.
    tools::handleInterruptions();
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        fail("out of memory");
    } catch (const std::exception& e) {
        fail(std::string("internal failure: ") + e.what());
    } catch (...) {
        fail("internal failure");
    }
    return kInternalFailure;
}
