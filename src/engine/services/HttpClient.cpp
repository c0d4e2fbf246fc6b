/*
 * Runs each HTTP request as a blocking curl transfer on a worker thread. send() queues a job and
 * starts a worker when needed; workerLoop() takes jobs in order, lets perform() do the transfer
 * and posts the completion to the main thread's queue. One mutex guards the jobs, the time-outs,
 * the idle count and the stop flag, and is released during a transfer. The queue given to the
 * client must outlive it, since workers post to it until they are joined.
 */
#include "engine/services/HttpClient.h"

#include <curl/curl.h>

#include <atomic>
#include <mutex>

namespace vorlane::engine {
namespace {

void initialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct TransferState {
  std::string body;
  bool tooLarge = false;
  const bool* stopping = nullptr;
  std::mutex* mutex = nullptr;
};

size_t collectBody(char* data, size_t size, size_t count, void* user) {
  auto* state = static_cast<TransferState*>(user);
  const size_t bytes = size * count;
  // A body of exactly the limit passes. This also stops a response that did not announce its
  // length.
  if (state->body.size() + bytes > HttpClient::kMaxBodyBytes) {
    state->tooLarge = true;
    return 0;  // makes curl abort the transfer
  }
  state->body.append(data, bytes);
  return bytes;
}

// Lets a client being destroyed abort transfers instead of waiting for their time-outs.
int checkStop(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* state = static_cast<TransferState*>(user);
  std::lock_guard lock(*state->mutex);
  return *state->stopping ? 1 : 0;
}

}  // namespace

HttpClient::HttpClient(MainThreadQueue& mainThread, std::size_t maxWorkers)
    : mainThread_(mainThread), maxWorkers_(maxWorkers == 0 ? 1 : maxWorkers) {
  initialiseCurlOnce();
}

HttpClient::~HttpClient() {
  *alive_ = false;
  {
    // The flag is set under the lock so that a worker cannot check it and then sleep through the
    // wake-up below. Jobs still waiting are dropped without a completion.
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  for (auto& worker : workers_) worker.join();
}

void HttpClient::setConnectTimeout(std::chrono::milliseconds timeout) {
  std::lock_guard lock(mutex_);
  connectTimeout_ = timeout;
}

void HttpClient::setTransferTimeout(std::chrono::milliseconds timeout) {
  std::lock_guard lock(mutex_);
  transferTimeout_ = timeout;
}

void HttpClient::send(HttpRequest request, Completion completion) {
  std::lock_guard lock(mutex_);
  if (stopping_) return;
  // The time-outs are copied into the job, so a later change affects only requests sent after it.
  jobs_.push_back({std::move(request), std::move(completion), connectTimeout_, transferTimeout_});
  // A new worker only when the idle ones cannot take every waiting job, up to the bound; the
  // rest wait in the queue.
  if (jobs_.size() > idleWorkers_ && workers_.size() < maxWorkers_) workers_.emplace_back([this] { workerLoop(); });
  wake_.notify_one();
}

void HttpClient::workerLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    ++idleWorkers_;
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    --idleWorkers_;
    if (stopping_) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    // checkStop() takes this mutex during the transfer, so holding it here would deadlock; send()
    // and the other workers can also go on meanwhile.
    lock.unlock();

    HttpResponse response = perform(job);
    // The shared flag outlives the client, so a completion run after destruction sees false. It
    // has no lock of its own: destroy the client on the thread that runs the queue.
    mainThread_.post([alive = alive_, completion = std::move(job.completion),
                      response = std::move(response)] {
      if (*alive && completion) completion(response);
    });
    lock.lock();
  }
}

HttpResponse HttpClient::perform(const Job& job) {
  HttpResponse response;
  response.request = job.request;
  CURL* curl = curl_easy_init();
  if (!curl) {
    response.error = "cannot start a transfer";
    return response;
  }

  TransferState state;
  state.stopping = &stopping_;
  state.mutex = &mutex_;
  curl_slist* headers = nullptr;
  for (const auto& header : job.request.headers) headers = curl_slist_append(headers, header.c_str());

  curl_easy_setopt(curl, CURLOPT_URL, job.request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps curl from using signals for time-outs, which does not work with several threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(job.connectTimeout.count()));
  // curl counts this limit from the start, connecting included: the defaults give 10000 + 30000 =
  // 40000 ms.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS,
                   static_cast<long>((job.connectTimeout + job.transferTimeout).count()));
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collectBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &state);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkStop);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &state);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  if (job.request.method == HttpRequest::Method::Post) {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // curl does not copy the body; the job outlives the transfer. The explicit size lets the body
    // contain zero bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, job.request.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.request.body.size()));
  }

  const CURLcode result = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.responseCode);
  // An HTTP error such as 404 also counts as success here; callers must check responseCode.
  if (result == CURLE_OK) {
    response.succeeded = true;
    response.body = std::move(state.body);
  } else {
    response.error = state.tooLarge || result == CURLE_FILESIZE_EXCEEDED
                         ? "response larger than 4 MiB"
                         : curl_easy_strerror(result);
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return response;
}

}  // namespace vorlane::engine
