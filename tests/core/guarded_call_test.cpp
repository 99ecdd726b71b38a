/*
 * Checks that CallGuarded runs its step once and passes any exception escaping it to the top-level
 * error handler. A throw of a non-exception value arrives as "Unknown error", and a failed
 * allocation arrives as the program's own out-of-memory error. With no handler, or with a handler
 * that itself throws, the run ends with exit code 1.
 */
#include "core/guarded_call.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/run_error.h"

namespace tavik {

namespace {

std::string lastError;
int errorsSeen = 0;

void Record(const std::exception& error) {
  lastError = error.what();
  ++errorsSeen;
}

// Installs Record for one test and puts the previous handler back.
class GuardedCall : public ::testing::Test {
 protected:
  void SetUp() override {
    lastError.clear();
    errorsSeen = 0;
    // SetTopLevelErrorHandler returns the handler it replaces, and TearDown puts that back so
    // later tests start from the same state.
    previous_ = SetTopLevelErrorHandler(Record);
  }
  void TearDown() override { SetTopLevelErrorHandler(previous_); }

 private:
  TopLevelErrorHandler previous_ = nullptr;
};

TEST_F(GuardedCall, HandsAnEscapingErrorToTheTopLevelHandler) {
  CallGuarded([] { throw RunError(errors::Overflow, "Overflow"); });
  EXPECT_EQ(errorsSeen, 1);
  EXPECT_EQ(lastError, "Overflow");

  CallGuarded([] { throw 42; });
  EXPECT_EQ(errorsSeen, 2);
  EXPECT_EQ(lastError, "Unknown error");
}

// Out of memory is the program's own error: the handler sees its number.
TEST_F(GuardedCall, AFailedAllocationArrivesAsOutOfMemory) {
  // Static so the handler, which captures nothing, can still set it.
  static int number = 0;
  SetTopLevelErrorHandler([](const std::exception& error) {
    const auto* own = dynamic_cast<const RunError*>(&error);
    number = own ? own->Number() : -1;
  });
  CallGuarded([] { throw std::bad_alloc(); });
  EXPECT_EQ(number, errors::OutOfMemory);
}

TEST_F(GuardedCall, AStepThatSucceedsReachesNoHandler) {
  int runs = 0;
  CallGuarded([&] { ++runs; });
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(errorsSeen, 0);
}

TEST(GuardedCallDefault, ReportsAndEndsTheRun) {
  // Threadsafe death tests run each checked block in a fresh run of the test binary. Each block
  // must exit with code 1 and print the given text.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        SetTopLevelErrorHandler(nullptr);
        CallGuarded([] { throw RunError(errors::FileNotFound, "File not found"); });
      },
      ::testing::ExitedWithCode(1), "Tavik: run-time error 53: File not found");
  EXPECT_EXIT(
      {
        SetTopLevelErrorHandler([](const std::exception&) { throw std::logic_error("again"); });
        CallGuarded([] { throw std::runtime_error("first"); });
      },
      ::testing::ExitedWithCode(1), "again");
}

}  // namespace

}  // namespace tavik
