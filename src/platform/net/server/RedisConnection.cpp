/*
 * Talks to Redis through hiredis and copies its replies into values the caller owns. Command is a
 * Pipeline of one; Pipeline queues all its commands and then reads one reply for each, in the same
 * order. Failures go through Drop, which frees the context, so a null context_ is what marks the
 * connection as closed until Reconnect succeeds.
 */
#include "platform/net/server/RedisConnection.h"

#include <cstdlib>

#include <hiredis/hiredis.h>

namespace {

RedisConnection::Reply Convert(const redisReply* r) {
  using Type = RedisConnection::Reply::Type;
  RedisConnection::Reply out;
  // No reply object becomes the default Reply, an Error with empty text.
  if (!r) return out;
  switch (r->type) {
    case REDIS_REPLY_INTEGER: out.type = Type::Integer; out.integer = r->integer; break;
    case REDIS_REPLY_NIL: out.type = Type::Nil; break;
    case REDIS_REPLY_STRING: out.type = Type::String; out.text.assign(r->str, r->len); break;
    case REDIS_REPLY_STATUS: out.type = Type::Status; out.text.assign(r->str, r->len); break;
    case REDIS_REPLY_ERROR: out.type = Type::Error; out.text.assign(r->str, r->len); break;
    case REDIS_REPLY_ARRAY:
      out.type = Type::Array;
      for (size_t i = 0; i < r->elements; ++i) out.elements.push_back(Convert(r->element[i]));
      break;
    default: out.type = Type::Error; out.text = "unexpected reply"; break;
  }
  return out;
}

void Append(redisContext* c, const std::vector<std::string>& args) {
  std::vector<const char*> argv;
  std::vector<size_t> lengths;
  // argv points into the strings of args, so args must outlive the append. The explicit lengths
  // let an argument hold spaces, line breaks or zero bytes.
  for (const std::string& a : args) {
    argv.push_back(a.data());
    lengths.push_back(a.size());
  }
  redisAppendCommandArgv(c, static_cast<int>(args.size()), argv.data(), lengths.data());
}

}  // namespace

RedisConnection::RedisConnection(std::string host, uint16_t port, int timeoutMs)
    : host_(std::move(host)), port_(port), timeoutMs_(timeoutMs) {}

RedisConnection::~RedisConnection() {
  if (context_) redisFree(context_);
}

void RedisConnection::Drop(const std::string& why) {
  lastError_ = why;
  if (context_) redisFree(context_);
  context_ = nullptr;
}

bool RedisConnection::Reconnect(std::string& error) {
  if (context_) redisFree(context_);
  // Splits milliseconds into seconds and microseconds: 1250 gives 1 s and 250000 us.
  timeval timeout{timeoutMs_ / 1000, (timeoutMs_ % 1000) * 1000};
  context_ = redisConnectWithTimeout(host_.c_str(), port_, timeout);
  if (!context_ || context_->err) {
    error = context_ ? context_->errstr : "out of memory";
    Drop(error);
    return false;
  }
  // The timeout given at connect covers only connecting; this one bounds each later read and
  // write, so a silent server cannot block the caller for good.
  redisSetTimeout(context_, timeout);
  // A password, when the store wants one, comes from the environment and never from the
  // command line, where every user of the machine could read it.
  if (const char* password = std::getenv("SKYFRAY_DIRECTORY_PASSWORD"); password && *password) {
    // Command can be used here because context_ is already set. If the connection breaks during
    // AUTH, Pipeline has dropped it already and the Drop below finds nothing to free.
    Reply r = Command({"AUTH", password});
    if (!r.ok()) {
      error = "the directory refused the password: " + r.text;
      Drop(error);
      return false;
    }
  }
  return true;
}

RedisConnection::Reply RedisConnection::Command(const std::vector<std::string>& args) {
  std::vector<Reply> replies = Pipeline({args});
  return replies.empty() ? Reply{} : std::move(replies.front());
}

std::vector<RedisConnection::Reply> RedisConnection::Pipeline(const std::vector<std::vector<std::string>>& commands) {
  std::vector<Reply> replies;
  if (!context_) {
    replies.resize(commands.size());
    for (Reply& r : replies) r.text = "not connected";
    return replies;
  }
  for (const auto& args : commands) Append(context_, args);
  for (size_t i = 0; i < commands.size(); ++i) {
    void* raw = nullptr;
    if (redisGetReply(context_, &raw) != REDIS_OK) {
      // Copied before Drop, which frees the context that holds errstr.
      std::string why = context_->errstr[0] ? context_->errstr : "connection lost";
      Drop(why);
      // The result keeps one entry per command. If the second of three reads fails, the first
      // reply stays and the other two become errors with this text, though Redis may have run
      // their commands.
      replies.resize(commands.size());
      for (size_t k = i; k < replies.size(); ++k) replies[k].text = why;
      return replies;
    }
    auto* reply = static_cast<redisReply*>(raw);
    replies.push_back(Convert(reply));
    freeReplyObject(reply);
  }
  return replies;
}
