/*
 * Settles which folder stands for the installation by testing whether the messenger's main
 * executable exists under it. A path option is made absolute first and then passes through the
 * same acceptance as any other given folder. The checks at the end judge an installation already
 * chosen and only report its state and source.
 */
#include "operations/install_folder.h"

#include "report/reporter.h"
#include "operations/messages.h"
#include "messenger/installation.h"
#include "platform/files.h"
#include "platform/full_path.h"
#include "settings/path_text.h"
#include "settings/installation_context.h"

namespace {

// Joins by plain concatenation, so the folder must already end in a backslash.
bool HoldsMessenger(WideView folder) {
  return platform::PathExists(WideString(folder) + WideString(messenger::kMainExecutable));
}

}  // namespace

std::optional<WideString> AcceptInstallFolder(Reporter& reporter, WideView given) {
  WideString folder = WithFinalBackslash(given);
  // The folder as given comes first: an installation that sits in a folder
  // named BIN is still taken as it always was.
  if (!HoldsMessenger(folder)) {
    if (std::optional<WideString> above = FolderAboveBin(given)) folder = *above;
  }
  if (!HoldsMessenger(folder)) {
    // After the fallback this names the folder above BIN, not the one given.
    Sayf(reporter, LineMeaning::Notice, operation_text::kFolderNotFound, folder + WideString(messenger::kMainExecutable));
    return std::nullopt;
  }
  return folder;
}

std::optional<WideString> AcceptPathOption(Reporter& reporter, WideView given) {
  const WideString full = platform::FullPathName(given);
  // No full path could be made, so the line shows the folder as it was given.
  if (full.empty()) {
    Sayf(reporter, LineMeaning::Notice, operation_text::kFolderNotFound, WithFinalBackslash(given) + WideString(messenger::kMainExecutable));
    return std::nullopt;
  }
  return AcceptInstallFolder(reporter, full);
}

WideString TypedFolder(WideView answer) {
  const auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
  while (!answer.empty() && blank(answer.front())) answer.remove_prefix(1);
  while (!answer.empty() && blank(answer.back())) answer.remove_suffix(1);
  // The size test keeps a lone quote from counting as both ends. Blanks inside the quotes stay,
  // since trimming came before.
  if (answer.size() >= 2 && answer.front() == u'"' && answer.back() == u'"') {
    answer = answer.substr(1, answer.size() - 2);
  }
  return WideString(answer);
}

InstallFolder CheckInstallFolder(const Installation& installation, bool fromPathOption) {
  InstallFolder result;
  result.state = FolderStateOf(installation);
  // The source stays None here, even with the path option.
  if (result.state == FolderState::Unknown) return result;
  result.source = fromPathOption ? FolderOrigin::Given : installation.folderOrigin;
  return result;
}

FolderState FolderStateOf(const Installation& installation) {
  if (installation.folder.empty()) return FolderState::Unknown;
  return platform::PathExists(installation.File(messenger::kMainExecutable)) ? FolderState::Found
                                                                             : FolderState::NoMessenger;
}
