/*
 * Takes the installation's lock with console reporting, logs only the AnotherRun result, and hands
 * the result back unchanged.
 */
#include "app/run_lock.h"

#include "app/console_reporter.h"
#include "app/operation_log.h"

RunLockTake TakeRunLock(const char16_t* operation) {
  const RunLockTake take = TakeInstallationLock(ConsoleReporter());
  LogLockTake(take, operation);
  return take;
}

void LogLockTake(RunLockTake take, const char16_t* operation) {
  if (take == RunLockTake::AnotherRun) LogAnotherRunWorking(operation);
}
