// A result holds a value or the reason why not; asking a failure for its
// value is the program's fault, and it throws instead of reading garbage.
#include "core/result.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tabrelix {
namespace {

Result<int> half(int n) {
  if (n % 2 != 0) return Failure{"an even number"};
  return n / 2;
}

TEST(Result, ValueOrReason) {
  const Result<int> good = half(8);
  ASSERT_TRUE(good);
  EXPECT_EQ(*good, 4);
  EXPECT_EQ(good.reason(), "");
  const Result<int> bad = half(7);
  EXPECT_FALSE(bad);
  EXPECT_EQ(bad.reason(), "an even number");
  EXPECT_THROW((void)bad.value(), std::bad_optional_access);
  // A string value is a value, never taken for a reason.
  const Result<std::string> text = std::string("N 26°36.1'");
  EXPECT_TRUE(text);
  EXPECT_EQ(text->size(), 11u);
}

}  // namespace
}  // namespace tabrelix
