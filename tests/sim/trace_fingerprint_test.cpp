// The machine's fingerprint: for a seed, the settings and a key script, the trace is the same to
// the last byte. A change meant to leave the machine alone must leave these hashes alone; a
// change of the machine on purpose updates them and says why in its commit.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "sim/play/input_script.h"
#include "tests/sim/sim_support.h"
#include "tests/support/sha256.h"

namespace {

TEST(TraceFingerprint, Sha256OfKnownText) {
  EXPECT_EQ(testing_support::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(testing_support::Sha256Hex(std::string(1000, 'a')),
            "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3");
}

// A player who presses at random: levers and stop buttons too early or while a reel slides (the
// machine refuses them), flags held and dropped by hand, the data panel opened and closed, auto
// mode now and then, and Esc at the end. std::mt19937 gives the same presses everywhere.
std::string RandomKeyScript(uint32_t seed, int presses) {
  std::mt19937 generator(seed);
  static const char* const kKeys[] = {"space", "space", "space", "b", "n", "m", "b", "n", "m", "q", "w", "v", "a"};
  std::ostringstream script;
  uint32_t t = 500;
  for (int i = 0; i < presses; ++i) {
    t += 30 + generator() % 1200;
    script << t << ' ' << kKeys[generator() % std::size(kKeys)] << '\n';
  }
  script << t + 2000 << " esc\n";
  return script.str();
}

struct FingerprintCase {
  const char* name;
  uint32_t seed;
  int speed, skip;
  long long games;     // game limit; 0: the script decides
  std::string script;  // empty: auto mode
  const char* sha256;
};

void PrintTo(const FingerprintCase& c, std::ostream* out) { *out << c.name; }

class TraceFingerprintTest : public testing::TestWithParam<FingerprintCase> {};

TEST_P(TraceFingerprintTest, TraceIsByteForByteTheRecordedOne) {
  const FingerprintCase& c = GetParam();
  sim::InputScript script;
  if (!c.script.empty()) {
    std::istringstream text(c.script);
    script = sim::ParseInputScript(text, c.name);
  }
  for (int threads : {1, 2}) {
    sim::SimulationSettings settings;
    settings.seed = c.seed;
    settings.machine.speed = c.speed;
    settings.machine.skip = c.skip;
    settings.threads = threads;
    if (c.games > 0) {
      settings.game_limit = c.games;
    } else {
      settings.game_limit.reset();
      settings.run_limit = 1;
    }
    if (!c.script.empty()) settings.input = &script;
    const sim_testing::Played played = sim_testing::PlayWithTrace(settings);
    EXPECT_EQ(testing_support::Sha256Hex(played.trace), c.sha256)
        << c.name << " on " << threads << " threads, " << played.result.stats.games << " games, " << played.trace.size()
        << " bytes";
  }
}

INSTANTIATE_TEST_SUITE_P(
    RecordedRuns, TraceFingerprintTest,
    testing::Values(FingerprintCase{"auto_defaults", 1, 2, 7, 3000, "",
                                    "b104135f8a4f4a90a75b7c0547f71f075e70ee98ff69355e20402e874ca4023d"},
                    FingerprintCase{"auto_skip10_speed0", 20261217, 0, 10, 3000, "",
                                    "de6db80ad285f07634196f870730fc8d1558f66a193c454e730398e5a2b5f7d3"},
                    FingerprintCase{"auto_skip1", 42, 2, 1, 1500, "",
                                    "d2e75a106a09ca72272ec4f7d1f690e32b719bb0683da181ec9802c06a790deb"},
                    FingerprintCase{"random_keys_a", 5, 2, 7, 0, RandomKeyScript(11, 600),
                                    "5d26aa348e171cb541a661386ecae29260319be868b8dcd3f3096e6b8a5d1c27"},
                    FingerprintCase{"random_keys_b", 9, 1, 4, 0, RandomKeyScript(12, 900),
                                    "f84162a5df405352baef575e045add5b751ccd1b667b839aff4e221ad709dea9"}),
    [](const testing::TestParamInfo<FingerprintCase>& param) { return std::string(param.param.name); });

}  // namespace
