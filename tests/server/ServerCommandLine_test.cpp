#include <gtest/gtest.h>

#include "server/ServerCommandLine.h"

namespace {

TEST(ServerCommandLine, ReadsItsOptionsAndRefusesBadOnes) {
  ServerCommandLine c = ServerCommandLine::Parse({"--bind", "0.0.0.0", "--port=4000", "--max-rooms", "20", "--log-level", "debug"});
  EXPECT_EQ(c.error, "");
  EXPECT_EQ(c.config.bindAddress, "0.0.0.0");
  EXPECT_EQ(c.config.port, 4000);
  EXPECT_EQ(c.config.maxRooms, 20);
  EXPECT_EQ(c.logLevel, Log::Level::Debug);
  EXPECT_EQ(ServerCommandLine::Parse({}).config.bindAddress, "127.0.0.1");

  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  const Case bad[] = {
      {{"--port", "99999"}, "--port"},  {{"--port", "12ab"}, "--port"},       {{"--max-rooms", "0"}, "--max-rooms"},
      {{"--bind", "example"}, "--bind"}, {{"--log-level", "loud"}, "--log-level"}, {{"--frobnicate"}, "--frobnicate"},
      {{"--port"}, "--port"},
  };
  for (const Case& b : bad) {
    std::string error = ServerCommandLine::Parse(b.args).error;
    EXPECT_NE(error.find(b.mentions), std::string::npos) << error;
  }
}

}  // namespace
