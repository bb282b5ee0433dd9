// The sponge scrubs each leg clean in 35 scrubs; both legs clean end the task.
#include "tests/bath/BathRun.h"

#include "engine/particles/ParticleNode.h"

#include <gtest/gtest.h>

namespace bath_test {
namespace {

TEST(BathSponge, EachLegFadesPuffsAndCleansInThirtyFiveScrubs) {
    struct Case {
        const char* leg;
        int side;  // 0 left, 1 right
        eng::Vec2 finger;
    };
    for (const Case& c : {Case{"left", 0, {280, 200}}, Case{"right", 1, {540, 200}}}) {
        SCOPED_TRACE(c.leg);
        BathRun run;
        run.waitForTouches();
        run.hold(run.layout().sponge);
        // Picked up, the legs grow out of the water.
        run.wait(0.2);
        for (int i = 0; i < 6; ++i) EXPECT_GT(run.layout().legImages[i]->getScaleX(), 0) << i;
        const Bath_View::Leg& leg = c.side ? run.level().rightLeg() : run.level().leftLeg();
        struct Step {
            int scrubs;
            int dirt;
            std::size_t puffs;
        };
        int done = 0;
        for (Step s : {Step{9, 255, 0}, Step{10, 200, 1}, Step{20, 150, 2}, Step{30, 100, 3},
                       Step{34, 100, 3}}) {
            run.rub(c.finger, s.scrubs - done);
            done = s.scrubs;
            EXPECT_EQ(leg.dirt->getOpacity(), s.dirt) << s.scrubs;
            EXPECT_EQ(leg.puffs.size(), s.puffs) << s.scrubs;
        }
        EXPECT_FALSE(c.side ? run.level().marks().rightLegScrubbed
                            : run.level().marks().leftLegScrubbed);
        run.rub(c.finger, 1);
        EXPECT_EQ(leg.dirt->getOpacity(), 0);
        EXPECT_TRUE(c.side ? run.level().marks().rightLegScrubbed
                           : run.level().marks().leftLegScrubbed);
        EXPECT_GT(run.designPosition(leg.zone).y, 5000) << "the clean leg's zone is still in reach";
        run.wait(0.25);
        for (eng::ParticleNode* puff : leg.puffs) {
            EXPECT_FALSE(puff->isVisible());
            EXPECT_FALSE(puff->isActive());
        }
        // More scrubbing counts no further.
        run.rub(c.finger, 5);
        EXPECT_EQ(leg.scrubs, 35);
        run.lift();
        for (int i = 0; i < 6; ++i) EXPECT_EQ(run.layout().legImages[i]->getScaleX(), 0) << i;
        EXPECT_NEAR(run.designPosition(run.layout().sponge).x, BathLayout::kSpongeHome.x, 0.01);
    }
}

TEST(BathSponge, BothLegsCleanEndTheTaskAndScrubCountsSurviveALift) {
    BathRun run;
    run.waitForTouches();
    run.hold(run.layout().sponge);
    run.rub({280, 200}, 20);
    run.lift();
    run.waitForTouches();
    EXPECT_EQ(run.level().leftLeg().scrubs, 20);
    run.scrubLegs();
    EXPECT_TRUE(run.level().marks().leftLegScrubbed);
    EXPECT_TRUE(run.level().marks().rightLegScrubbed);
    EXPECT_EQ(run.level().grabs().sponge, 0);
    run.wait(4);
    EXPECT_EQ(run.timesPlayed("BathView_baby is enjoying.mp3"), 1);
    // Later pick-ups no longer point at the legs.
    run.hold(run.layout().sponge);
    EXPECT_FALSE(run.layout().hand->isVisible());
    run.lift();
}

// Happy (both body dirts rinsed) and calm, a task end makes the baby clap;
// the claps' loops end 1.49 s later.
TEST(BathSponge, HappyCalmBabyClapsAtTheSpongeEnd) {
    BathRun run;
    run.waitForTouches();
    run.soapAll();
    run.rinseSoap();
    ASSERT_TRUE(run.level().happy());
    // Calm a cry first, so neither the crying nor the eye rolling is due during the clap.
    run.waitUntil([&] { return run.level().baby()->currentAnimationName() == "crying_ani"; }, 30,
                  "crying");
    run.tapNowhere();
    run.scrubLegs();
    run.waitUntil([&] { return run.animationsSet("clapping_ani") > 0; }, 2, "clapping");
    std::vector<unsigned> claps = run.playIds("BABY clapping ani.mp3");
    std::vector<unsigned> smiles = run.playIds("BABY clapping AMILE ani.mp3");
    ASSERT_EQ(claps.size(), 1u);
    ASSERT_EQ(smiles.size(), 1u);
    run.wait(2);
    double clapped = -1, ended = -1;
    for (const eng::Json& e : run.events("anim")) {
        if (e["op"] == "set" && e["name"] == "clapping_ani") clapped = e["t"].get<double>();
    }
    for (const eng::Json& e : run.events("sound")) {
        if (e["op"] == "stop" && e["id"].get<unsigned>() == claps[0]) ended = e["t"].get<double>();
    }
    EXPECT_NEAR(ended - clapped, 1.49, 1.0 / 60);
    EXPECT_TRUE(run.stopped(smiles[0]));
    EXPECT_EQ(run.level().baby()->currentAnimationName(), "happy_idle");
}

}  // namespace
}  // namespace bath_test
