// vorlane-load: drives the game server on loopback with a mix of ranking reads, status
// uploads, logins, health checks and more-apps answers (no storage) from many clients, and reports throughput, p50, p99 and errors per
// kind. Optional: slow clients held open all along (one header byte every 2 s), and a
// burst mode that counts acknowledged uploads for the durability check.
//
//   vorlane-load --port P [--clients 64] [--seconds 10] [--mix ranking=80,upload=20,login=0]
//                [--players N] [--tokens K] [--slow S] [--burst N]

#include <atomic>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "LoadClient.h"
#include "LoadPlayers.h"
#include "engine/services/Base64.h"

namespace {

using Clock = std::chrono::steady_clock;

// Runs one thread per client, each with its own connection, and reports latency and errors per
// kind of request. In the normal mode a client draws weighted random requests until a deadline; in
// burst mode it uploads rising scores until its share is acknowledged. Clients write to their own
// tallies, which the main thread merges after joining them. An optional extra thread holds
// unfinished requests open from before the measurement until after it.
struct Settings {
  std::string host = "127.0.0.1";
  std::vector<int> ports;
  int clients = 64;
  double seconds = 10;
  std::map<std::string, int> mix{{"ranking", 80}, {"upload", 20}};
  std::int64_t players = 1000000;
  std::int64_t tokens = 10000;
  int slow = 0;
  std::int64_t burst = 0;
};

struct Tally {
  // Failed requests are left out, so the percentiles describe successful answers alone.
  std::vector<double> latencies;  // milliseconds of the answered-ok requests
  std::int64_t errors = 0;
  std::map<int, std::int64_t> errorsByStatus;  // HTTP status of the failures, 0 for no answer
};

// HTTP 200 is not enough: the body must also contain exactly this text, without spaces. An answer
// of 200 with another body is therefore an error and is listed under status 200.
bool okAnswer(int status, const std::string& body) {
  return status == 200 && body.find("\"status\":\"0\"") != std::string::npos;
}

// Takes the arguments as pairs of name and value. On false, main prints the usage and returns 2.
bool parse(int argc, char** argv, Settings& settings) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const std::string value = argv[i + 1];
    if (name == "--port" || name == "--ports") {
      for (std::size_t start = 0; start <= value.size();) {
        const auto comma = value.find(',', start);
        // For "8081,8082" the first comma is at 4, giving 8081 and a new start at 5. No further
        // comma is found then; substr cuts the oversized length at the end of the text and gives
        // 8082.
        settings.ports.push_back(std::atoi(value.substr(start, comma - start).c_str()));
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
    } else if (name == "--clients") {
      settings.clients = std::atoi(value.c_str());
    } else if (name == "--seconds") {
      settings.seconds = std::atof(value.c_str());
    } else if (name == "--players") {
      settings.players = std::atoll(value.c_str());
    } else if (name == "--tokens") {
      settings.tokens = std::atoll(value.c_str());
    } else if (name == "--slow") {
      settings.slow = std::atoi(value.c_str());
    } else if (name == "--burst") {
      settings.burst = std::atoll(value.c_str());
    } else if (name == "--mix") {
      // The given mix replaces the default, so "ranking=1" sends no uploads.
      settings.mix.clear();
      for (std::size_t start = 0; start < value.size();) {
        const auto comma = value.find(',', start);
        const std::string part = value.substr(start, comma - start);
        const auto equals = part.find('=');
        if (equals == std::string::npos) return false;
        // Weights count relative to each other and need not add up to 100.
        settings.mix[part.substr(0, equals)] = std::atoi(part.c_str() + equals + 1);
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
    } else {
      return false;
    }
  }
  return !settings.ports.empty() && settings.clients > 0;
}

// The JSON is put together without escaping, which works because the token is hexadecimal and the
// rest are numbers.
std::string uploadBody(std::int64_t player, std::int64_t guanka, std::int64_t score) {
  return "{\"token\":\"" + loadplayers::tokenFor(player) + "\",\"guanka\":" + std::to_string(guanka) +
         ",\"score\":" + std::to_string(score) + "}";
}

// Connections that never finish their request: a header byte every 2 s.
void holdSlowClients(const Settings& settings, std::atomic<bool>& stop) {
  std::vector<std::unique_ptr<LoadClient>> slow;
  for (int i = 0; i < settings.slow; ++i) {
    auto client = std::make_unique<LoadClient>(settings.host, settings.ports[i % settings.ports.size()]);
    // The request line is left without its end, so it can keep growing. Clients that fail to
    // connect or send are dropped, and the count below shows how many remain.
    if (client->connectNow() && client->sendAll("GET /myweb/fcgetstatus.action?t=fcuser")) slow.push_back(std::move(client));
  }
  std::printf("slow clients held: %zu of %d\n", slow.size(), settings.slow);
  std::fflush(stdout);
  while (!stop) {
    // A failed send disconnects the client and sets its descriptor to -1, so later rounds pass
    // over it; it is not connected again.
    for (auto& client : slow)
      if (client->fd() >= 0 && !client->sendAll("&")) client->disconnect();
    // Twenty naps of 100 ms make the 2 s interval while letting a stop be noticed within about one
    // nap.
    for (int i = 0; i < 20 && !stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

// Sorts the caller's latencies in place, which is why the tally is not const.
void report(const std::string& kind, Tally& tally, double seconds) {
  auto& values = tally.latencies;
  std::sort(values.begin(), values.end());
  auto at = [&](double q) {
    // Picks an existing value without interpolating: with 150 values p50 is index 75 and p99 is
    // index 148. An empty list gives 0.
    return values.empty() ? 0.0 : values[std::min(values.size() - 1, static_cast<std::size_t>(q * values.size()))];
  };
  std::printf("%-8s %9zu ok %6lld errors %10.0f/s  p50 %7.2f ms  p99 %7.2f ms  max %7.2f ms", kind.c_str(),
              values.size(), static_cast<long long>(tally.errors), values.size() / seconds, at(0.50), at(0.99),
              values.empty() ? 0.0 : values.back());
  for (const auto& [status, count] : tally.errorsByStatus)
    std::printf("  [%s: %lld]", status == 0 ? "no answer" : std::to_string(status).c_str(), static_cast<long long>(count));
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  if (!parse(argc, argv, settings)) {
    std::fputs(
        "usage: vorlane-load --port P[,P2] [--clients 64] [--seconds 10] [--mix ranking=80,upload=20,login=0]\n"
        "                    [--players N] [--tokens K] [--slow S] [--burst N]\n",
        stderr);
    return 2;
  }
  std::atomic<bool> stop{false};
  std::thread slowThread;
  if (settings.slow > 0) {
    slowThread = std::thread([&] { holdSlowClients(settings, stop); });
    // Gives the slow connections time to be in place before the clock starts.
    std::this_thread::sleep_for(std::chrono::seconds(2));
  }

  std::vector<std::string> kinds;
  std::vector<int> weights;
  // The two lists must stay in step, because the distribution returns an index that is used to
  // look up the kind.
  for (const auto& [kind, weight] : settings.mix) {
    kinds.push_back(kind);
    weights.push_back(weight);
  }
  // Sized before any thread starts and never resized after that, so each thread can keep a
  // reference to its own element and write to it without a lock.
  std::vector<std::map<std::string, Tally>> tallies(static_cast<std::size_t>(settings.clients));
  std::atomic<std::int64_t> acknowledged{0};
  const auto started = Clock::now();
  const auto deadline = started + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(settings.seconds));
  std::vector<std::thread> threads;
  for (int c = 0; c < settings.clients; ++c) {
    // The index is captured by value because the loop goes on changing it. Everything else is by
    // reference and stays alive until the joins below.
    threads.emplace_back([&, c] {
      LoadClient client(settings.host, settings.ports[static_cast<std::size_t>(c) % settings.ports.size()]);
      // The seed depends on the client number alone: clients differ from one another, yet each
      // draws the same random sequence in every run.
      std::mt19937_64 random(static_cast<std::uint64_t>(c) * 7919 + 17);
      std::discrete_distribution<int> pick(weights.begin(), weights.end());
      auto& mine = tallies[static_cast<std::size_t>(c)];
      std::int64_t burstScore = 0;
      // Spreads the remainder over the first clients: a burst of 10 over 4 clients gives 3, 3, 2
      // and 2.
      const std::int64_t burstShare = settings.burst / settings.clients + (c < settings.burst % settings.clients ? 1 : 0);
      for (;;) {
        std::string kind, method = "GET", target, body;
        if (settings.burst > 0) {
          // The share ends a burst; the deadline is not looked at in this mode.
          if (burstScore >= burstShare) break;
          // Each client raises its own player's score by one per acknowledged upload.
          kind = "burst";
          method = "POST";
          target = "/myweb/fcuploadstatus.action?t=fcuser";
          // The score goes up only after an acknowledgement, so a failed upload is repeated with
          // the same value. A player's last acknowledged score thus equals the number of uploads
          // acknowledged for it.
          body = uploadBody(c + 1, 0, burstScore + 1);
        } else {
          // Checked between requests, so one already under way is finished and may run past the
          // deadline.
          if (Clock::now() >= deadline) break;
          kind = kinds[static_cast<std::size_t>(pick(random))];
          // Mixed traffic stays off the burst players: with 10000 tokens the ids run from 1025 to
          // 10000. The max keeps the divisor at 1 or more when there are no tokens beyond that
          // group.
          const std::int64_t player = loadplayers::kBurstPlayers + 1 +
                                      static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(std::max<std::int64_t>(1, settings.tokens - loadplayers::kBurstPlayers)));
          if (kind == "ranking") {
            target = "/myweb/fcgetstatus.action?t=fcuser&type=" + std::to_string(random() % 2) +
                     "&p=" + std::to_string(random() % 10) + "&n=20";
            // About half of the ranking reads carry a token.
            if (random() % 2) target += "&token=" + loadplayers::tokenFor(player);
          } else if (kind == "upload") {
            method = "POST";
            target = "/myweb/fcuploadstatus.action?t=fcuser";
            body = uploadBody(player, static_cast<std::int64_t>(random() % 15000), static_cast<std::int64_t>(random() % 100000) * 100);
          } else if (kind == "login") {
            method = "POST";
            target = "/myweb/fclogin.action?t=fcuser";
            const int who = static_cast<int>(random() % loadplayers::kLoginPlayers);
            body = "{\"name\":\"" + vorlane::engine::base64Encode(loadplayers::loginName(who)) + "\", \"pwd\":\"" +
                   vorlane::engine::base64Encode(loadplayers::kLoginPassword) + "\"}";
          } else if (kind == "moreapps") {
            // A fixed answer with no storage behind it: the HTTP layer alone.
            target = "/myweb/upload/get.action?name=config/freecell/android/moreapp.dat";
          } else {
            // Any other kind named in the mix ends up here and is still tallied under its own
            // name.
            target = "/health";
          }
        }
        int status = 0;
        std::string answer;
        const auto sent = Clock::now();
        // The exchange may reconnect and send a second time on its own, and that time is part of
        // the latency.
        const bool answered = client.exchange(method, target, body, status, answer);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
        Tally& tally = mine[kind];
        if (answered && okAnswer(status, answer)) {
          tally.latencies.push_back(ms);
          if (settings.burst > 0) {
            ++burstScore;
            ++acknowledged;
          }
        } else {
          ++tally.errors;
          // The status may already be set when reading the body fails, so it is used only for a
          // complete answer; otherwise the error goes under 0.
          ++tally.errorsByStatus[answered ? status : 0];
          // Keeps a failing server from being asked again in a tight loop, since a burst repeats
          // until it succeeds.
          if (settings.burst > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  // Taken after the joins, so the rates cover the real length of the run, including requests that
  // passed the deadline.
  const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
  // Set after the measurement so the slow clients stay throughout. The thread must be joined
  // before main returns, since destroying a joinable thread ends the process.
  stop = true;
  if (slowThread.joinable()) slowThread.join();

  std::map<std::string, Tally> total;
  for (auto& mine : tallies)
    for (auto& [kind, tally] : mine) {
      Tally& sum = total[kind];
      sum.latencies.insert(sum.latencies.end(), tally.latencies.begin(), tally.latencies.end());
      sum.errors += tally.errors;
      for (const auto& [status, count] : tally.errorsByStatus) sum.errorsByStatus[status] += count;
    }
  std::printf("%d clients, %.1f s, ports", settings.clients, seconds);
  for (int port : settings.ports) std::printf(" %d", port);
  std::printf("\n");
  // Collects the raw latencies of all kinds, because overall percentiles cannot be derived from
  // those of the single kinds.
  Tally all;
  for (auto& [kind, tally] : total) {
    report(kind, tally, seconds);
    all.latencies.insert(all.latencies.end(), tally.latencies.begin(), tally.latencies.end());
    all.errors += tally.errors;
    for (const auto& [status, count] : tally.errorsByStatus) all.errorsByStatus[status] += count;
  }
  // With a single kind this line would repeat the one above.
  if (total.size() > 1) report("all", all, seconds);
  if (settings.burst > 0) std::printf("acknowledged uploads: %lld\n", static_cast<long long>(acknowledged.load()));
  return 0;
}
