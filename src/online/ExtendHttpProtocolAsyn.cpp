/*
 * Carries GET and POST exchanges through one shared manager. Both kinds of task meet in startTask,
 * which records the task under its tag and then sends the request; the completion returns to
 * httpReqFinished, which finds the record by tag, calls the receiver and removes the record.
 * Cancelling is simply removing the record, so a completion that finds none ends silently. A
 * client has to be set before the first task.
 */
#include "online/ExtendHttpProtocolAsyn.h"

#include "engine/core/Log.h"
#include "vorlane/BuildConfig.h"

namespace vorlane {
namespace {

engine::Ref<ExtendHttpProtocolAsyn>& instance() {
  static engine::Ref<ExtendHttpProtocolAsyn> manager;
  return manager;
}

std::string& hostName() {
  static std::string url = VORLANE_DEFAULT_SERVER_URL;
  return url;
}

void appendEscape(std::string& out, unsigned char byte) {
  static const char* digits = "0123456789ABCDEF";
  out += '%';
  out += digits[byte >> 4];
  out += digits[byte & 15];
}

}  // namespace

std::string getGlobalHostName() { return hostName(); }

void setGlobalHostName(const std::string& url) {
  // An empty URL stays empty instead of turning into a lone "/".
  hostName() = url.empty() || url.back() == '/' ? url : url + "/";
}

ExtendHttpProtocolAsyn* ExtendHttpProtocolAsyn::getInstance() {
  if (!instance()) instance() = engine::makeRef<ExtendHttpProtocolAsyn>();
  return instance().get();
}

ExtendHttpProtocolAsyn* ExtendHttpProtocolAsyn::getInstanceNotCreate() { return instance().get(); }

// Drops the static reference only; requests in flight hold their own. The next getInstance makes a
// new manager, which has no client yet and numbers from 1 again.
void ExtendHttpProtocolAsyn::releaseInstance() { instance().reset(); }

void ExtendHttpProtocolAsyn::setHttpClient(engine::HttpClient* client) { client_ = client; }

int ExtendHttpProtocolAsyn::getUniqueNumber() {
  std::lock_guard lock(mutex_);
  return nextUniqueNumber_++;
}

// Tags are the key for both completion and cancelling, so an empty or duplicate one is refused. A
// tag stays taken while its receiver runs, because the record is erased after the call.
bool ExtendHttpProtocolAsyn::couldAddNewTask(const std::string& tag) {
  if (tag.empty()) return false;
  std::lock_guard lock(mutex_);
  for (const auto& task : tasks_)
    if (task->tag == tag) return false;
  return true;
}

bool ExtendHttpProtocolAsyn::asynHttpGetTask(const std::string& tag, ExtendHttpProtocolDelegate* delegate,
                                             const std::string& url, engine::Ref<engine::RefCounted> context,
                                             bool urlIsEscaped) {
  engine::HttpRequest request;
  request.method = engine::HttpRequest::Method::Get;
  request.url = urlIsEscaped ? url : urlescape(url);
  return startTask(tag, delegate, std::move(request), std::move(context));
}

bool ExtendHttpProtocolAsyn::asynHttpPostTask(const std::string& tag, ExtendHttpProtocolDelegate* delegate,
                                              const std::string& url, const std::string& body,
                                              engine::Ref<engine::RefCounted> context) {
  engine::HttpRequest request;
  request.method = engine::HttpRequest::Method::Post;
  request.url = urlescape(url);
  request.headers = {"Content-Type: application/json; charset=utf-8"};
  request.body = body;
  return startTask(tag, delegate, std::move(request), std::move(context));
}

bool ExtendHttpProtocolAsyn::startTask(const std::string& tag, ExtendHttpProtocolDelegate* delegate,
                                       engine::HttpRequest request, engine::Ref<engine::RefCounted> context) {
  if (!couldAddNewTask(tag)) return false;
  if (!client_) {
    engine::logError("HTTP task " + tag + " refused: no HTTP client");
    return false;
  }
  request.tag = tag;
  {
    std::lock_guard lock(mutex_);
    // Recorded before sending, so that even an immediate completion finds its task. The lock ends
    // with this block because httpReqFinished takes the same non-recursive mutex.
    tasks_.push_back(engine::makeRef<HttpConnectionInfo>(tag, delegate, std::move(context)));
  }
  client_->setConnectTimeout(kConnectTimeout);
  // The completion holds the manager, so a late answer after releaseInstance finds it alive.
  client_->send(std::move(request), [self = engine::Ref<ExtendHttpProtocolAsyn>(this)](
                                        const engine::HttpResponse& response) { self->httpReqFinished(response); });
  return true;
}

void ExtendHttpProtocolAsyn::cancelTask(const std::string& tag) {
  if (tag.empty()) return;
  // Declared before the lock and therefore destroyed after it: releasing the context may run a
  // destructor that calls the manager, which would block on the held mutex.
  engine::Ref<HttpConnectionInfo> dropped;  // released after the lock
  std::lock_guard lock(mutex_);
  for (auto it = tasks_.begin(); it != tasks_.end(); ++it) {
    if ((*it)->tag != tag) continue;
    dropped = std::move(*it);
    tasks_.erase(it);
    break;
  }
}

// The delegate is a bare pointer, so a receiver must cancel its tags before it is destroyed.
void ExtendHttpProtocolAsyn::httpReqFinished(const engine::HttpResponse& response) {
  // This reference keeps the record, its tag and its context alive if the receiver cancels the tag
  // during the call.
  engine::Ref<HttpConnectionInfo> task;
  {
    std::lock_guard lock(mutex_);
    for (const auto& live : tasks_)
      if (live->tag == response.request.tag) {
        task = live;
        break;
      }
  }
  if (!task) return;  // cancelled: nobody hears of it

  task->responseCode = static_cast<int>(response.responseCode);
  if (response.succeeded) task->responseData += response.body;
  if (task->delegate)
    task->delegate->didReceiveResponseData(task->tag, task->responseCode,
                                           response.succeeded ? task->responseData : std::string(),
                                           task->context.get());

  // This very record: the receiver may have cancelled it and started another with its tag.
  std::lock_guard lock(mutex_);
  for (auto it = tasks_.begin(); it != tasks_.end(); ++it)
    if (it->get() == task.get()) {
      tasks_.erase(it);
      break;
    }
}

std::size_t ExtendHttpProtocolAsyn::liveTaskCount() {
  std::lock_guard lock(mutex_);
  return tasks_.size();
}

// A "%" passes through unchanged, so values already treated by urlescape1 are not escaped twice.
std::string ExtendHttpProtocolAsyn::urlescape(const std::string& text) {
  std::string out;
  for (unsigned char byte : text) {
    if (byte == ' ')
      out += "%20";
    else if (byte >= 0x80)
      appendEscape(out, byte);
    else
      out += static_cast<char>(byte);
  }
  return out;
}

// Works byte by byte, so a UTF-8 character becomes several escapes. Base64 needs this in a query:
// "YQ==" becomes "YQ%3D%3D".
std::string ExtendHttpProtocolAsyn::urlescape1(const std::string& text) {
  std::string out;
  for (unsigned char byte : text) {
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                            byte == '~';
    if (unreserved)
      out += static_cast<char>(byte);
    else
      appendEscape(out, byte);
  }
  return out;
}

}  // namespace vorlane
