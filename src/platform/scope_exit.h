// Clean-up of ad-hoc state that no handle type owns: the lambda runs when
// the scope is left, by return or by exception.
#pragma once

#include <utility>

namespace platform {

template <class F>
class ScopeExit {
 public:
  explicit ScopeExit(F run) : run_(std::move(run)) {}
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;
  ~ScopeExit() { run_(); }

 private:
  F run_;
};

}  // namespace platform
