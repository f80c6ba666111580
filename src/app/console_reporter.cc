/*
 * Prints the text of each reported line through one shared reporter, created at its first use.
 */
#include "app/console_reporter.h"

#include "console/console_output.h"

namespace {

class PrintingReporter final : public Reporter {
 public:
  void Report(const ReportedLine& line) override { Print(line.text); }
};

}  // namespace

Reporter& ConsoleReporter() {
  static PrintingReporter reporter;
  return reporter;
}
