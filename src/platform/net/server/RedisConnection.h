#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct redisContext;

// One blocking connection to a Redis server, with short timeouts: the room server asks it
// little and must never wait long on it. Any failure closes the connection; the next
// command (after Reconnect) starts afresh.
class RedisConnection {
 public:
  struct Reply {
    enum class Type { Error, Nil, Integer, String, Array, Status };
    Type type = Type::Error;
    long long integer = 0;
    std::string text;  // a string, a status or an error message
    std::vector<Reply> elements;
    bool ok() const { return type != Type::Error; }
  };

  RedisConnection(std::string host, uint16_t port, int timeoutMs);
  ~RedisConnection();
  RedisConnection(const RedisConnection&) = delete;
  RedisConnection& operator=(const RedisConnection&) = delete;

  bool connected() const { return context_ != nullptr; }
  // Connects (or connects again); false with `error` set when Redis does not answer.
  bool Reconnect(std::string& error);
  Reply Command(const std::vector<std::string>& args);
  // Sends every command before reading any reply: one round trip for all of them.
  std::vector<Reply> Pipeline(const std::vector<std::vector<std::string>>& commands);
  const std::string& lastError() const { return lastError_; }

 private:
  void Drop(const std::string& why);

  std::string host_;
  uint16_t port_;
  int timeoutMs_;
  redisContext* context_ = nullptr;
  std::string lastError_;
};
