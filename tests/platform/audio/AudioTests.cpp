/*
 * Exercises the audio path from bytes to sound: WAV decoding, clip lookup by name, source playback
 * and mixing. Wav builds files in memory for the decoder tests, while AudioRun sets up a scene
 * with a mixer and a recorder for the rest. The tests look at playback from two sides, the
 * recorder's log of play, stop and one-shot events and the samples that Mix writes. Playback time
 * follows the frames until Mix is first called, and from then on it follows the mixed samples, so
 * tests that call Peak or Mix also move the sources forward.
 */
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/ContentPaths.h"
#include "support/SceneTestContext.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace bw::test {
namespace {

// A run with the audio module, a mixer and a recorder.
struct AudioRun {
    AudioRun() {
        RegisterAudioModule();
        c = std::make_unique<SceneTestContext>();
        mixer = &c->GetEngine().AddSubsystem<AudioMixer>();
        recorder = &c->GetEngine().AddSubsystem<AudioRecorder>();
    }
    // A source on a new object, configured before it is created (as the scene loader does).
    AudioSource& Source(const std::string& object, const std::string& clip, bool playOnCreate = false) {
        // The object is inactive while the component is added, so Clip and PlayOnCreate are
        // already set when activation brings the source to life. Adding it to an active object
        // would create it with no clip, as AddedAtRunTimeItPlaysAClipSetInCode shows.
        SceneObject& o = c->Create(object);
        o.SetActive(false);
        auto& source = o.AddComponent<AudioSource>();
        source.Clip = clip;
        source.PlayOnCreate = playOnCreate;
        o.SetActive(true);
        return source;
    }
    // Mixes the next stretch of interleaved stereo and returns its largest absolute sample. Each
    // call also advances playback, by 512 / 44100 or about 11.6 ms at the default size.
    float Peak(size_t frames = 512) {
        // Filled with 1 and not 0, so a mixer that left the buffer untouched would give a peak of
        // 1 and fail the silence checks.
        std::vector<float> out(2 * frames, 1.0f);
        mixer->Mix(out.data(), frames, 44100);
        float peak = 0;
        for (float v : out) peak = std::max(peak, std::fabs(v));
        return peak;
    }
    std::unique_ptr<SceneTestContext> c;
    AudioMixer* mixer = nullptr;
    AudioRecorder* recorder = nullptr;
};

// Builds a PCM WAV file with a 44-byte header, all numbers little-endian. Samples are interleaved
// by channel. With 8 bits they are raw unsigned bytes with silence at 128; any other depth is
// written as signed 16-bit, so tests that need another depth patch the header afterwards.
std::vector<uint8_t> Wav(int channels, int bits, int rate, const std::vector<int>& samples) {
    auto u32 = [](std::vector<uint8_t>& b, uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [](std::vector<uint8_t>& b, uint32_t v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    };
    std::vector<uint8_t> data;
    for (int s : samples) {
        if (bits == 8) {
            data.push_back(static_cast<uint8_t>(s));
        } else {
            u16(data, static_cast<uint16_t>(static_cast<int16_t>(s)));
        }
    }
    std::vector<uint8_t> b{'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the fmt chunk and 8 for
    // the data chunk header make 36, plus the samples.
    u32(b, static_cast<uint32_t>(36 + data.size()));
    for (char ch : std::string("WAVEfmt ")) b.push_back(static_cast<uint8_t>(ch));
    // Size of the fmt body that follows, and then format code 1, which is PCM.
    u32(b, 16);
    u16(b, 1);
    u16(b, static_cast<uint32_t>(channels));
    u32(b, static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame: 22050 Hz stereo at 16 bits gives 88200 and 4.
    u32(b, static_cast<uint32_t>(rate * channels * bits / 8));
    u16(b, static_cast<uint32_t>(channels * bits / 8));
    u16(b, static_cast<uint32_t>(bits));
    for (char ch : std::string("data")) b.push_back(static_cast<uint8_t>(ch));
    u32(b, static_cast<uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

TEST(AudioClip, DecodesEightAndSixteenBitMonoAndStereo) {
    auto mono8 = AudioClip::DecodeWav(Wav(1, 8, 8000, {128, 255, 0, 192}), "sounds/Click.wav");
    ASSERT_TRUE(mono8.Ok()) << mono8.Error();
    // The clip name drops both folder and extension.
    EXPECT_EQ((*mono8)->name, "Click");
    EXPECT_EQ((*mono8)->Frames(), 4u);
    // Unsigned bytes map as (v - 128) / 128, so 255 gives 127/128 and 192 gives 0.5. Dividing by a
    // power of two is exact in float, which allows a plain equality check.
    EXPECT_EQ((*mono8)->samples, (std::vector<float>{0, 127.0f / 128, -1, 0.5f}));

    auto stereo16 = AudioClip::DecodeWav(Wav(2, 16, 22050, {16384, -32768, 0, 32767}), "Splash");
    ASSERT_TRUE(stereo16.Ok()) << stereo16.Error();
    EXPECT_EQ((*stereo16)->channels, 2);
    // Four samples over two channels make two frames.
    EXPECT_EQ((*stereo16)->Frames(), 2u);
    EXPECT_EQ((*stereo16)->sampleRate, 22050);
    // 16-bit samples are scaled by 32768: 16384 becomes 0.5 and -32768 becomes -1.
    EXPECT_FLOAT_EQ((*stereo16)->samples[0], 0.5f);
    EXPECT_FLOAT_EQ((*stereo16)->samples[1], -1.0f);
}

TEST(AudioClip, RejectsFilesThatAreNotPcmWave) {
    std::vector<uint8_t> float32 = Wav(1, 16, 8000, {0, 0});
    // Byte 20 is the low byte of the format code in the header that Wav writes; below, byte 22
    // belongs to the channel count and byte 34 to the bits per sample.
    float32[20] = 3;  // IEEE float encoding
    std::vector<uint8_t> surround = Wav(1, 16, 8000, {0});
    surround[22] = 6;
    std::vector<uint8_t> deep = Wav(1, 16, 8000, {0});
    deep[34] = 24;
    std::vector<uint8_t> noData = Wav(1, 16, 8000, {});
    // The data chunk header starts at byte 36, so cutting there leaves a complete fmt chunk with
    // nothing after it.
    noData.resize(36);
    const struct {
        std::vector<uint8_t> bytes;
        const char* error;
    } cases[] = {
        {{'I', 'D', '3', 4, 0, 0, 0, 0, 0, 0, 0, 0}, "not a RIFF/WAVE file"},
        {{}, "not a RIFF/WAVE file"},
        {float32, "unsupported encoding 3"},
        {surround, "unsupported channel count 6"},
        {deep, "unsupported sample size 24 bits"},
        {noData, "no data chunk"},
    };
    for (const auto& c : cases) {
        auto clip = AudioClip::DecodeWav(c.bytes, "x.wav");
        ASSERT_FALSE(clip.Ok()) << c.error;
        EXPECT_NE(clip.Error().find(c.error), std::string::npos) << clip.Error();
    }
}

TEST(AudioSource, AMissingOrBadFileLogsOneErrorNamingFileAndObjectThenPlaysSilence) {
    TempDir dir;
    std::filesystem::create_directories(dir / "sounds");
    std::ofstream(dir / "sounds" / "Fake.wav") << "this is text, not sound";
    // The content root is process-wide, so it is set before any source looks for its clip and
    // reset below to keep the temporary folder from leaking into other tests.
    ContentPaths::SetRoot(dir.Path());
    AudioRun run;
    AudioSource& bowl = run.Source("FoodBowl", "NoSuchSound");
    AudioSource& radio = run.Source("Radio", "Fake");
    AudioSource& sneaky = run.Source("Sneaky", "../sounds/Fake");
    bowl.Play();
    bowl.Play();
    radio.Play();
    sneaky.Play();
    ContentPaths::SetRoot({});
    const auto& logs = run.c->Logs();
    // Three sources with one error each: the second Play on the bowl adds none.
    EXPECT_EQ(logs.Count(LogLevel::Error), 3u);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "sounds/NoSuchSound.wav wanted by \"FoodBowl\": file not found"));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "sounds/Fake.wav wanted by \"Radio\": not a RIFF/WAVE file"));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "wanted by \"Sneaky\": not a content path"));
    // A failed load leaves a placeholder clip, so Play still works and is recorded, but it mixes
    // to silence.
    EXPECT_TRUE(bowl.GetClip()->placeholder);
    EXPECT_TRUE(run.recorder->Contains(AudioEventKind::Play, "NoSuchSound", "FoodBowl"));
    EXPECT_EQ(run.Peak(), 0.0f);
    // No Play is needed here: bringing the source to life is enough to look up the clip and log
    // the error. The logs reference is live, so it sees the new line.
    run.Source("OtherBowl", "NoSuchSound");
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "wanted by \"OtherBowl\"")) << "each object that wants it is told";
}

TEST(AudioSource, OneShotsAndPlayIfNotPlayingAreRecorded) {
    AudioRun run;
    AudioSource& pet = run.Source("CharController", "Meow");
    pet.PlayOneShot("Coin", 1.0f);
    pet.PlayOneShot("Thud", 0.5f);
    // Called twice in the same frame and again one step later; only the first call may start the
    // clip.
    pet.PlayIfNotPlaying();
    pet.PlayIfNotPlaying();
    run.c->Step();
    pet.PlayIfNotPlaying();
    EXPECT_EQ(run.recorder->Count(AudioEventKind::OneShot, "Coin"), 1u);
    EXPECT_TRUE(run.recorder->Contains(AudioEventKind::OneShot, "Thud", "CharController"));
    // Events are kept in call order, so index 1 is Thud, after Coin at 0.
    EXPECT_FLOAT_EQ(run.recorder->Events()[1].volume, 0.5f);
    EXPECT_EQ(run.recorder->Count(AudioEventKind::Play, "Meow"), 1u) << "already playing: no restart";
    EXPECT_TRUE(pet.IsPlaying());
    // Half a second outlasts Meow and both one-shots, so the source is idle and the next
    // PlayIfNotPlaying starts a second Play.
    run.c->Simulate(0.5f);  // Meow lasts 0.45 s
    EXPECT_FALSE(pet.IsPlaying());
    EXPECT_EQ(pet.OneShotCount(), 0u);
    pet.PlayIfNotPlaying();
    EXPECT_EQ(run.recorder->Count(AudioEventKind::Play, "Meow"), 2u);
    pet.Stop();
    EXPECT_EQ(run.recorder->Lines().back(), "Stop Meow on CharController");
}

TEST(AudioSource, PlayOnCreateStartsWhenEnabledAndDisablingStops) {
    AudioRun run;
    AudioSource& splash = run.Source("SplashSound", "Splash", true);
    EXPECT_TRUE(splash.IsPlaying());
    splash.SetEnabled(false);
    EXPECT_FALSE(splash.IsPlaying());
    splash.SetEnabled(true);
    EXPECT_TRUE(splash.IsPlaying()) << "enabling a play-on-create source starts it again";
    EXPECT_EQ(run.recorder->Lines(),
              (std::vector<std::string>{"Play Splash on SplashSound", "Stop Splash on SplashSound",
                                        "Play Splash on SplashSound"}));
    // Destroying a source that is still playing must record its Stop and take it out of the mixer.
    // The check comes after a step, so it doesn't demand that removal is immediate.
    run.c->GetScene().Destroy(splash.Object());
    run.c->Step();
    EXPECT_EQ(run.mixer->SourceCount(), 0u);
    EXPECT_EQ(run.recorder->Lines().back(), "Stop Splash on SplashSound");
}

TEST(AudioSource, AddedAtRunTimeItPlaysAClipSetInCode) {
    AudioRun run;
    SceneObject& pet = run.c->Create("Puppy");
    auto& source = pet.AddComponent<AudioSource>();
    EXPECT_FALSE(source.IsPlaying()) << "no clip yet";
    source.SetClip("Bark");
    source.Loop = true;
    source.Play();
    // About five rounds of the clip; Time wraps at each one, so it stays below the clip length.
    run.c->Simulate(1.0f);  // Bark lasts 0.2 s
    EXPECT_TRUE(source.IsPlaying()) << "looping";
    EXPECT_LT(source.Time(), 0.2);
}

TEST(AudioMixer, APlayingSourceIsHeardAndAMutedOneIsSilent) {
    AudioRun run;
    AudioSource& music = run.Source("GameMusic", "GameMusic", true);
    // Looping keeps the music going through the repeated Peak calls, so a zero can only come from
    // muting, volume or Stop.
    music.Loop = true;
    const float loud = run.Peak();
    EXPECT_GT(loud, 0.05f);
    music.Volume = 0.25f;
    // Volume is picked up by the next Mix without a restart. The tolerance is there because each
    // Peak hears a later part of the clip, whose own peak may differ a little.
    EXPECT_NEAR(run.Peak(), loud * 0.25f, 0.02f);
    music.Mute = true;
    EXPECT_EQ(run.Peak(), 0.0f);
    EXPECT_TRUE(music.IsPlaying()) << "muted sources keep playing";
    music.Mute = false;
    run.mixer->SetMasterVolume(0);
    EXPECT_EQ(run.Peak(), 0.0f);
    run.mixer->SetMasterVolume(1);
    music.Stop();
    EXPECT_EQ(run.Peak(), 0.0f);
}

TEST(AudioMixer, MixingAdvancesPlaybackUntilTheClipEnds) {
    AudioRun run;
    AudioSource& coin = run.Source("Coin", "Coin");
    coin.Play();
    // Room for 4410 stereo frames, two floats each.
    std::vector<float> out(2 * 4410);
    run.mixer->Mix(out.data(), 4410, 44100);  // 0.1 s
    EXPECT_NEAR(coin.Time(), 0.1, 1e-3);
    run.c->Step(30);  // frame time no longer moves it once a device drives the mixer
    EXPECT_NEAR(coin.Time(), 0.1, 1e-3);
    // The second 0.1 s brings the total to 0.2 s, past the end of the clip, so the source stops by
    // itself.
    run.mixer->Mix(out.data(), 4410, 44100);  // Coin lasts 0.18 s
    EXPECT_FALSE(coin.IsPlaying());
}

}  // namespace
}  // namespace bw::test
