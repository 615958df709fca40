#include "app/SettingsSetup.h"

#include "platform/settings/Settings.h"

bool SetUpSettings(const Options& /*options*/, std::string& /*error*/) {
  Settings::UseInMemory();
  return true;
}
