#include <gtest/gtest.h>

#include "platform/log/CodeFault.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // A fault in the code fails the test that caused it, in every build type.
  CodeFault::SetHandler([](std::string_view what) { ADD_FAILURE() << "code fault: " << what; });
  return RUN_ALL_TESTS();
}
