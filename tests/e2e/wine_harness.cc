#include "wine_harness.h"

#include <algorithm>
#include <iostream>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <iconv.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

extern char** environ;

namespace e2e {

namespace {

// Throws for an unknown encoding or for text that the target cannot hold, so a test never goes on
// with half-converted bytes.
std::string Convert(const std::string& text, const char* from, const char* to) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open");
  // Sized so that one iconv call is enough, then cut to what was written. "abc" to UTF-16LE gets
  // 28 bytes, 22 are left over, and the result is 6 long.
  std::string out(text.size() * 4 + 16, '\0');
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();
  size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (r == static_cast<size_t>(-1)) throw std::runtime_error("iconv: cannot convert");
  out.resize(out.size() - outLeft);
  return out;
}

// Expects bare "\n" line ends: a "\r\n" already in the text would come out as "\r\r\n".
std::string WithCrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Owns one descriptor and closes it on destruction. Copying is deleted because two owners would
// close the same number twice, the second time perhaps someone else's file.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { Close(); }
  int get() const { return fd_; }
  // Can be called again at will: the -1 it leaves behind marks the descriptor as closed and also
  // tells RunOnce that the input is finished.
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

}  // namespace

// CTest names the prefix it gave a test as "id:N,slots:1" in this
// variable; prefix N > 0 is the first one's copy named with "-N".
const fs::path& WinePrefix() {
  static const fs::path prefix = [] {
    const char* given = std::getenv("CTEST_RESOURCE_GROUP_0_WINE_PREFIX");
    if (given == nullptr) return fs::path(TOLVEK_WINEPREFIX);
    const std::string_view value = given;
    const std::size_t end = value.find(',');
    if (value.substr(0, 3) != "id:" || end == std::string_view::npos || end == 3) {
      throw std::runtime_error("CTest gave no Wine prefix id: " + std::string(value));
    }
    const std::string id(value.substr(3, end - 3));
    return id == "0" ? fs::path(TOLVEK_WINEPREFIX) : fs::path(TOLVEK_WINEPREFIX "-" + id);
  }();
  return prefix;
}

namespace {

constexpr const char* kMarkerVariable = "TOLVEKNOAD_TEST_START_MARKER";

// Wine's environment for every run: this test prefix, no debug noise, the
// Korean locale, which gives the ANSI code page 949, and `extra`. A start
// marker comes only from `extra`.
std::vector<std::string> WineEnvironment(const std::vector<std::string>& extra) {
  std::vector<std::string> overrides = {"WINEPREFIX=" + WinePrefix().string(), "WINEDEBUG=-all",
                                        "LANG=ko_KR.UTF-8", "LC_ALL=ko_KR.UTF-8"};
  overrides.insert(overrides.end(), extra.begin(), extra.end());
  std::vector<std::string> dropped = {std::string(kMarkerVariable) + "="};
  for (const std::string& o : overrides) dropped.push_back(o.substr(0, o.find('=') + 1));
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    bool replaced = false;
    for (const std::string& name : dropped) {
      if (entry.compare(0, name.size(), name) == 0) replaced = true;
    }
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), overrides.begin(), overrides.end());
  return env;
}

// The result points into the strings and ends with the null that the spawn calls need. The caller
// keeps the vector alive and unchanged until then; the non-const reference stops a temporary from
// being passed.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

namespace {

// Declared ahead because RunProcess, which calls it, comes before its definition.
RunResult RunOnce(const std::vector<std::string>& argv, const fs::path& folder,
                  const std::string& input, int timeoutSeconds,
                  const std::vector<std::string>& extraEnvironment);

bool EndsWithExe(const std::string& name) {
  if (name.size() < 4) return false;
  std::string end = name.substr(name.size() - 4);
  // The detour over unsigned char is needed because tolower is undefined for negative char values,
  // which bytes of Korean names can be.
  for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return end == ".exe";
}

// Every .exe these tests run under Wine is one of ours (the tool, its twin,
// renamed copies, the test programs) and touches the start marker first;
// Wine's own commands (reg, cmd, taskkill) do not.
bool RunsAMarkingProgram(const std::vector<std::string>& argv) {
  // Looks at argv[0] and argv[1] alone. A command wrapped in runuser therefore does not count as
  // marking.
  return argv.size() > 1 && argv[0] == TOLVEK_WINE && EndsWithExe(argv[1]);
}

// Wine's own line that it could not find a program ("ShellExecuteEx ...
// file not found", in the prefix's language, from its fallback to
// start.exe): the only sign there is for its own commands.
bool WineSaidItCouldNotStart(const std::vector<std::string>& argv, const RunResult& result) {
  // A run that succeeded or timed out did start, whatever it printed, so the text is searched only
  // for the others.
  if (argv.empty() || argv[0] != TOLVEK_WINE || result.exitCode == 0 || result.timedOut) {
    return false;
  }
  const std::string_view kWineLine = "ShellExecuteEx";
  return result.out.find(kWineLine) != std::string::npos ||
         result.err.find(kWineLine) != std::string::npos;
}

// Wine's own reg says every failure in a line of its own ("reg: ..."): a
// reg that failed having printed nothing at all never ran.
bool RegFailedUnsaid(const std::vector<std::string>& argv, const RunResult& result) {
  return argv.size() > 1 && argv[0] == TOLVEK_WINE && argv[1] == "reg" && result.exitCode != 0 &&
         !result.timedOut && result.out.empty() && result.err.empty();
}

// A folder of this test program's own in the temporary folder, named
// `name` and the program's id, gone when the program ends.
class OwnFolder {
 public:
  explicit OwnFolder(const std::string& name)
      : path_(fs::temp_directory_path() / (name + std::to_string(::getpid()))) {
    fs::create_directories(path_);
  }
  OwnFolder(const OwnFolder&) = delete;
  OwnFolder& operator=(const OwnFolder&) = delete;
  ~OwnFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The next start marker's path, in a folder of its own.
fs::path NextMarker() {
  static const OwnFolder markers("tolvek-start-");
  static unsigned count = 0;
  return markers.path() / std::to_string(++count);
}

// Hands out a reference to the one stored path, which is how ScopedRetryLog redirects the log for
// a while.
fs::path& RetryLogPath() {
  static fs::path path = TOLVEK_WINE_RETRY_LOG;
  return path;
}

std::string CurrentTestName() {
  // Null when a run happens outside a test, for example in global set-up.
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  return test == nullptr ? std::string("(no test)")
                         : std::string(test->test_suite_name()) + "." + test->name();
}

// Writes the retry down where ./test sums it up (one line, in one write, as
// tests run in parallel) and fails the test at its second.
void CountRetry(const std::vector<std::string>& argv, const RunResult& result) {
  // Counts for the life of the test program, keyed by test; a test's first retry makes its entry
  // 1.
  static std::map<std::string, int> retriesPerTest;
  const std::string test = CurrentTestName();
  const int retries = ++retriesPerTest[test];
  std::cerr << "Wine did not start " << argv[1] << " (exit code " << result.exitCode
            << "): " << result.out << result.err << "trying again\n";
  const std::string line =
      test + "\t" + argv[1] + "\texit code " + std::to_string(result.exitCode) + "\n";
  // O_APPEND places each write at the current end of the file, so lines from parallel test
  // programs do not overwrite each other.
  Fd log(::open(RetryLogPath().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
  if (log.get() < 0 || ::write(log.get(), line.data(), line.size()) !=
                           static_cast<ssize_t>(line.size())) {
    ADD_FAILURE() << "cannot write the retry down in " << RetryLogPath();
  }
  if (retries > 1) {
    ADD_FAILURE() << "Wine was retried " << retries << " times in this test: more than once is "
                  << "not a passing hiccup";
  }
}

}  // namespace

// Remembers the path in force before changing it, so scopes can be nested and each puts back what
// it found.
ScopedRetryLog::ScopedRetryLog(const fs::path& path) : previous_(RetryLogPath()) {
  RetryLogPath() = path;
}

ScopedRetryLog::~ScopedRetryLog() { RetryLogPath() = previous_; }

// A run counts as not started only on positive evidence: a program of ours
// that left no start marker, Wine's own line for its own commands, or a
// reg that failed without its line. A
// run that ends with an error and prints nothing is the program's answer
// (under Wine exit codes arrive modulo 256: a code alone proves nothing).
// Such a run is tried again, up to twice more, and counted.
RunResult RunProcess(const std::vector<std::string>& argv, const fs::path& folder,
                     const std::string& input, int timeoutSeconds) {
  const bool marking = RunsAMarkingProgram(argv);
  for (int attempt = 1;; ++attempt) {
    const fs::path marker = marking ? NextMarker() : fs::path();
    std::vector<std::string> extra;
    if (marking) extra.push_back(std::string(kMarkerVariable) + "=" + WinPath(marker));
    RunResult result = RunOnce(argv, folder, input, timeoutSeconds, extra);
    result.attempts = attempt;
    const bool notStarted = marking ? !result.timedOut && !fs::exists(marker)
                                    : WineSaidItCouldNotStart(argv, result) || RegFailedUnsaid(argv, result);
    if (marking) fs::remove(marker);
    if (!notStarted || attempt == 3) return result;
    CountRetry(argv, result);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
}

namespace {

// What is left in a pipe whose writer has ended, without waiting for a
// writer that may still hold it.
void DrainInto(int fd, std::string& text) {
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  char buffer[65536];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

RunResult RunOnce(const std::vector<std::string>& argv, const fs::path& folder,
                  const std::string& input, int timeoutSeconds,
                  const std::vector<std::string>& extraEnvironment) {
  // A program may end before it has read all its input: the write then
  // fails with EPIPE instead of ending the test program.
  ::signal(SIGPIPE, SIG_IGN);
  int inPipe[2], outPipe[2], errPipe[2];
  if (::pipe2(inPipe, O_CLOEXEC) || ::pipe2(outPipe, O_CLOEXEC) || ::pipe2(errPipe, O_CLOEXEC)) {
    throw std::runtime_error("pipe");
  }
  Fd inRead(inPipe[0]), inWrite(inPipe[1]), outRead(outPipe[0]), outWrite(outPipe[1]),
      errRead(errPipe[0]), errWrite(errPipe[1]);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, inRead.get(), 0);
  posix_spawn_file_actions_adddup2(&actions, outWrite.get(), 1);
  posix_spawn_file_actions_adddup2(&actions, errWrite.get(), 2);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // Its own process group, so that a timeout ends Wine's helpers as well.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);

  std::vector<std::string> argStrings = argv;
  std::vector<char*> args = Pointers(argStrings);
  std::vector<std::string> envStrings = WineEnvironment(extraEnvironment);
  std::vector<char*> env = Pointers(envStrings);
  pid_t pid = 0;
  int spawned = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (spawned != 0) throw std::runtime_error("cannot start " + argv[0]);
  inRead.Close();
  outWrite.Close();
  errWrite.Close();

  RunResult result;
  std::size_t written = 0;
  if (input.empty()) inWrite.Close();
  ::fcntl(inWrite.get(), F_SETFL, O_NONBLOCK);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  bool outOpen = true, errOpen = true;
  int status = 0;
  bool reaped = false;
  while (outOpen || errOpen) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      result.timedOut = true;
      ::kill(-pid, SIGKILL);
      break;
    }
    pollfd fds[3] = {{outRead.get(), POLLIN, 0}, {errRead.get(), POLLIN, 0},
                     {inWrite.get(), POLLOUT, 0}};
    int nfds = inWrite.get() >= 0 ? 3 : 2;
    if (!outOpen) fds[0].fd = -1;
    if (!errOpen) fds[1].fd = -1;
    // Short waits, so that the program's own end is seen below.
    if (::poll(fds, nfds, static_cast<int>(std::min<long long>(left.count(), 100))) < 0) continue;
    char buffer[65536];
    for (int i = 0; i < 2; ++i) {
      if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) {
        ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
        if (n > 0) {
          (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
        } else {
          (i == 0 ? outOpen : errOpen) = false;
        }
      }
    }
    if (nfds == 3 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
      ssize_t n = ::write(inWrite.get(), input.data() + written, input.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      if (n < 0 || written == input.size()) inWrite.Close();
    }
    // The desktop's shell that Wine starts for a program's first window
    // inherits its standard handles and may hold the pipes open for
    // minutes after the program has ended; by then all it wrote is in them.
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      reaped = true;
      if (outOpen) DrainInto(outRead.get(), result.out);
      if (errOpen) DrainInto(errRead.get(), result.err);
      break;
    }
  }
  if (!reaped) ::waitpid(pid, &status, 0);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace

// A timeout fails the test but does not stop it; the caller still gets the output collected so
// far.
RunResult RunTool(const fs::path& toolFolder, const std::string& input, int timeoutSeconds) {
  RunResult result =
      RunProcess({TOLVEK_WINE, "TolvekNoAD.exe"}, toolFolder, input, timeoutSeconds);
  EXPECT_FALSE(result.timedOut) << "the tool did not end within " << timeoutSeconds << " s";
  return result;
}

RunResult RunCli(const Workspace& w, const std::vector<std::string>& arguments) {
  std::vector<std::string> argv = {TOLVEK_WINE, "TolvekNoAD.exe"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  RunResult r = RunProcess(argv, w.tool, "", 60);
  EXPECT_FALSE(r.timedOut) << "the tool did not end";
  return r;
}

// Changes the first match only. A missing pattern fails the test and returns the text as it was,
// so an expectation that no longer fits the sample text is noticed.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << "the text lacks " << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Returns void because the ASSERT macros need that. A failure ends this function and marks the
// test, but the caller goes on.
void Wine(const std::vector<std::string>& arguments) {
  std::vector<std::string> argv = {TOLVEK_WINE};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  RunResult r = RunProcess(argv, fs::current_path(), "", 60);
  ASSERT_FALSE(r.timedOut);
  ASSERT_EQ(r.exitCode, 0) << arguments[0] << ": " << r.out << r.err;
}

// Adding "\r" after the conversion cannot split a character, because the second byte of a CP949
// pair is never below 0x41 and so never looks like "\n".
std::string Ansi(const std::string& utf8) { return WithCrLf(Convert(utf8, "UTF-8", "CP949")); }

// Relies on Wine's default mapping of drive Z: to the root of the file system: "/tmp/a" becomes
// "Z:\tmp\a".
std::string WinPath(const fs::path& path) {
  std::string p = "Z:" + fs::absolute(path).string();
  for (char& c : p) {
    if (c == '/') c = '\\';
  }
  return p;
}

std::string SkinBytes(const std::string& utf8) {
  // Line ends are widened before the conversion here, because a single "\r" byte put into UTF-16
  // would shift everything after it. The UTF-16LE converter writes no byte order mark, so FF FE is
  // put in front by hand.
  return "\xff\xfe" + Convert(WithCrLf(utf8), "UTF-8", "UTF-16LE");
}

// A file that cannot be opened gives an empty string, just like an empty file; use ReadIfThere
// where the difference matters.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Makes missing parent folders and replaces an existing file. The temporary stream is closed at
// the end of the statement, so the bytes can be read straight away.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::map<std::string, std::string> Tree(const fs::path& root) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = fs::relative(entry.path(), root).string();
    // Folders get a trailing slash and empty content, so that comparing two trees also notices an
    // empty folder that came or went.
    tree[entry.is_directory() ? name + "/" : name] =
        entry.is_directory() ? std::string() : ReadBytes(entry.path());
  }
  return tree;
}

std::string DemoSkinText(const std::string& name) {
  return ReadBytes(fs::path(TOLVEK_SOURCE_DIR) / "demo/SKINS/DEFSKIN" / name);
}

void ClearMessengerRegistry() {
  // The /f here and in SetRegistryValue makes reg go ahead without asking for a confirmation.
  std::vector<std::string> argv = {TOLVEK_WINE, "reg", "delete", "HKCU\\Software\\Quorvane", "/f"};
  RunProcess(argv, fs::current_path(), "", 60);  // fails when absent: fine
}

void SetRegistryValue(const std::string& key, const std::string& name, const std::string& type,
                      const std::string& data) {
  Wine({"reg", "add", key, "/v", name, "/t", type, "/d", data, "/f"});
}

namespace {

// Starts `argv` (the program `name`) in `folder` with its standard streams
// on /dev/null; the process id.
pid_t SpawnQuietly(std::vector<std::string> argv, const std::string& name, const fs::path& folder,
                   char** env) {
  std::vector<char*> args = Pointers(argv);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + name);
  return pid;
}

}  // namespace

WineProgram::WineProgram(const std::vector<std::string>& arguments, const fs::path& folder,
                         const std::vector<std::string>& extra) {
  std::vector<std::string> argv = {TOLVEK_WINE};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<std::string> envStrings = WineEnvironment(extra);
  std::vector<char*> env = Pointers(envStrings);
  pid_ = SpawnQuietly(argv, arguments.front(), folder, env.data());
}

WineProgram::~WineProgram() { Kill(); }

// Asking Running first reaps a process that has already ended, so the signal never goes to a pid
// the system may have given to another process.
void WineProgram::Kill() {
  if (!Running()) return;
  ::kill(pid_, SIGKILL);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  ended_ = true;
}

bool WineProgram::Running() {
  if (ended_) return false;
  int status = 0;
  if (::waitpid(pid_, &status, WNOHANG) == pid_) {
    ended_ = true;
    if (WIFEXITED(status)) exitCode_ = WEXITSTATUS(status);
  }
  return !ended_;
}

// Looks every 10 ms and at least once, so 0 means a plain check. False leaves the program running.
bool WineProgram::EndsWithin(int milliseconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (Running()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    ::usleep(10000);
  }
  return true;
}

HeldLock::HeldLock(const Workspace& w, const std::string& folder) : ready_(w.root / "held.txt") {
  fs::copy_file(TOLVEK_LOCK_HOLDER, w.tool / "LockHolder.exe", fs::copy_options::skip_existing);
  program_ = std::make_unique<WineProgram>(
      std::vector<std::string>{"LockHolder.exe", folder, WinPath(ready_)}, w.tool);
  for (int waited = 0; waited < 60000 && !fs::exists(ready_) && program_->Running(); waited += 20) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

void HeldLock::Release() {
  fs::remove(ready_);
  program_->EndsWithin(10000);
}

StandInMessenger::StandInMessenger(const fs::path& folder, const fs::path& held) {
  fs::create_directories(folder);
  fs::copy_file(TOLVEK_STANDIN_MESSENGER, folder / "TolvekMain.exe",
                fs::copy_options::overwrite_existing);
  const fs::path ready = folder / "ready";
  fs::remove(ready);
  std::vector<std::string> arguments = {"TolvekMain.exe", WinPath(ready)};
  if (!held.empty()) arguments.push_back(WinPath(held));
  for (int attempt = 1;; ++attempt) {
    const fs::path marker = NextMarker();
    program_ = std::make_unique<WineProgram>(
        arguments, folder, std::vector<std::string>{std::string(kMarkerVariable) + "=" + WinPath(marker)});
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!fs::exists(ready) && Running() && std::chrono::steady_clock::now() <= deadline) {
      ::usleep(20000);
    }
    const bool notStarted = !fs::exists(ready) && !Running() && !fs::exists(marker);
    fs::remove(marker);
    if (fs::exists(ready)) return;
    if (!notStarted || attempt == 3) throw std::runtime_error("the stand-in messenger did not start");
    RunResult result;
    result.exitCode = program_->ExitCode();
    CountRetry({TOLVEK_WINE, "TolvekMain.exe"}, result);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
}

Workspace Workspace::Create() {
  // Thousands of workspaces left side by side in the temporary folder made
  // Wine's 8.3 names there collide: a short name then led to another test's
  // folder.
  static const OwnFolder folder("tolvek-e2e-");
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  Workspace w;
  w.root = folder.path() / (std::string(info->test_suite_name()) + "-" + info->name());
  fs::remove_all(w.root);
  w.tool = w.root / "tool";
  w.install = w.root / "Tolvek";
  fs::create_directories(w.tool);
  fs::copy_file(TOLVEK_WINDOWS_EXE, w.tool / "TolvekNoAD.exe");
  WriteBytes(w.install / "BIN/TolvekMain.exe", "placeholder\r\n");
  for (const char* skin : {"Main_View.xml", "Chat_Window.xml", "Memo_Read_View.xml"}) {
    WriteBytes(w.Skin(skin), SkinBytes(DemoSkinText(skin)));
  }
  return w;
}

void Workspace::WriteIni(const std::string& utf8) const {
  // Stored in code page 949 with CRLF line ends, the ANSI form that matches the Korean locale set
  // for Wine.
  WriteBytes(tool / "TolvekNoAD.INI", Ansi(utf8));
}

void Workspace::RemoveIni() const { fs::remove(tool / "TolvekNoAD.INI"); }

fs::path Workspace::Skin(const std::string& name) const {
  return install / "SKINS/DEFSKIN" / name;
}

fs::path Workspace::Backup(const std::string& name) const { return install / "BackUP" / name; }

// With the trailing backslash that the tool shows: an install folder "/tmp/x/Tolvek" gives
// "Z:\tmp\x\Tolvek\".
std::string Workspace::InstallWinPath() const { return WinPath(install) + "\\"; }

namespace {

// Wine names the prefix's user folder after the Linux user.
std::string WineUserName() {
  const passwd* user = ::getpwuid(::getuid());
  return user != nullptr ? user->pw_name : "root";
}

}  // namespace

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  // Moves on by one character after a hit, so overlapping matches count: "aa" occurs twice in
  // "aaa".
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

fs::path LogFile() {
  std::string windows = LogWinPath();  // C:\users\...
  std::string relative = windows.substr(3);
  for (char& c : relative) {
    if (c == '\\') c = '/';
  }
  return WinePrefix() / "drive_c" / relative;
}

fs::path LayoutNoticesFile() { return LogFile().parent_path() / "TolvekNoAD.layouts"; }

std::string GrownMainView(std::size_t bytes) {
  std::string text = DemoSkinText("Main_View.xml");
  const std::string table = "<table name=\"main_table\">\n";
  std::string rows;
  // The factor 2 allows for UTF-16, in which each of these ASCII characters takes two bytes. For
  // 1000 bytes, rows are added until they have at least 500 characters, so the finished file is
  // larger than asked.
  for (std::size_t n = 0; rows.size() * 2 < bytes; ++n) {
    // Numbered so that no two added rows share a name.
    const std::string name = "pad_" + std::to_string(n);
    rows += "    <tr name=\"" + name + "_tr\" height=\"24\">\n      <td width=\"*\"><text name=\"" +
            name + "\" value=\"x\"/></td>\n    </tr>\n";
  }
  text.insert(text.find(table) + table.size(), rows);
  return SkinBytes(text);
}

// Nothing for a missing path or a folder, an empty string for an empty file.
std::optional<std::string> ReadIfThere(const fs::path& path) {
  if (!fs::is_regular_file(path)) return std::nullopt;
  return ReadBytes(path);
}

std::set<std::string> OurTemporaryFiles(const fs::path& install) {
  std::set<std::string> names;
  for (const char* folder : {"SKINS/DEFSKIN", "BackUP"}) {
    // With an error code, a folder that does not exist, as BackUP before any removal, ends the
    // loop at once instead of throwing.
    std::error_code error;
    for (fs::directory_iterator it(install / folder, error), end; !error && it != end;
         it.increment(error)) {
      // The folder is kept in the name, so that files of the same name in the two folders stay
      // apart in the set.
      if (it->path().extension() == ".tmp")
        names.insert(std::string(folder) + "/" + it->path().filename().string());
    }
  }
  return names;
}

std::string LogWinPath() {
  return "C:\\users\\" + WineUserName() + "\\AppData\\Local\\TolvekNoAD\\TolvekNoAD.log";
}

// The expected bytes of one whole menu. The prompt ends without a line break, and lineAbovePrompt
// goes directly in front of it, so a caller that passes a line includes its "\n".
std::string MenuScreen(const std::string& installPath, const std::string& lineAbovePrompt) {
  return Ansi(
      "========================================================\n"
      "톨벡 광고 제거기 ( for Build 1100 ) Ver. 2009-09-02\n"
      "                                    제작 : Vorlax\n"
      "========================================================\n"
      "톨벡 설치 경로 = " + installPath + "\n"
      "\n"
      "톨벡 설치 경로 설정 = 0\n"
      "톨벡 광고 제거 = 1\n"
      "톨벡 광고 복구 = 2\n"
      "\n"
      "톨벡 광고 제거기 종료 = 3\n"
      "========================================================\n" +
      lineAbovePrompt + "선택해주세요 -----> ");
}

// An empty whole leaves out the last line altogether, tab and line break included.
std::string ResultBlock(const std::string& main, const std::string& chat, const std::string& memo,
                        const std::string& whole) {
  return Ansi("\n\t결과 :\n\t\t주 화면 파일 : " + main + "\n\t\t대화창 파일 : " + chat +
              "\n\t\t쪽지읽기창 파일 : " + memo + "\n" + (whole.empty() ? "" : "\t" + whole + "\n"));
}

namespace {

constexpr const char* kUnprivilegedUser = "tolvekuser";
constexpr const char* kUseradd = "/usr/sbin/useradd";
constexpr const char* kRunuser = "/usr/sbin/runuser";

struct UserAccount {
  uid_t uid = 0;
  gid_t gid = 0;
  std::string home;
};

bool FindAccount(UserAccount& account) {
  const passwd* entry = ::getpwnam(kUnprivilegedUser);
  if (entry == nullptr) return false;
  // getpwnam returns storage that the next call may overwrite, so the values are copied out at
  // once. When the user is missing, account stays as it was.
  account = {entry->pw_uid, entry->pw_gid, entry->pw_dir};
  return true;
}

fs::path PrefixOf(const UserAccount& account) { return fs::path(account.home) / "prefix"; }

// The command line that runs `command` as the user in Wine's environment
// for its prefix, and nothing of root's environment.
std::vector<std::string> AsUser(const UserAccount& account,
                                const std::vector<std::string>& command) {
  // Root needs no password for runuser, and "--" ends its own options so that those of the command
  // are left alone.
  std::vector<std::string> argv = {kRunuser,
                                   "-u",
                                   kUnprivilegedUser,
                                   "--",
                                   "env",
                                   "-i",
                                   "HOME=" + account.home,
                                   std::string("USER=") + kUnprivilegedUser,
                                   std::string("LOGNAME=") + kUnprivilegedUser,
                                   "PATH=/usr/local/bin:/usr/bin:/bin",
                                   "WINEPREFIX=" + PrefixOf(account).string(),
                                   "WINEDEBUG=-all",
                                   "LANG=ko_KR.UTF-8",
                                   "LC_ALL=ko_KR.UTF-8",
                                   // Wine's token is elevated for everyone;
                                   // the tool is told it is not, as it would
                                   // not be for this user on Windows.
                                   "TOLVEKNOAD_TEST_NOT_ELEVATED=1"};
  argv.insert(argv.end(), command.begin(), command.end());
  return argv;
}

// Runs a command with its standard streams on /dev/null and waits for it
// alone: Wine's session processes outlive the command that starts them and
// would hold a pipe open. Its exit code, or -1.
int RunQuietly(const std::vector<std::string>& command) {
  std::vector<std::string> strings = command;
  std::vector<char*> args = Pointers(strings);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  // A command ended by a signal counts as failed, the same as one that could not be started.
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// The user and its prefix, made under a lock that every test program on the
// machine takes; empty when they are there, else what went wrong.
std::string MakeUserAndPrefix() {
  // The lock is held until this function returns, when Fd closes the file. The system also drops
  // it if the program dies, so the file left in /tmp blocks nobody.
  Fd lock(::open("/tmp/tolvek-unprivileged-wine.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (lock.get() < 0 || ::flock(lock.get(), LOCK_EX) != 0) return "cannot take the set-up lock";
  UserAccount account;
  if (!FindAccount(account)) {
    // The second look-up is needed for its effect as well: it fills account, which is used from
    // here on.
    if (RunQuietly({kUseradd, "-m", "-s", "/bin/sh", kUnprivilegedUser}) != 0 ||
        !FindAccount(account)) {
      return std::string("useradd could not make the user ") + kUnprivilegedUser;
    }
  }
  if (!fs::exists(PrefixOf(account) / "system.reg")) {
    RunQuietly(AsUser(account, {TOLVEK_WINE, "wineboot", "-i"}));
    // Done only once its server has written everything out.
    RunQuietly(AsUser(account, {TOLVEK_WINESERVER, "-w"}));
    // The exit codes of both commands are ignored; the registry file on disk decides whether there
    // is a usable prefix.
    if (!fs::exists(PrefixOf(account) / "system.reg")) {
      return "wineboot made no prefix in " + PrefixOf(account).string();
    }
  }
  return std::string();
}

}  // namespace

std::string UnprivilegedWine::Prepare() {
  if (::geteuid() != 0) return "needs root to run Wine as another user";
  for (const char* tool : {kUseradd, kRunuser}) {
    if (::access(tool, X_OK) != 0) return std::string("needs ") + tool;
  }
  // Static, so the set-up runs once per test program and its outcome, a failure included, is given
  // to every later caller.
  static const std::string made = MakeUserAndPrefix();
  if (!made.empty()) return made;
  UserAccount account;
  if (!FindAccount(account)) return "the user is gone";
  // One session for the test: a server that stays a while between runs,
  // with its system processes started here rather than by a run whose
  // output they would then hold open.
  RunQuietly(AsUser(account, {TOLVEK_WINESERVER, "-p120"}));
  // The server started above stays for 120 seconds after its last client (-p120), so the session
  // that this empty command brings up is still there for the test's first run.
  RunQuietly(AsUser(account, {TOLVEK_WINE, "cmd", "/c", "exit"}));
  return std::string();
}

namespace {

void ChangeOwner(const fs::path& path, uid_t uid, gid_t gid) {
  // Changes a symbolic link itself and not the file it points to, which may lie outside the
  // workspace.
  if (::lchown(path.c_str(), uid, gid) != 0) ADD_FAILURE() << "cannot chown " << path;
}

// Folders 755 and files 644, or the files' and folders' owner changed.
void ApplyOwner(const fs::path& root, UnprivilegedWine::Owner owner, const UserAccount& account) {
  const bool user = owner == UnprivilegedWine::Owner::User;
  auto apply = [&](const fs::path& path) {
    const bool folder = fs::is_directory(fs::symlink_status(path));
    fs::permissions(path, folder ? fs::perms(0755) : fs::perms(0644));
    ChangeOwner(path, user ? account.uid : 0, user ? account.gid : 0);
  };
  // The recursive iterator lists what is inside the folder but not the folder itself.
  apply(root);
  for (const auto& entry : fs::recursive_directory_iterator(root)) apply(entry.path());
}

}  // namespace

void UnprivilegedWine::PrepareWorkspace(const Workspace& workspace, Owner owner) {
  UserAccount account;
  ASSERT_TRUE(FindAccount(account)) << "UnprivilegedWine::Prepare first";
  // Every folder on the way must let the user through.
  for (fs::path up = fs::absolute(workspace.root).parent_path(); up != up.root_path();
       up = up.parent_path()) {
    struct stat info;
    ASSERT_EQ(::stat(up.c_str(), &info), 0) << up;
    // Passing through a folder takes the execute bit for others on every level: a parent with mode
    // 0700 would hide the workspace from the user whatever its own modes are.
    ASSERT_NE(info.st_mode & S_IXOTH, 0u) << up << " is closed to other users: set TMPDIR";
  }
  fs::permissions(workspace.root, fs::perms(0755));
  // The tool's folder goes to root in both cases; owner decides about the installation only.
  ApplyOwner(workspace.tool, Owner::Root, account);
  ApplyOwner(workspace.install, owner, account);
}

RunResult UnprivilegedWine::Run(const fs::path& toolFolder, const std::vector<std::string>& arguments,
                                const std::string& input, int timeoutSeconds) {
  UserAccount account;
  if (!FindAccount(account)) {
    ADD_FAILURE() << "UnprivilegedWine::Prepare first";
    return RunResult();
  }
  std::vector<std::string> command = {TOLVEK_WINE, "TolvekNoAD.exe"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  // The wrapped command starts with runuser, so RunProcess sees no Wine call in it and returns the
  // first attempt whatever happens.
  RunResult result = RunProcess(AsUser(account, command), toolFolder, input, timeoutSeconds);
  EXPECT_FALSE(result.timedOut) << "the tool did not end within " << timeoutSeconds << " s";
  return result;
}

std::unique_ptr<WineProgram> UnprivilegedWine::Start(const fs::path& folder,
                                                     const std::string& program,
                                                     const std::vector<std::string>& arguments) {
  UserAccount account;
  if (!FindAccount(account)) throw std::runtime_error("UnprivilegedWine::Prepare first");
  std::vector<std::string> command = {TOLVEK_WINE, program};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return std::unique_ptr<WineProgram>(
      new WineProgram(SpawnQuietly(AsUser(account, command), program, folder, environ)));
}

// Lies in the user's prefix, unlike e2e::LogFile, which points into the harness's own. Empty when
// the account does not exist.
fs::path UnprivilegedWine::LogFile() {
  UserAccount account;
  if (!FindAccount(account)) return fs::path();
  return PrefixOf(account) / "drive_c/users" / kUnprivilegedUser /
         "AppData/Local/TolvekNoAD/TolvekNoAD.log";
}

void UnprivilegedWineTest::SetUp() {
  const std::string why = UnprivilegedWine::Prepare();
  if (!why.empty()) GTEST_SKIP() << why;
  const int fd = ::open("/tmp/tolvek-unprivileged-wine-turn.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0) << "cannot open the lock of the user's prefix";
  turn_ = std::shared_ptr<void>(nullptr, [fd](void*) { ::close(fd); });
  ASSERT_EQ(::flock(fd, LOCK_EX), 0) << "cannot take the lock of the user's prefix";
}

}  // namespace e2e
