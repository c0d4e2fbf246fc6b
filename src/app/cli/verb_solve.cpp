// vorlane-cli solve: solves a numbered deal or a layout file and prints the answer.
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

#include <rapidjson/ostreamwrapper.h>
#include <rapidjson/writer.h>

#include "app/cli/CliArgs.h"
#include "app/cli/CliVerb.h"
#include "solver/AiRobot.h"
#include "solver/FastEntry.h"
#include "solver/SolveBudget.h"
#include "table/EndgameFormat.h"
#include "table/LayoutText.h"

namespace vorlane::cli {
namespace {

constexpr const char* kUsage =
    "usage: vorlane-cli solve (--deal N | --layout FILE) [--speed | --budgeted | --fast [--improve MS]] [--json]\n"
    "Solves numbered deal N, or the layout text in FILE ('-' reads standard input): 8 column\n"
    "lines (bottom card first), then optionally the free-cell line and the foundation line,\n"
    "where '--' marks an empty cell or foundation. The default is the described search in the\n"
    "mode the game uses, without limits; --speed searches for any answer quickly. --budgeted\n"
    "solves exactly as the game does: the described search within the game's budget, then the\n"
    "fast solver. --fast runs the fast solver alone; --improve MS lets it spend up to MS\n"
    "milliseconds of processor time shortening its answer. --json prints the answer as JSON.\n"
    "Exit status: 0 solved, 1 no solution (or none found within the limits), 2 bad input.\n";

// Exactly one solver runs per call: kDescribed unless a flag picks another. Since there is one
// field for it, the later of --fast and --budgeted stands when both are given.
enum class Solver { kDescribed, kBudgeted, kFast };

// What the command line asked for. runSolve checks the combinations after reading all arguments:
// exactly one of deal and layoutPath is set, and improveMs is above 0 only with kFast.
struct Options {
  std::optional<int> deal;
  std::optional<std::string> layoutPath;
  bool speed = false;
  bool json = false;
  Solver solver = Solver::kDescribed;
  int improveMs = 0;
};

// Holds either a layout or the reason there is none; error is empty when layout is set.
struct ParsedLayout {
  std::optional<Endgame> layout;
  std::string error;
};

// Accepts a rank followed by a suit, in either case: 'TH' and 'th' pass, while '10H' fails on its
// length because ten is written T.
bool isCardCode(const std::string& token) {
  static const std::string kRanks = "A23456789TJQK";
  static const std::string kSuits = "HCDS";
  if (token.size() != 2) return false;
  // In ASCII a small letter lies 32 above its capital, so 'h' (104) becomes 'H' (72); digits and
  // other characters pass through unchanged.
  const auto up = [](char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c); };
  return kRanks.find(up(token[0])) != std::string::npos &&
         kSuits.find(up(token[1])) != std::string::npos;
}

// Gives codes one spelling, so 'th' and 'TH' in a file mean the same card to the checks and the
// solver that compare text. Meant for tokens isCardCode has accepted.
std::string upperCode(const std::string& token) {
  std::string code = token;
  for (auto& c : code) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return code;
}

// Reads layout text into the layout array: the table's reader checks the shape, every code is
// checked here and upper-cased, then the layout must pass the checks the game makes before it
// starts a game (each card once, foundations standing for their suits, column lengths, all
// 52 cards): the solver itself only counts cards, and would search forever on some tables
// the game refuses.
ParsedLayout parseSolverLayout(const std::string& text) {
  LayoutTextResult shape = parseLayoutText(text);
  if (!shape.ok()) return {std::nullopt, shape.error};
  Endgame layout = std::move(shape.layout);
  for (std::size_t row = 0; row < layout.size(); ++row) {
    const std::string where = " on line " + std::to_string(row + 1);
    for (std::string& token : layout[row]) {
      // The empty mark is allowed from the free-cell row on. In a column row it falls through to
      // isCardCode, which refuses '--' because neither character is a rank or suit.
      if (row >= kFreeCellRow && token == kEmptySlot) continue;
      if (!isCardCode(token)) return {std::nullopt, "'" + token + "'" + where + " is not a card code"};
      token = upperCode(token);
    }
  }
  // Has to follow the loop above, since it reads the layout with its codes already upper-cased.
  const LayoutReadResult playable = readPlayableEndgame(layout);
  if (!playable.ok()) return {std::nullopt, playable.message};
  return {std::move(layout), {}};
}

// Words one move for the plain-text answer. The three named types need just the moving card; the
// default case, a move onto another card, is the one that reads destCard.
std::string describe(const HintResult& move) {
  switch (move.moveType) {
    case HintResult::kToFoundation: return "Move " + move.card + " to the foundation";
    case HintResult::kToFreeCell: return "Move " + move.card + " to a free cell";
    case HintResult::kToEmptyColumn: return "Move " + move.card + " to an empty column";
    default: return "Move " + move.card + " onto " + move.destCard;
  }
}

// Writes the answer as one JSON object on a single line. The keys are the same for every outcome,
// so a reader can count on 'moves' being an array, empty unless the status is solved.
void printJson(const engineglobal& g, int status, const char* outcome) {
  rapidjson::OStreamWrapper stream(std::cout);
  rapidjson::Writer<rapidjson::OStreamWrapper> w(stream);
  w.StartObject();
  w.Key("status");
  w.Int(status);
  w.Key("outcome");
  w.String(outcome);
  w.Key("moves");
  w.StartArray();
  if (status == kStatusSolved) {
    for (const HintResult* move : g.results) {
      w.StartObject();
      w.Key("type");
      w.Int(move->moveType);
      w.Key("card");
      w.String(move->card.c_str());
      w.Key("dest");
      w.String(move->destCard.c_str());
      w.EndObject();
    }
  }
  w.EndArray();
  w.Key("positions_stored");
  w.Int(g.positions_stored);
  w.Key("positions_generated");
  w.Int(g.positions_generated);
  w.EndObject();
  std::cout << '\n';
}

// No value means the file could not be opened or a read went bad. An empty file is not a failure
// here: it gives an empty text, which is then left to the layout checks.
std::optional<std::string> readAll(const std::string& path) {
  if (path == "-") {
    return std::string(std::istreambuf_iterator<char>(std::cin), {});
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(file)), {});
  if (file.bad()) return std::nullopt;
  return text;
}

// Reads the options, rejects combinations that make no sense, runs the chosen solver on a deal or
// a layout, then prints from the robot's global state. Each check comes before any solving, so a
// mistyped option is answered at once.
int runSolve(const VerbArgs& args) {
  if (wantsHelp(args)) {
    std::cout << kUsage;
    return kExitOk;
  }
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--speed") {
      options.speed = true;
    } else if (arg == "--fast") {
      options.solver = Solver::kFast;
    } else if (arg == "--budgeted") {
      options.solver = Solver::kBudgeted;
    } else if (arg == "--improve") {
      if (i + 1 >= args.size()) return badInput("solve: --improve needs a value");
      const auto ms = parseInt(args[++i]);
      // The upper limit of 3600000 ms is one hour; 0 is allowed and is the same as leaving
      // --improve out.
      if (!ms || *ms < 0 || *ms > 3600000) return badInput("solve: --improve takes milliseconds from 0 to 3600000");
      options.improveMs = *ms;
    } else if (arg == "--json") {
      options.json = true;
    } else if (arg == "--deal" || arg == "--layout") {
      if (i + 1 >= args.size()) return badInput("solve: " + arg + " needs a value");
      const std::string& value = args[++i];
      if (arg == "--deal") {
        // parseInt's empty result goes straight into the option, so the next line tests it before
        // deal can be mistaken for one never given.
        options.deal = parseInt(value);
        if (!options.deal) return badInput("solve: '" + value + "' is not a deal number from -2147483648 to 2147483647");
      } else {
        options.layoutPath = value;
      }
    } else {
      return badInput("solve: unknown option '" + arg + "' (try solve --help)");
    }
  }
  // The two sides are equal when both are given or neither is, so this one test covers both
  // mistakes.
  if (options.deal.has_value() == options.layoutPath.has_value()) {
    return badInput("solve: give exactly one of --deal N and --layout FILE");
  }
  if (options.improveMs > 0 && options.solver != Solver::kFast) {
    return badInput("solve: --improve goes with --fast");
  }
  // --speed selects a mode of the described search, which --fast does not run. With --budgeted it
  // is allowed and passed on.
  if (options.speed && options.solver == Solver::kFast) return badInput("solve: --speed and --fast exclude each other");

  // The moves are read back through robot->global() after solving, so the robot has to live until
  // the printing is done.
  auto robot = std::make_unique<AiRobot>();
  fast::Limits limits;
  // Dividing by 1000.0 keeps the fraction: 1500 ms becomes 1.5 seconds, where whole-number
  // division would give 1.
  limits.improveSeconds = options.improveMs / 1000.0;
  fast::Answer detail;
  // This lambda and solveLayout make the same choice of solver, one for a deal number and one for
  // a layout; a new Solver value needs a case in both. Of the three solvers, just kFast fills
  // detail.
  auto solveDeal = [&](int number) {
    switch (options.solver) {
      case Solver::kFast: return solveFast(*robot, number, limits, &detail);
      case Solver::kBudgeted: return solveWithinBudget(*robot, number, options.speed, kGameSolveBudget, nullptr);
      default: return robot->solve(number, options.speed);
    }
  };
  auto solveLayout = [&](const Endgame& layout) {
    switch (options.solver) {
      case Solver::kFast: return solveFast(*robot, layout, limits, &detail);
      case Solver::kBudgeted: return solveWithinBudget(*robot, layout, options.speed, kGameSolveBudget, nullptr);
      default: return robot->solve(layout, options.speed);
    }
  };
  int status;
  if (options.deal) {
    status = solveDeal(*options.deal);
  } else {
    const auto text = readAll(*options.layoutPath);
    if (!text) return badInput("solve: cannot read layout file '" + *options.layoutPath + "'");
    const ParsedLayout parsed = parseSolverLayout(*text);
    if (!parsed.layout) return badInput("solve: " + parsed.error);
    status = solveLayout(*parsed.layout);
  }
  // A failed status is not the same as finding no solution: it is reported as bad input, and no
  // outcome or JSON is printed.
  if (status == kStatusFailed) {
    return badInput(options.solver == Solver::kFast ? "solve: the table does not hold each of the 52 cards once"
                                                    : "solve: no search was run");
  }

  // Only the fast solver alone tells a proof from a search that reached its limits.
  const bool limited = options.solver == Solver::kFast && detail.outcome != fast::Outcome::kUnsolvable;
  // The solved test must come first, because limited is also true for a fast answer that was
  // solved. Unsolved, a fast run ending in kUnsolvable prints 'no solution' and any other fast
  // ending 'unknown'; the other two solvers print 'no solution' either way.
  const char* outcome = status == kStatusSolved ? "solved" : limited ? "unknown" : "no solution";
  const engineglobal& g = robot->global();
  if (options.json) {
    printJson(g, status, outcome);
  } else if (status == kStatusSolved) {
    int number = 0;
    // The number is raised before it is printed, so the list starts at 1.
    for (const HintResult* move : g.results) std::cout << ++number << ". " << describe(*move) << '\n';
  } else if (limited) {
    std::cout << "Unknown: no solution found within the limits.\n";
  } else {
    std::cout << "No solution found.\n";
  }
  std::cout.flush();
  // 'unknown' and 'no solution' share one exit status; a script that must tell them apart has to
  // read the printed outcome.
  return status == kStatusSolved ? kExitOk : kExitNoSolution;
}

}  // namespace
}  // namespace vorlane::cli

VORLANE_CLI_VERB(solve, "solve (--deal N | --layout FILE) [--speed | --budgeted | --fast [--improve MS]] [--json]",
                 "solve a numbered deal or a layout and print the answer", vorlane::cli::runSolve)
