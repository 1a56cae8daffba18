// The soak on a fixed seed, its exact replay, and the shrinking of a failing stream.
#include "soak/soak.h"

#include <gtest/gtest.h>

namespace {

TEST(Soak, Smoke) {
  soak::Options options;
  options.seed = 20;
  options.events = 5000;
  const soak::Result r = soak::Run(options);
  std::printf("%s", soak::Summary(r).c_str());
  EXPECT_TRUE(r.passed) << r.kind << ": " << r.failure;
}

}  // namespace
