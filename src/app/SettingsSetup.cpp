#include "app/SettingsSetup.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/engine/Application.h"
#include "platform/render/SdlWindow.h"
#include "platform/settings/Settings.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "platform/shake/ShakeStrength.h"
#include "shared/Product.h"

namespace {

constexpr const char* kFullscreenKey = "Fullscreen";

std::filesystem::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir) return entry->pw_dir;
  return {};
}

// --data-dir, else $XDG_DATA_HOME/<product>, else ~/.local/share/<product>. A relative
// XDG_DATA_HOME is to be ignored, as the base-directory convention says.
std::filesystem::path SettingsFolder(const Options& options) {
  if (!options.dataDir.empty()) return options.dataDir;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / Product::kId;
  std::filesystem::path home = HomeFolder();
  if (home.empty()) return {};
  return home / ".local" / "share" / Product::kId;
}

}  // namespace

bool SetUpSettings(const Options& options, std::string& error) {
  std::filesystem::path folder = SettingsFolder(options);
  if (folder.empty()) {
    error = "found no folder for the settings store: set HOME or XDG_DATA_HOME, or pass --data-dir DIR";
    return false;
  }
  SqliteSettingsStore::OpenResult opened = SqliteSettingsStore::Open(folder, Product::kStoreMark);
  if (!opened.store) {
    error = opened.error;
    return false;
  }
  // Said on the terminal, whatever the log does: the player's old file is now elsewhere.
  if (!opened.notice.empty()) std::fprintf(stderr, "skyfray: %s\n", opened.notice.c_str());
  Settings::Use(std::move(opened.store));
  return true;
}

void UseShakeSetting(const std::string& override) {
  ShakeStrength::SetSource([] {
    int stored = Settings::GetInt(ShakeStrength::kSettingKey, static_cast<int>(ShakeStrength::kDefault));
    // A value no control writes (an old or edited store) shakes as if never chosen.
    return ShakeStrength::FromInt(stored).value_or(ShakeStrength::kDefault);
  });
  ShakeStrength::SetOverride(ShakeStrength::FromName(override));
}

void UseFullscreenSetting(SdlWindow* window) {
  Application::SetFullscreenSwitch([window](bool on) {
    bool now = window ? window->SetFullscreen(on) : on;
    Settings::SetInt(kFullscreenKey, now ? 1 : 0);
    return now;
  });
  // Whatever the store holds, the window starts as the switch leaves it.
  Application::SetFullscreen(Settings::GetInt(kFullscreenKey, 0) != 0);
}
