// SPDX-License-Identifier: MIT
// The cup counts of long runs follow the binomial distribution of fair left-or-right choices.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/scripted_random.h"

namespace galton {
namespace {

// Chi-square critical values at p = 0.001 by degrees of freedom (5 for 6 cups, 9 for 10 cups).
double CriticalValue(int32_t df) {
    return df == 5 ? 20.515 : 27.877;
}

double ChiSquareAgainstBinomial(const std::vector<int32_t>& cups, int32_t balls) {
    const int32_t n = static_cast<int32_t>(cups.size()) - 1;
    double chi = 0;
    for (int32_t k = 0; k <= n; ++k) {
        const double p =
            std::tgamma(n + 1) / (std::tgamma(k + 1) * std::tgamma(n - k + 1)) / std::pow(2.0, n);
        const double expected = p * balls;
        const double d = cups[static_cast<size_t>(k)] - expected;
        chi += d * d / expected;
    }
    return chi;
}

template <class Random>
std::vector<int32_t> RunBalls(Random random, int32_t cups, int32_t balls) {
    BasicBoard<Random> b{std::move(random)};
    b.CupCount = cups;
    b.Resize(784, 542);
    b.BallsTotal = balls;
    b.ClearBoard();
    b.Start();
    while (b.TimerPeriod != 0) {
        b.RunTick();
    }
    EXPECT_EQ(b.Arrived, balls);
    return b.Cups;
}

// Leans to one side by 3 %: a fault the test must be able to see.
class BiasedRandom {
  public:
    explicit BiasedRandom(uint32_t seed) : inner_(seed) {}
    void Reseed() { inner_.Reseed(); }
    int32_t Below(int32_t bound) { return std::min(inner_.Below(bound) + 300, bound - 1); }

  private:
    ClockSeededRandom inner_;
};

TEST(DistributionTest, CupCountsAreBinomial) {
    for (int32_t cups : {6, 10}) {
        const std::vector<int32_t> counts = RunBalls(ClockSeededRandom(20261218u), cups, 20000);
        EXPECT_LT(ChiSquareAgainstBinomial(counts, 20000), CriticalValue(cups - 1))
            << cups << " cups";
    }
}

TEST(DistributionTest, ABiasedGeneratorIsDetected) {
    for (int32_t cups : {6, 10}) {
        const std::vector<int32_t> counts = RunBalls(BiasedRandom(20261218u), cups, 20000);
        EXPECT_GT(ChiSquareAgainstBinomial(counts, 20000), CriticalValue(cups - 1))
            << cups << " cups";
    }
}

TEST(DistributionTest, AFixedSeedRepeatsTheRun) {
    EXPECT_EQ(RunBalls(ClockSeededRandom(7u), 8, 500), RunBalls(ClockSeededRandom(7u), 8, 500));
}

}  // namespace
}  // namespace galton
