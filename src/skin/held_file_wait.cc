/*
 * Rations one time budget per thread as doubling pauses; a wait made while another is active works
 * through owner_ on that one's state.
 */
#include "skin/held_file_wait.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "platform/held_wait.h"

namespace {

constexpr std::chrono::milliseconds kFirstPause{100};

thread_local HeldFileWait* tActive = nullptr;

}  // namespace

HeldFileWait::HeldFileWait(std::optional<std::chrono::milliseconds> budget, Pause pause) {
  // The budget and pause given here are then ignored, and the joined wait must outlive this one.
  if (tActive != nullptr) {
    owner_ = tActive;
    return;
  }
  owner_ = this;
  left_ = budget.value_or(std::chrono::milliseconds(platform::HeldFileWaitMilliseconds()));
  next_ = kFirstPause;
  pause_ = pause ? std::move(pause)
                 : [](std::chrono::milliseconds time) { std::this_thread::sleep_for(time); };
  tActive = this;
}

HeldFileWait::~HeldFileWait() {
  // A joined wait leaves the slot to its owner.
  if (owner_ == this) tActive = nullptr;
}

HeldFileWait* HeldFileWait::Active() { return tActive; }

bool HeldFileWait::Spent() const { return owner_->left_ <= std::chrono::milliseconds::zero(); }

bool HeldFileWait::PauseOnce() {
  HeldFileWait& wait = *owner_;
  if (wait.left_ <= std::chrono::milliseconds::zero()) return false;
  // From 5000 ms: 100, 200, 400, 800, 1600, then the 1900 left.
  const std::chrono::milliseconds time = std::min(wait.next_, wait.left_);
  wait.pause_(time);
  wait.left_ -= time;
  wait.next_ *= 2;
  return true;
}

// Joined waits share the flag too.
bool HeldFileWait::FirstTold() { return !std::exchange(owner_->told_, true); }
