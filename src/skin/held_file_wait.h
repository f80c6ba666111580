// How long one run goes on trying a file that another program holds open:
// growing pauses, about five seconds in all, shared by every step of the
// run (backup, edits, restore, separation), and one line that says so.
#pragma once

#include <chrono>
#include <functional>
#include <optional>

class HeldFileWait {
 public:
  using Pause = std::function<void(std::chrono::milliseconds)>;

  // The run's wait from here until it is dropped. While another wait of
  // this thread is active, this one joins it: a caller (a test) that
  // chose the budget keeps it for the runs inside.
  explicit HeldFileWait(std::optional<std::chrono::milliseconds> budget = std::nullopt,
                        Pause pause = nullptr);
  HeldFileWait(const HeldFileWait&) = delete;
  HeldFileWait& operator=(const HeldFileWait&) = delete;
  ~HeldFileWait();

  // The active wait of this thread, or nullptr.
  static HeldFileWait* Active();

  // The budget is spent: no more pauses.
  bool Spent() const;

  // Makes the next pause, which is twice the one before and no longer than
  // what is left of the budget; false, with no pause, once it is spent.
  bool PauseOnce();

  // True the first time it is asked: the wait line is said once per run.
  bool FirstTold();

 private:
  HeldFileWait* owner_ = nullptr;  // this one, or the wait it joined
  std::chrono::milliseconds left_{0};
  std::chrono::milliseconds next_{0};
  Pause pause_;
  bool told_ = false;
};
