// vorlane-cli seal / unseal: seals or opens standard input to standard output, raw bytes,
// with the build's sealing key or a key given with --key.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "app/cli/CliArgs.h"
#include "app/cli/CliVerb.h"
#include "storage/Utility.h"

namespace vorlane::cli {
namespace {

struct SealOptions {
  std::optional<std::string> key;
};

// Answers nothing (after reporting) when the arguments are bad. The key itself never
// appears in a message.
std::optional<SealOptions> parseSealOptions(const std::string& verb, const VerbArgs& args, int& status) {
  SealOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--key") {
      if (i + 1 >= args.size()) {
        status = badInput(verb + ": --key needs a value");
        return std::nullopt;
      }
      options.key = args[++i];
      if (options.key->empty() || options.key->size() > 8) {
        status = badInput(verb + ": the key must be 1 to 8 bytes, got " + std::to_string(options.key->size()));
        return std::nullopt;
      }
    } else {
      status = badInput(verb + ": unexpected argument '" + args[i] + "' (usage: " + verb + " [--key KEY])");
      return std::nullopt;
    }
  }
  return options;
}

// Raw reads and writes, so every failure has its own reason: a stream library reading a
// directory sees a quiet end of input, and a full disk shows only at the final flush.
std::optional<std::string> readStandardInput(std::string& why) {
  std::string input;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n > 0) {
      input.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0) {
      return input;
    } else if (errno != EINTR) {
      why = std::strerror(errno);
      return std::nullopt;
    }
  }
}

bool writeStandardOutput(const std::string& bytes, std::string& why) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n >= 0) {
      done += static_cast<std::size_t>(n);
    } else if (errno != EINTR) {
      why = std::strerror(errno);
      return false;
    }
  }
  // A file on a full disk may take the bytes and refuse them only when they reach the disk.
  if (::fsync(STDOUT_FILENO) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP) {
    why = std::strerror(errno);
    return false;
  }
  return true;
}

int runSealOrOpen(const std::string& verb, const VerbArgs& args, bool open) {
  if (wantsHelp(args)) {
    std::cout << "usage: vorlane-cli " << verb << " [--key KEY]\n"
              << (open ? "Opens sealed bytes from standard input and writes them to standard output.\n"
                         "Input that is not whole 8-byte blocks is zero-filled first; the output keeps\n"
                         "the zero fill of the sealed text.\n"
                       : "Seals standard input and writes the sealed bytes to standard output: the input\n"
                         "zero-filled to whole 8-byte blocks, each block enciphered on its own.\n")
              << "Without --key the build's sealing key is used. KEY is 1 to 8 bytes.\n";
    return kExitOk;
  }
  int status = kExitOk;
  const auto options = parseSealOptions(verb, args, status);
  if (!options) return status;

  std::string why;
  const auto input = readStandardInput(why);
  if (!input) return badInput(verb + ": cannot read standard input: " + why);

  std::string output;
  if (options->key)
    output = open ? Utility::openWithKey(*input, *options->key) : Utility::sealWithKey(*input, *options->key);
  else
    output = open ? Utility::decryptData(*input) : Utility::encrptData(*input);
  if (!writeStandardOutput(output, why)) return badInput(verb + ": cannot write standard output: " + why);
  return kExitOk;
}

int runSeal(const VerbArgs& args) { return runSealOrOpen("seal", args, false); }
int runUnseal(const VerbArgs& args) { return runSealOrOpen("unseal", args, true); }

}  // namespace
}  // namespace vorlane::cli

VORLANE_CLI_VERB(seal, "seal [--key KEY]", "seal standard input to standard output", vorlane::cli::runSeal)
VORLANE_CLI_VERB(unseal, "unseal [--key KEY]", "open sealed standard input to standard output",
                 vorlane::cli::runUnseal)
