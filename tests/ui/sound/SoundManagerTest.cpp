/*
 * Runs a SoundManager on the test clock and checks which clips start, how loud the song is and
 * what lands in Preferences. The fixture listens to AudioSource::OnPlayed and gathers clip names
 * in one vector, which a test reads whole or empties with TakePlayed between steps. Requests go to
 * the manager directly or through Sound(), and the toggles are built once it exists. A test that
 * needs stored switches writes them before StartManager, so that they are there from the manager's
 * first moment.
 */
#include "ui/sound/SoundManager.h"

#include "engine/storage/Preferences.h"
#include "game/hubs/GameEvents.h"
#include "support/EngineTest.h"
#include "ui/sound/SoundToggles.h"

namespace quorvel {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

class SoundManagerTest : public EngineTest {
protected:
    // Subscribes before a test can build a manager, so clips that play during start-up are
    // recorded too.
    SoundManagerTest()
    {
        AudioSource::OnPlayed().Add(owner, [this](std::string_view clip) { played.emplace_back(clip); });
    }

    static SoundManager& StartManager() { return Scene::Root().AddChild<SoundManager>("Sound"); }

    template <class T>
    T& StartToggle()
    {
        SceneObject& object = Scene::Root().AddChild("Toggle");
        T& toggle = object.Add<T>(object.AddChild<Button>("On"), object.AddChild<Button>("Off"));
        // The step comes before the return, so a caller finds the two buttons already matching the
        // stored switch.
        Step();
        return toggle;
    }

    // Leaves the vector empty, so the next call returns just the clips that started after this
    // one.
    std::vector<std::string> TakePlayed() { return std::exchange(played, {}); }

    std::vector<std::string> played;
};

TEST_F(SoundManagerTest, AFirstRunStoresBothSwitchesAndFadesTheHomeSongIn)
{
    const SoundManager& sound = StartManager();
    EXPECT_EQ(Preferences::GetInt("USER_BGM"), 1);
    EXPECT_EQ(Preferences::GetInt("USER_VOLUMN"), 1);

    // The song is still silent at 0.9 s and has started by 1.1 s, when its volume is below 0.3; a
    // second later it is full.
    RunFor(0.9f);
    EXPECT_THAT(played, IsEmpty());
    RunFor(0.2f);
    EXPECT_THAT(played, ElementsAre("sound/home"));
    EXPECT_LT(sound.BGAudioSource->Volume(), 0.3f);
    RunFor(1);
    EXPECT_EQ(sound.BGAudioSource->Volume(), 1);
}

TEST_F(SoundManagerTest, StoredSwitchesSilenceEverything)
{
    // A music switch of 2 is neither 0 nor 1, and the test expects it to silence the song as a 0
    // would.
    Preferences::SetInt("USER_BGM", 2);
    Preferences::SetInt("USER_VOLUMN", 0);
    EXPECT_FALSE(StartManager().PlaySfx(SoundManager::SfxHint));
    Sound().PlaySongWinScreen();
    RunFor(3);
    EXPECT_THAT(played, IsEmpty());
}

TEST_F(SoundManagerTest, TheLastOfOverlappingSongChangesIsHeard)
{
    const SoundManager& sound = StartManager();
    // The second request comes at 0.5 s, before the home song has started, and the third 0.8 s
    // after that, so the changes overlap.
    RunFor(0.5f);
    Sound().PlaySongActionPhaseDailyChallenge();
    RunFor(0.8f);
    Sound().PlaySongWinScreen();
    RunFor(3);
    EXPECT_EQ(sound.BGAudioSource->Clip(), "sound/win");
    EXPECT_EQ(sound.BGAudioSource->Volume(), 1);
}

TEST_F(SoundManagerTest, AnAdMutesTheMusicAndOnlyAChangeThatItInterruptedIsMadeUp)
{
    SoundManager& sound = StartManager();
    // Asks for a song while the ad shows, then leaves 3 s after it for whatever the manager still
    // wants to play.
    const auto showAd = [&] {
        sound.PauseSoundShowAds();
        EXPECT_TRUE(sound.BGAudioSource->IsMuted());
        sound.PlaySongWinScreen();
        RunFor(2);
        sound.UnPauseShowAds();
        EXPECT_FALSE(sound.BGAudioSource->IsMuted());
        RunFor(3);
    };
    // No time has passed since the start, so the ad cuts off the first song change and a gameplay
    // song makes up for it. By the second ad no change is under way, and the win song asked for
    // during the ad is dropped.
    showAd();
    EXPECT_THAT(TakePlayed(), ElementsAre(StartsWith("sound/play-")));
    showAd();
    EXPECT_THAT(TakePlayed(), IsEmpty());
}

TEST_F(SoundManagerTest, EffectSourcesGrowOnlyWhenAllAreBusy)
{
    const SoundManager& sound = StartManager();
    // The second round must find the three sources of the first idle again and add none.
    for (int round = 0; round < 2; ++round) {
        Sound().PlaySfxSelectLetters(1);
        // Numbers out of range are held at the ends: 99 plays clip 9, and -1 below plays clip 0.
        Sound().PlaySfxSelectLetters(99);
        Sound().PlaySfxDeselectLetters(-1);
        EXPECT_THAT(TakePlayed(),
                    ElementsAre("sound/select-letter-1", "sound/select-letter-9", "sound/deselect-letter-0"));
        EXPECT_EQ(sound.SfxAudioSource.size(), 3u);
        // Lets the effects run out; the home song starts in this time as well, so its clip is
        // thrown away before the next round.
        RunFor(3);
        TakePlayed();
    }
}

TEST_F(SoundManagerTest, ContinuingResumesOnlyWhatIsSwitchedOn)
{
    SoundManager& sound = StartManager();
    RunFor(2);
    const Ref<AudioSource> effect = sound.PlaySfx(SoundManager::SfxGameWin);
    sound.PauseAllSounds();
    // Switched off during the pause, so continuing must bring back the effect but not the song.
    sound.EnableBGM(false);
    RunFor(10);
    EXPECT_FALSE(effect->IsPlaying());

    sound.ContinueSounds();
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_FALSE(sound.BGAudioSource->IsPlaying());
    sound.StopAllSounds();
    EXPECT_FALSE(effect->IsPlaying());
}

TEST_F(SoundManagerTest, TheMusicToggleStoresReportsAndStartsAGameplaySong)
{
    Preferences::SetInt("USER_BGM", 0);
    std::vector<std::string> taps;
    GameE().ButtonTap.Add(owner, [&](const std::string& id) { taps.push_back(id); });
    const SoundManager& sound = StartManager();
    const auto& toggle = StartToggle<BGMSliderHelper>();
    // The button that shows stands for the present state: with music off, ButtonOff is visible and
    // a click on it turns music on.
    EXPECT_FALSE(toggle.ButtonOn->Object().IsActive());
    TakePlayed();

    toggle.ButtonOff->Click();
    RunFor(3);
    EXPECT_THAT(TakePlayed(), ElementsAre("sound/button", StartsWith("sound/play-")));
    EXPECT_EQ(Preferences::GetInt("USER_BGM"), 1);
    EXPECT_FALSE(toggle.ButtonOff->Object().IsActive());

    toggle.ButtonOn->Click();
    // Effects are a separate switch and still on, so the click is heard although it silences the
    // music.
    EXPECT_THAT(TakePlayed(), ElementsAre("sound/button"));
    EXPECT_TRUE(sound.BGAudioSource->IsMuted());
    EXPECT_EQ(Preferences::GetInt("USER_BGM"), 0);
    EXPECT_THAT(taps, ElementsAre("btn_setting_turnon_bgm", "btn_setting_turnoff_bgm"));
}

TEST_F(SoundManagerTest, TheEffectsToggleIsHeardOnlyWhenItGoesOn)
{
    StartManager();
    auto& toggle = StartToggle<VolumeSliderHelper>();
    TakePlayed();

    toggle.Toggle();
    EXPECT_THAT(TakePlayed(), IsEmpty());
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Preferences::GetInt("USER_VOLUMN", -1), 0);
    toggle.Toggle();
    EXPECT_THAT(TakePlayed(), ElementsAre("sound/button"));
}

} // namespace
} // namespace quorvel
