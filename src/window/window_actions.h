// What the window's buttons do, through the drivers the console's menu and
// command line call: each gives the driver's outcome and the lines it said
// (the console's words), and asks its questions through `Questions`.
// Called off the window's thread, one at a time.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "operations/operation_outcome.h"
#include "platform/files.h"
#include "platform/wide.h"
#include "settings/installation_context.h"
#include "settings/settings_store.h"
#include "window/window_model.h"

namespace window {

// Each answers yes (true) or no; asked from the thread the work runs on.
struct Questions {
  std::function<bool()> endMessenger;       // the messenger runs: end it?
  std::function<bool()> restoreAnyway;      // a backup is not the file's original
  std::function<bool()> runAsAdministrator;  // a write was refused for rights
};

// Called from the thread the work runs on with every line said so far,
// each time one more is said: the window shows them while the work waits
// (for another run's lock, for one).
using LinesSoFar = std::function<void(platform::WideView)>;

struct ActionResult {
  int exitCode = 0;            // the outcome's
  platform::WideString lines;  // every line said, LF line ends
  OperationOutcome outcome;
};

// What the window's run reads its installation from: the settings the
// start-up configured, and a folder picked in the window, which stands for
// the installation for the rest of the run. The window reads them again
// for every look and every operation, so that an edit of the settings file
// shows when the window gets the focus back.
struct RunSettings {
  SettingsStore store;
  std::optional<platform::WideString> picked;  // with its final backslash
};

// The installation as the settings give it now, at the picked folder when
// one was picked.
Installation FreshInstallation(RunSettings& settings);

// The installation folder, its skin files, the switches and the logon entry
// as they are now. Says nothing.
Snapshot ReadSnapshot(RunSettings& settings);

// The size and time of each skin file and each backup, to tell when the
// window gets the focus back whether they need to be judged again.
using Stamps = std::array<std::optional<platform::FileStamp>, 2 * kFileCount>;
Stamps StampFiles(RunSettings& settings);

// The removal: nothing is asked when there is nothing to do; a running
// messenger is ended only on yes, and no stops before anything is touched.
// With `restart`, a messenger it ended is started again once the edits are
// done, as /restart does.
ActionResult RemoveAds(RunSettings& settings, const Questions& ask,
                       const LinesSoFar& shown = {}, bool restart = false);

// The restore: a backup that is not the original of its file is moved back
// only on yes.
ActionResult RestoreSkins(RunSettings& settings, const Questions& ask,
                          const LinesSoFar& shown = {});

// The logon entry on or off, as /autostart does; with `folderChosen` the
// entry names the folder the window was given.
ActionResult SetAutostart(RunSettings& settings, bool on, bool folderChosen);

// A folder picked in the window: it, its BIN or its BIN\TolvekMain.exe
// means the installation, for this run only. One without the messenger is
// still shown, so that the window can say so beside it.
ActionResult ChooseFolder(RunSettings& settings, platform::WideView picked);

}  // namespace window
