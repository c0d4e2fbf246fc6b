#pragma once
// One keep-alive HTTP/1.1 connection to the server on loopback, blocking, with a
// deadline on every exchange: what a load-test client needs and nothing more.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

class LoadClient {
 public:
  LoadClient(std::string host, int port) : host_(std::move(host)), port_(port) {}
  ~LoadClient() { disconnect(); }
  LoadClient(const LoadClient&) = delete;
  LoadClient& operator=(const LoadClient&) = delete;

  // Sends one request and reads its answer; false on any failure (the connection is then
  // made again on the next call). `status` is the HTTP status, `body` the answer's body.
  bool exchange(const std::string& method, const std::string& target, const std::string& body, int& status,
                std::string& answer) {
    for (int attempt = 0; attempt < 2; ++attempt) {
      const bool fresh = fd_ < 0;
      if (fresh && !connectNow()) return false;
      std::string request = method + " " + target + " HTTP/1.1\r\nHost: " + host_ + "\r\n";
      if (method == "POST")
        request += "Content-Type: application/json; charset=utf-8\r\nContent-Length: " + std::to_string(body.size()) +
                   "\r\n";
      request += "\r\n" + body;
      if (sendAll(request) && readAnswer(status, answer)) return true;
      disconnect();
      // A kept-alive connection the server closed in the meantime: once more on a new one.
      if (fresh) return false;
    }
    return false;
  }

  bool connectNow() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port_));
    inet_pton(AF_INET, host_.c_str(), &address.sin_addr);
    const int on = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      disconnect();
      return false;
    }
    buffer_.clear();
    return true;
  }
  void disconnect() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  bool sendAll(const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
      const ssize_t n = ::send(fd_, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<std::size_t>(n);
    }
    return true;
  }
  int fd() const { return fd_; }

 private:
  bool fill() {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, 30000) <= 0) return false;
    char chunk[16384];
    const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
    if (n <= 0) return false;
    buffer_.append(chunk, static_cast<std::size_t>(n));
    return true;
  }
  bool readAnswer(int& status, std::string& answer) {
    std::size_t end;
    while ((end = buffer_.find("\r\n\r\n")) == std::string::npos)
      if (!fill()) return false;
    const std::string head = buffer_.substr(0, end);
    status = std::atoi(head.c_str() + head.find(' ') + 1);
    std::size_t length = 0;
    for (const char* name : {"\r\nContent-Length:", "\r\ncontent-length:"}) {
      const auto at = head.find(name);
      if (at != std::string::npos) length = std::strtoul(head.c_str() + at + std::strlen(name), nullptr, 10);
    }
    while (buffer_.size() < end + 4 + length)
      if (!fill()) return false;
    answer = buffer_.substr(end + 4, length);
    buffer_.erase(0, end + 4 + length);
    if (head.find("Connection: close") != std::string::npos || head.find("connection: close") != std::string::npos)
      disconnect();
    return true;
  }

  std::string host_;
  int port_;
  int fd_ = -1;
  std::string buffer_;
};
