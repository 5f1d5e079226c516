#pragma once
// The keys the player has beside the machine's own: F1 shows the keys, how to play and the records
// in a box over the machine, F11 turns full screen on and off, S turns the sound off and on. The application hands them
// over before the machine's window sees any key, and they change nothing the machine does: a muted
// sound still plays out its time, and the window's picture and clicks are the same at any size.
#include <string>

#include "app/help_box.h"
#include "app/player_records.h"
#include "sound/sound_device.h"
#include "toolkit/application.h"

// S, for sound: M, the usual mute key, stops the right reel.
inline constexpr toolkit::WORD kMuteKey = 'S';

class ShortcutKeys {
 public:
  // Takes the application's OnShortCut for the life of the object; all three must outlive it. The
  // F1 box takes its pictures from the asset sheet in asset_dir.
  ShortcutKeys(toolkit::TApplication& application, sound::SoundSystem& sound, const RecordKeeper& records,
               const std::string& asset_dir);
  ~ShortcutKeys();
  ShortcutKeys(const ShortcutKeys&) = delete;
  ShortcutKeys& operator=(const ShortcutKeys&) = delete;

  void KeyDown(const toolkit::InputEvent& key, bool& handled);
  HelpBox& Help() { return help_box_; }

 private:
  toolkit::TApplication& application_;
  sound::SoundSystem& sound_;
  const RecordKeeper& records_;
  HelpBox help_box_;
};
