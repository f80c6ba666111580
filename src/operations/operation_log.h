// What a removal or a restore did, written to the event log from the
// outcomes the operations report, for the menu and the command line alike.
#pragma once

#include "backup/skin_backup.h"
#include "operations/removal.h"
#include "operations/installation_lock.h"
#include "operations/removal_need.h"
#include "settings/installation_context.h"

void LogRemoval(const Installation& installation, const RemovalOutcome& outcome);
void LogRestore(const Installation& installation, const RestoreOutcome& outcome);

// The guard ended the messenger; a removal found nothing to do; the work
// went on in a copy started as administrator.
void LogMessengerEnded();
void LogMessengerStarted();
void LogNothingToDo(NoWork why);
void LogUnknownLayout(platform::WideView skinPath);
// A skin file that is no skin, found by the check for work.
void LogDamagedSkin(platform::WideView skinPath);
void LogRelaunched();
// The copy ended with `exitCode` and no result of that code.
void LogCopyEndedWithoutResult(int exitCode);
// The run gave up waiting for another one on the same installation;
// `operation` is log_text::kRemoval or kRestore.
void LogAnotherRunWorking(const char16_t* operation);

// The log's line when `take` gave up waiting for another run.
void LogLockTake(RunLockTake take, const char16_t* operation);
