// orvdump: shows what ORV's files, NEMT's and the BBS programs' hold, field
// by field, through the same record types that orv reads and writes them
// with.
//
// Exit status: 0 all well, 1 a file holds something ORV's readers would pass
// over or cut (a partial record, a length byte beyond its field), 2 a file
// of unknown kind, a file that cannot be read, or a wrong command line.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process_end.h"
#include "tools/orvdump/dump_file.h"
#include "tools/orvdump/dump_output.h"
#include "tools/orvdump/field_helpers.h"
#include "tools/orvdump/file_kinds.h"
#include "tools/orvdump/out_buffer.h"

namespace orv::dump {
namespace {

constexpr int kStatusClean = 0;
constexpr int kStatusTrouble = 1;
constexpr int kStatusError = 2;

constexpr std::string_view kUsage =
    "Usage: orvdump [--json] [--kind NAME] [--show-secrets] FILE...\n"
    "       orvdump --list-kinds\n"
    "\n"
    "Shows the records of ORV's, NEMT's, ZEP's and the BBS programs' binary files.\n"
    "The kind of a file comes from its name (NEECHO.CFF, FILECFG.PRO, ...), without\n"
    "regard to case; --kind names it for a file of any other name.\n"
    "\n"
    "  --json        one JSON document per file instead of text\n"
    "  --kind NAME   read every FILE as that kind (see --list-kinds)\n"
    "  --show-secrets  show passwords instead of \"(hidden)\"\n"
    "  --list-kinds  list the kinds of file orvdump knows\n"
    "  --help        this text\n"
    "\n"
    "Exit status: 0 all well, 1 trouble found in a file, 2 an error.\n";

struct Options {
  bool json = false;
  bool listKinds = false;
  bool help = false;
  std::string kind;
  std::vector<std::string> files;
};

// Fills options; false, after a message, when the command line is wrong.
bool ParseOptions(int argc, char** argv, Options& options) {
  bool optionsEnd = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (optionsEnd || !arg.starts_with("--")) {
      options.files.emplace_back(arg);
    } else if (arg == "--") {
      optionsEnd = true;
    } else if (arg == "--json") {
      options.json = true;
    } else if (arg == "--show-secrets") {
      ShowSecrets() = true;
    } else if (arg == "--list-kinds") {
      options.listKinds = true;
    } else if (arg == "--help") {
      options.help = true;
    } else if (arg == "--kind" || arg.starts_with("--kind=")) {
      if (arg != "--kind") {
        options.kind = arg.substr(7);
      } else if (i + 1 < argc) {
        options.kind = argv[++i];
      } else {
        std::fprintf(stderr, "orvdump: --kind needs a NAME\n");
        return false;
      }
    } else {
      std::fprintf(stderr, "orvdump: unknown option %s\n", argv[i]);
      return false;
    }
  }
  return true;
}

void ListKinds(OutBuffer& out) {
  for (const FileKind& kind : FileKinds()) {
    out.PutPadded(kind.name, 14);
    out.PutPadded(std::to_string(kind.recordSize), 6);
    out.Put(kind.what);
    out.Put('\n');
  }
}

int Run(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fputs(kUsage.data(), stderr);
    return kStatusError;
  }
  OutBuffer out(stdout);
  if (options.help) {
    out.Put(kUsage);
    return kStatusClean;
  }
  if (options.listKinds) {
    ListKinds(out);
    return kStatusClean;
  }
  if (options.files.empty()) {
    std::fputs(kUsage.data(), stderr);
    return kStatusError;
  }
  const FileKind* forced = nullptr;
  if (!options.kind.empty()) {
    forced = FindKind(options.kind);
    if (!forced) {
      std::fprintf(stderr, "orvdump: unknown kind %s (orvdump --list-kinds lists them)\n",
                   options.kind.c_str());
      return kStatusError;
    }
  }

  const std::unique_ptr<DumpOutput> dump = options.json ? MakeJsonOutput(out) : MakeTextOutput(out);
  int status = kStatusClean;
  for (const std::string& path : options.files) {
    const FileKind* kind = forced ? forced : KindOfPath(path);
    if (!kind) {
      out.Flush();
      std::fprintf(stderr,
                   "orvdump: %s: unknown kind of file; name it with --kind (orvdump "
                   "--list-kinds lists them)\n",
                   path.c_str());
      status = kStatusError;
      continue;
    }
    try {
      if (DumpFile(path, *kind, *dump) > 0 && status == kStatusClean) status = kStatusTrouble;
    } catch (const DumpError& error) {
      out.Flush();
      std::fprintf(stderr, "orvdump: %s\n", error.what());
      status = kStatusError;
    } catch (const RuntimeError& error) {
      // A read that came up short: the file changed while it was read.
      out.Flush();
      std::fprintf(stderr, "orvdump: %s: %s\n", path.c_str(), RuntimeErrorText(error.code()));
      status = kStatusError;
    }
  }
  // A failed write is told once, by main, when standard output is closed.
  out.Flush();
  return status;
}

}  // namespace
}  // namespace orv::dump

int main(int argc, char** argv) {
  int status = orv::dump::Run(argc, argv);
  // The help and the list of kinds too: what could not be written was not
  // shown, and a close can fail where the writes did not.
  errno = 0;
  const bool written = std::fflush(stdout) == 0 && !std::ferror(stdout);
  const int err = errno;
  if (std::fclose(stdout) != 0 || !written) {
    const int reason = orv::dump::StandardOutputError() != 0 ? orv::dump::StandardOutputError()
                       : written                             ? errno
                                                             : err;
    std::fprintf(stderr, "orvdump: cannot write standard output: %s\n",
                 reason != 0 ? std::strerror(reason) : "write error");
    status = orv::dump::kStatusError;
  }
  return status;
}
