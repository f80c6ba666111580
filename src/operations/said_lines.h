// Every line a driver says goes to the front end's reporter as it comes and
// is kept, with its meaning, in the outcome the driver returns.
#pragma once

#include "operations/operation_outcome.h"
#include "report/reporter.h"

class KeepingReporter final : public Reporter {
 public:
  KeepingReporter(Reporter& frontEnd, OperationOutcome& outcome)
      : frontEnd_(frontEnd), outcome_(outcome) {}
  void Report(const ReportedLine& line) override;

 private:
  Reporter& frontEnd_;
  OperationOutcome& outcome_;
};

// The lines one after the other, as the console printed them.
platform::WideString LinesText(const OperationOutcome& outcome);

// Lines that come from elsewhere (an administrator's copy) as if said here.
void SayLines(Reporter& reporter, const std::vector<SaidLine>& lines);
