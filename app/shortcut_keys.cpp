/*
 * Answers the player's shortcut keys through the application's OnShortCut, held from constructor
 * to destructor; the toggles read the present state from the backend or the sound system and set
 * its opposite, so no copy is kept here.
 */
#include "app/shortcut_keys.h"

ShortcutKeys::ShortcutKeys(toolkit::TApplication& application, sound::SoundSystem& sound, const RecordKeeper& records,
                           const std::string& asset_dir)
    : application_(application), sound_(sound), records_(records), help_box_(asset_dir) {
  application_.OnShortCut = [this](const toolkit::InputEvent& key, bool& handled) { KeyDown(key, handled); };
}

ShortcutKeys::~ShortcutKeys() { application_.OnShortCut = nullptr; }

void ShortcutKeys::KeyDown(const toolkit::InputEvent& key, bool& handled) {
  if (key.key != toolkit::VK_F1 && key.key != toolkit::VK_F11 && key.key != kMuteKey) return;
  // Set before the repeat check, so a held key's repeats count as handled too.
  handled = true;
  // A held key switches once, not back and forth with the keyboard's repeat.
  if (key.repeat) return;
  if (key.key == toolkit::VK_F1) help_box_.Show(application_, records_.Records(), !sound_.Muted());
  if (key.key == toolkit::VK_F11) application_.GetBackend().SetFullScreen(!application_.GetBackend().FullScreen());
  if (key.key == kMuteKey) sound_.SetMuted(!sound_.Muted());
}
