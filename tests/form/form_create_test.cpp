// The window's creation: the pictures cut from the sheet, the sound files, and the window it opens.
#include <gtest/gtest.h>

#include <filesystem>

#include "layout/sheet_layout.h"
#include "sound/recording_sound_device.h"
#include "tests/sound/sound_fixture.h"
#include "tests/support/machine.h"
#include "tests/support/test_sheet.h"

using testing_support::Machine;

namespace {

// Every pixel of the image must come from the same pixel of its rectangle of the sheet.
void ExpectCutFrom(const TBitmap& image, const sheet::Box& box, const std::string& name) {
  ASSERT_EQ(image.Width(), box.Width()) << name;
  ASSERT_EQ(image.Height(), box.Height()) << name;
  for (int y = 0; y < box.Height(); ++y)
    for (int x = 0; x < box.Width(); ++x)
      ASSERT_EQ(image.Pixels().Pixel(x, y), testing_support::SheetColour(box.left + x, box.top + y))
          << name << " at " << x << "," << y;
}

TEST(FormCreate, CutsEveryPictureFromItsRectangle) {
  Machine m;
  TForm1& f = m.form();
  const TBitmap* images[] = {f.BackgroundImage.get(),        f.DigitStrip1.get(),          f.DigitStrip2.get(),
                             f.TopPanelFlashImage.get(),     f.TopPanelImage.get(),        f.DataButtonImage.get(),
                             f.DataButtonPressedImage.get(), f.LeverImage.get(),           f.LeverPulledImage.get(),
                             f.StopButtonLitImage.get(),     f.StopButtonImage.get(),      f.JacLampsSpentImage.get(),
                             f.JacLampsStartImage.get(),     f.BigLampsSpentImage.get(),   f.BigLampsStartImage.get(),
                             f.HistoryBigIcon.get(),         f.HistoryRegIcon.get(),       f.PayoutMedalImages[0].get(),
                             f.PayoutMedalImages[1].get(),   f.PayoutMedalImages[2].get(), f.PayoutMedalImages[3].get(),
                             f.BetLampRestImage.get(),       f.BetLampFlashImage.get()};
  for (size_t i = 0; i < sheet::kPictures.size(); ++i)
    ExpectCutFrom(*images[i], sheet::kPictures[i].box, std::string(sheet::kPictures[i].name));
}

// A sound file far bigger than any cue (4 GB, sparse) is refused unread like an unreadable one:
// no message, and the form runs on with that one sound silent.
TEST(FormCreate, AHugeSoundFileIsSilentWithoutAMessage) {
  platform::VirtualClock clock(1000);
  sound::RecordingSoundSystem system(clock);
  MachineConfig config;
  config.asset_dir = testing_support::MakeAssetDir();
  sound_fixture::WriteSoundFiles(config.asset_dir, system);
  std::error_code error;
  std::filesystem::resize_file(config.asset_dir + "/w05.wav", (uint64_t{1} << 32) + 16, error);
  if (error) GTEST_SKIP() << "no sparse files here: " << error.message();
  Machine m(config, system, &clock);
  EXPECT_TRUE(m.backend().MessageBoxes().empty());
  EXPECT_FALSE(m.form().DSBuffer5->Initialized());
  EXPECT_TRUE(m.form().DSBuffer4->Initialized());
  EXPECT_TRUE(m.form().DSBuffer6->Initialized());
}

// The machine's initial state is tested on the machine; the window opens narrow, with its title.
TEST(FormCreate, OpensNarrowWithTheGamesTitle) {
  Machine m;
  TForm1& f = m.form();
  EXPECT_EQ(f.Width(), 328);
  EXPECT_EQ(m.backend().Caption(), "ぱちすろ \"ルミナリオ\"  Ver.1.06");
}

}  // namespace
