// The object must be this user's own: one of the right name and token that
// another user made, or that others may write, proves nothing.
#include "platform/relaunch_proof.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/path_posix.h"

namespace {

namespace relaunch = platform::relaunch;

// Made as `uid` in a child process, with the layout the first process gives
// it; the child's exit code says how far it got.
int MakeObjectAs(uid_t uid, const std::u16string& token, mode_t mode) {
  const std::string name = "/" + platform::posix::Utf16ToUtf8(relaunch::ObjectName(token));
  const pid_t child = fork();
  if (child == 0) {
    if (uid != geteuid() && setresuid(uid, uid, uid) != 0) _exit(10);
    umask(0);
    const int fd = shm_open(name.c_str(), O_CREAT | O_EXCL | O_RDWR, mode);
    if (fd < 0) _exit(11);
    if (ftruncate(fd, static_cast<off_t>(relaunch::kObjectBytes)) != 0) _exit(12);
    void* at = mmap(nullptr, relaunch::kObjectBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (at == MAP_FAILED) _exit(13);
    relaunch::StartObject(static_cast<unsigned char*>(at), token);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void Unlink(const std::u16string& token) {
  shm_unlink(("/" + platform::posix::Utf16ToUtf8(relaunch::ObjectName(token))).c_str());
}

TEST(RelaunchReplyPosixTest, AnObjectOfAnotherUserOrOpenToOthersProvesNothing) {
  // A second user exists in any namespace where this test may change user
  // (as root); it needs no entry in the password file.
  ASSERT_EQ(geteuid(), 0u) << "the native tests run as root, where a second user can be made";
  constexpr uid_t kOtherUser = 54321;
  struct Case {
    const char* name;
    uid_t uid;
    mode_t mode;
    bool proves;
  };
  const Case cases[] = {
      {"this user's own, 0600", geteuid(), 0600, true},
      {"another user's, 0600", kOtherUser, 0600, false},
      {"another user's, open to all", kOtherUser, 0666, false},
      {"this user's own, open to all", geteuid(), 0666, false},
  };
  for (const Case& c : cases) {
    const std::u16string token(32, u'e');
    Unlink(token);
    ASSERT_EQ(MakeObjectAs(c.uid, token, c.mode), 0) << c.name;
    EXPECT_EQ(platform::RelaunchReply::Open(token).has_value(), c.proves) << c.name;
    Unlink(token);
  }
}

}  // namespace
