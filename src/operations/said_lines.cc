/*
 * Keeps each reported line in the outcome before passing it on, and can join kept lines into one
 * text or replay them to another reporter.
 */
#include "operations/said_lines.h"

void KeepingReporter::Report(const ReportedLine& line) {
  outcome_.lines.push_back({line.meaning, platform::WideString(line.text), line.errorCode});
  frontEnd_.Report(line);
}

platform::WideString LinesText(const OperationOutcome& outcome) {
  platform::WideString text;
  for (const SaidLine& line : outcome.lines) text += line.text;
  return text;
}

void SayLines(Reporter& reporter, const std::vector<SaidLine>& lines) {
  for (const SaidLine& line : lines) reporter.Report({line.meaning, line.text, line.errorCode});
}
