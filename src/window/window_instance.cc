#include "window/window_instance.h"

#include "platform/lock_name.h"
#include "platform/process_lock.h"

namespace window {

platform::WideString InstanceName(platform::WideView folder) {
  platform::WideString name = platform::ProcessLockName(platform::LockKind::Installation, folder);
  if (name.empty()) {
    platform::WideString folded(folder);
    for (char16_t& c : folded) {
      if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    }
    name = platform::LockObjectName(u"spelling", folded);
  }
  // Another object than the lock itself: a window holds its own for as
  // long as it is open.
  return name + u"-window";
}

}  // namespace window
