// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#include "packtool.h"

#include "base/codepage.h"
#include "course/encry.h"
#include "course/errors.h"
#include "course/memorytree.h"
#include "course/replacingfile.h"
#include "course/str.h"
#include "course/util.h"
#include "scratchfile.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Aliases so the helpers in this unnamed namespace return the same exit codes as PackTool.
constexpr int kSuccess = PackTool::kSuccess;
constexpr int kFailure = PackTool::kFailure;
constexpr int kUsageError = PackTool::kUsageError;

// The course page's own message for a package it cannot use.
constexpr std::string_view kNoValidData = "未能取得有效数据";

// Printed for --help, and after every usage error.
constexpr std::string_view kUsage =
    R"(Usage: lumetra-pack COMMAND ARGUMENTS
Makes Lumetra course packages and shows what Lumetra reads from them.

  build [--raw] PICTURE CHAPTERS OUTPUT
      Write OUTPUT: the bytes of PICTURE, then the chapter list CHAPTERS
      enciphered with the course key, then the 4-byte trailer. CHAPTERS is
      UTF-8 text and is converted to GB18030 (which holds code page 936
      byte for byte); with --raw its bytes are taken as they stand. An existing OUTPUT is replaced only on success.
  tree PACKAGE
      Print the chapter tree in UTF-8, one node per line, indented by one TAB
      per level.
  movies PACKAGE
      Print the movie address of every chapter entry, in tree order.
  extract PACKAGE OUTPUT
      Write the deciphered chapter list, bytes as they stand, to OUTPUT
      ("-" for standard output).
  --help
      Print this text.

Exit status: 0 on success, 1 on failure, 2 on a usage error.
)";

// Run catches this before its general handler, so only usage errors give exit 2 and the usage
// text.
class UsageError : public CourseError
{
public:
    using CourseError::CourseError;
};

void Print(std::FILE* stream, std::string_view text)
{
    // The string_view's bytes are written as they are, with no terminator, so GB18030 or
    // enciphered data passes through unchanged.
    std::fwrite(text.data(), 1, text.size(), stream);
}

std::string ReadWholeFile(const std::string& path)
{
    FileStream in(path, FileStream::OpenMode::ReadShareAll);
    // The buffer is sized to the reported size, then cut to the count actually read, so a short
    // read leaves no trailing zeros.
    std::string bytes(static_cast<std::size_t>(in.Size()), '\0');
    bytes.resize(in.Read(bytes.data(), bytes.size()));
    return bytes;
}

// 1-based line of offset under the chapter list's line rules (CR LF, lone CR, lone LF).
std::size_t LineOf(std::string_view text, std::size_t offset)
{
    std::size_t line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
            ++line;
    }
    return line;
}

std::string ChapterListFromUtf8(const std::string& path, std::string_view text)
{
    // The BOM is dropped before conversion, and LineOf gets the same trimmed view, so the error
    // offset and the line count refer to the same bytes.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    try {
        return Utf8ToGb18030(text);
    } catch (const CodePageError& e) {
        // The error reads as "PATH line N: reason".
        throw CourseError(path + " line " + std::to_string(LineOf(text, e.offset())) + ": " +
                          e.what());
    }
}

std::string RequirePackage(const std::string& command, const std::vector<std::string>& args)
{
    if (args.size() != 1)
        throw UsageError(command + " needs exactly one PACKAGE");
    return args.front();
}

// Extracts the package into a private scratch file and hands its path on.
int WithPayload(std::FILE* err, const std::string& package,
                const std::function<int(const std::string&)>& use)
{
    // The scratch file is removed when this returns, whether use returns or throws.
    const ScratchFile scratch;
    // On failure, use is never called; only the course page's own message and kFailure come back.
    if (!ExtractPayload(package, scratch.Path())) {
        Print(err, kNoValidData);
        Print(err, "\n");
        return kFailure;
    }
    return use(scratch.Path());
}

// Loads the tree and prints it line by line; after a level error, prints what was built.
int ShowTree(std::FILE* out, std::FILE* err, const std::string& package,
             const std::function<void(const MemoryTree::Node&)>& show)
{
    return WithPayload(err, package, [&](const std::string& scratch) {
        MemoryTree tree;
        int result = kSuccess;
        std::string error;
        try {
            // Only LevelError is caught, and the nodes loaded so far are still printed. Any other
            // error propagates to Run.
            LoadChapterTree(scratch, tree);
        } catch (const LevelError& e) {
            error = e.what();
            result = kFailure;
        }
        tree.Walk(show);
        if (result != kSuccess) {
            // out is flushed before err is written, so when both share a terminal the partial tree
            // appears before the error line.
            std::fflush(out);
            Print(err, error + "\n");
        }
        return result;
    });
}

} // namespace

PackTool::PackTool(std::FILE* out, std::FILE* err) : m_out(out), m_err(err) {}

int PackTool::Build(const std::vector<std::string>& args)
{
    // --raw is recognised only as the first argument.
    const bool raw = !args.empty() && args.front() == "--raw";
    if (args.size() != (raw ? 4u : 3u))
        throw UsageError("build needs PICTURE, CHAPTERS and OUTPUT");
    const std::string& picturePath = args[raw ? 1 : 0];
    const std::string& chaptersPath = args[raw ? 2 : 1];
    const std::string& outputPath = args[raw ? 3 : 2];

    const std::string picture = ReadWholeFile(picturePath);
    const std::string chapters = ReadWholeFile(chaptersPath);
    // Without --raw, the file is read as UTF-8, minus any BOM, and converted to GB18030. With
    // --raw its bytes are used as they are.
    const std::string list = raw ? chapters : ChapterListFromUtf8(chaptersPath, chapters);

    // The package is written to a temporary path, and Commit is reached only if WritePackage
    // returns, so a throw leaves any existing OUTPUT in place.
    ReplacingFile output(outputPath);
    WritePackage(output.TempPath(), picture, list);
    output.Commit();
    return kSuccess;
}

int PackTool::Tree(const std::vector<std::string>& args)
{
    return ShowTree(m_out, m_err, RequirePackage("tree", args),
                    [this](const MemoryTree::Node& node) {
                        // One TAB per depth level; the node's GB18030 text is converted to UTF-8
                        // for printing.
                        Print(m_out, std::string(static_cast<std::size_t>(node.depth), '\t') +
                                         Gb18030ToUtf8(node.text) + "\n");
                    });
}

int PackTool::Movies(const std::vector<std::string>& args)
{
    return ShowTree(m_out, m_err, RequirePackage("movies", args),
                    [this](const MemoryTree::Node& node) {
                        // Entries with no movie address print nothing.
                        if (const auto address = MovieAddress(node.text))
                            Print(m_out, Gb18030ToUtf8(*address) + "\n");
                    });
}

int PackTool::Extract(const std::vector<std::string>& args)
{
    if (args.size() != 2)
        throw UsageError("extract needs PACKAGE and OUTPUT");
    const std::string& outputPath = args[1];
    return WithPayload(m_err, args[0], [this, &outputPath](const std::string& scratch) {
        Tmystream in(scratch, FileStream::OpenMode::ReadExclusive);
        // The key is set before Read, so the bytes read are the deciphered list the usage text
        // promises.
        in.Key = std::string(kCourseKey);
        std::string list(static_cast<std::size_t>(in.Size()), '\0');
        list.resize(in.Read(list.data(), list.size()));
        // "-" sends the list to standard output, and no output file is made.
        if (outputPath == "-") {
            Print(m_out, list);
            return kSuccess;
        }
        ReplacingFile output(outputPath);
        {
            // The inner scope closes the stream before Commit.
            FileStream out(output.TempPath(), FileStream::OpenMode::CreateExclusive);
            out.WriteBuffer(list.data(), list.size());
        }
        output.Commit();
        return kSuccess;
    });
}

int PackTool::Dispatch(const std::vector<std::string>& argv)
{
    if (argv.empty())
        throw UsageError("no command given");
    const std::string& command = argv.front();
    const std::vector<std::string> args(argv.begin() + 1, argv.end());
    // -h is accepted as well as --help.
    if (command == "--help" || command == "-h") {
        Print(m_out, kUsage);
        return kSuccess;
    }
    if (command == "build")
        return Build(args);
    if (command == "tree")
        return Tree(args);
    if (command == "movies")
        return Movies(args);
    if (command == "extract")
        return Extract(args);
    throw UsageError("unknown command \"" + command + "\"");
}

int PackTool::Run(const std::vector<std::string>& args)
{
    int result;
    try {
        result = Dispatch(args);
    } catch (const UsageError& e) {
        Print(m_err, std::string("lumetra-pack: ") + e.what() + "\n");
        Print(m_err, kUsage);
        return kUsageError;
    } catch (const std::exception& e) {
        Print(m_err, std::string("lumetra-pack: ") + e.what() + "\n");
        return kFailure;
    }
    // A failed write to out becomes exit 1 even after a successful command. This is checked after
    // the catch blocks, so only a normal return reaches it.
    if (std::fflush(m_out) != 0 || std::ferror(m_out)) {
        Print(m_err, "lumetra-pack: cannot write to standard output\n");
        return kFailure;
    }
    return result;
}
