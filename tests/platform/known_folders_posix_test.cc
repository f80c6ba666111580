/*
 * Checks which folder LocalAppDataFolder answers for five pairs of LOCALAPPDATA and HOME. A scoped
 * guard sets each variable for one pass of the loop and restores it at the end of that pass.
 */
#include "platform/known_folders.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace platform {
namespace {

// Sets or clears one environment variable for a test, and puts it back.
class EnvironmentValue {
 public:
  EnvironmentValue(const char* name, const char* value) : name_(name) {
    // Copied into a string, because the setenv or unsetenv below may invalidate the pointer that
    // getenv gave.
    if (const char* old = getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  EnvironmentValue(const EnvironmentValue&) = delete;
  EnvironmentValue& operator=(const EnvironmentValue&) = delete;
  ~EnvironmentValue() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name has to outlive the guard; the test passes literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(KnownFoldersPosixTest, LocalAppDataFromTheEnvironmentElseHome) {
  struct Case {
    const char* localAppData;
    const char* home;
    std::u16string folder;
  };
  // An empty LOCALAPPDATA counts as unset, and with HOME missing too the answer is empty.
  const Case cases[] = {
      {"/srv/u/appdata", "/home/u", u"/srv/u/appdata"},
      {"/srv/\xED\x86\xA8\xEB\xB2\xA1", nullptr, u"/srv/톨벡"},
      {"", "/home/u", u"/home/u/.local/share"},
      {nullptr, "/home/u", u"/home/u/.local/share"},
      {nullptr, nullptr, u""},
  };
  for (const Case& c : cases) {
    EnvironmentValue localAppData("LOCALAPPDATA", c.localAppData);
    EnvironmentValue home("HOME", c.home);
    EXPECT_EQ(LocalAppDataFolder(), c.folder) << (c.localAppData ? c.localAppData : "(unset)");
  }
}

}  // namespace
}  // namespace platform
