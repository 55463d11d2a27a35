/*
 * Counts live particles and finds one on screen as an effect plays, stops and runs out.
 */
#include "engine/graphics/Particles.h"

#include "engine/render/PixelTest.h"

namespace quorvel {
namespace {

using ParticlesTest = PixelTest;

TEST_F(ParticlesTest, TheyBurstFlowFlyAndDieAway)
{
    Particles& particles = canvas.AddChild<Particles>(
        "Sparks", ParticleOptions{.sprite = Disc(), .burst = 5, .rate = 20, .speed{100}, .direction{90}, .size{10}});
    particles.Play();
    EXPECT_EQ(particles.Live.size(), 5);

    // At 20 a second, 0.52 seconds add 10 to the burst of 5. At speed 100 the burst has risen 52
    // pixels from the middle.
    RunFor(0.52f);
    EXPECT_EQ(particles.Live.size(), 15);
    EXPECT_EQ(TakeScreenshot().At(270, 480 - 52), White);

    particles.Stop();
    RunFor(0.6f);
    EXPECT_THAT(particles.Live.size(), testing::AllOf(testing::Gt(0), testing::Lt(10)));
    RunFor(0.5f);
    EXPECT_TRUE(particles.Live.empty());
}

} // namespace
} // namespace quorvel
