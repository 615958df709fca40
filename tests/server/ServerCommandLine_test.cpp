/*
 * Parses argument lists and looks only at the result: config fields and log level for good input,
 * the error text for bad. The good cases take values both after an equals sign and as the next
 * argument, and an empty list yields the defaults. The bad ones run from a table.
 */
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
  EXPECT_EQ(ServerCommandLine::Parse({}).config.directory, "");
  EXPECT_EQ(ServerCommandLine::Parse({}).config.seatHoldSeconds, 10.0);
  EXPECT_EQ(ServerCommandLine::Parse({"--seat-hold", "2.5"}).config.seatHoldSeconds, 2.5);

  ServerCommandLine shared = ServerCommandLine::Parse(
      {"--directory", "redis://10.0.0.5:6379", "--public-address", "play.example:47651", "--max-per-address", "8"});
  EXPECT_EQ(shared.error, "");
  EXPECT_EQ(shared.config.directory, "redis://10.0.0.5:6379");
  EXPECT_EQ(shared.config.publicHost, "play.example");
  EXPECT_EQ(shared.config.publicPort, 47651);
  EXPECT_EQ(shared.config.maxConnectionsPerAddress, 8);

  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  // 99999 is past 65535, the largest port, and 12ab begins with digits, so a parser that stopped
  // at the first letter would take it as 12. The nan case is separate from -1 because nan < 0 is
  // false.
  const Case bad[] = {
      {{"--port", "99999"}, "--port"},  {{"--port", "12ab"}, "--port"},       {{"--max-rooms", "0"}, "--max-rooms"},
      {{"--bind", "example"}, "--bind"}, {{"--log-level", "loud"}, "--log-level"}, {{"--frobnicate"}, "--frobnicate"},
      {{"--port"}, "--port"},
      {{"--directory", "10.0.0.5:6379"}, "redis://"},
      {{"--directory", "redis://10.0.0.5"}, "redis://"},
      {{"--directory", "redis://:6379"}, "redis://"},
      {{"--public-address", "play.example"}, "--public-address"},
      {{"--max-per-address", "0"}, "--max-per-address"},
      {{"--seat-hold", "-1"}, "--seat-hold"},
      {{"--seat-hold", "nan"}, "--seat-hold"},
      // Players sent here by another server could not reach "every interface".
      {{"--bind", "0.0.0.0", "--directory", "redis://10.0.0.5:6379"}, "--public-address"},
  };
  // Good input leaves the error empty, so a bad list that was accepted fails here too: the search
  // finds nothing in an empty string.
  for (const Case& b : bad) {
    std::string error = ServerCommandLine::Parse(b.args).error;
    EXPECT_NE(error.find(b.mentions), std::string::npos) << error;
  }
}

}  // namespace
