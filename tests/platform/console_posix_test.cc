#include "platform/console.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace platform {
namespace {

// Runs `body` in a child whose standard output is a pipe and whose input
// is `input`; returns everything it wrote, or "<failed>" when it did not
// exit with 0.
std::string OutputOf(const std::function<bool()>& body,
                     const std::string& input = std::string()) {
  int out[2], in[2];
  if (pipe(out) != 0 || pipe(in) != 0) return "<failed>";
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(in[0], STDIN_FILENO);
    close(out[0]), close(out[1]), close(in[0]), close(in[1]);
    _exit(body() ? 0 : 1);
  }
  close(out[1]);
  close(in[0]);
  // The input is small enough for the pipe's buffer.
  [[maybe_unused]] ssize_t sent = write(in[1], input.data(), input.size());
  close(in[1]);
  std::string output;
  char buffer[8192];
  ssize_t count = 0;
  while ((count = read(out[0], buffer, sizeof buffer)) > 0) {
    output.append(buffer, static_cast<std::size_t>(count));
  }
  close(out[0]);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    return "<failed>";
  }
  return output;
}

TEST(ConsoleTest, StdoutBytesGoOutUnchangedAndInFull) {
  // More than a pipe holds, so the writes have to wait and go on.
  std::string bytes(300 * 1024, 'x');
  bytes += "\r\n\n\xB1\xA4";
  EXPECT_EQ(OutputOf([&] { return WriteStdoutBytes(bytes); }), bytes);
}

TEST(ConsoleTest, PipeIsNoConsole) {
  EXPECT_EQ(OutputOf([] {
              ClearConsole();  // writes nothing to a pipe
              return !StdoutIsConsole() && !StdinIsConsole();
            }),
            "");
}

TEST(ConsoleTest, ConsoleTextIsUtf8) {
  EXPECT_EQ(OutputOf([] { return WriteConsoleText(u"\uAD11\uACE0 \uC81C\uAC70\n"); }),
            "\xEA\xB4\x91\xEA\xB3\xA0 \xEC\xA0\x9C\xEA\xB1\xB0\n");
}

TEST(ConsoleTest, ReadStdinReadsUntilTheEnd) {
  EXPECT_EQ(OutputOf(
                [] {
                  std::string all;
                  char buffer[3];
                  long count = 0;
                  while ((count = ReadStdin(buffer, sizeof buffer)) > 0) {
                    all.append(buffer, static_cast<std::size_t>(count));
                  }
                  return count == 0 && WriteStdoutBytes("[" + all + "]");
                },
                "1\nC:\\Tolvek\n"),
            "[1\nC:\\Tolvek\n]");
}

}  // namespace
}  // namespace platform
