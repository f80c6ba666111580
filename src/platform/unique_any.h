// The one owner of every system resource the platform layer holds: a
// handle, a key, a module, memory the system handed out. Each kind is an
// alias naming its closing function and the value that stands for none.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

namespace platform {

// Owns one value of type T; move-only. `CloseFn` lets the value go and
// returns bool (false: the system reported a failure, which after a write
// can mean the data did not land) or nothing. `None` is the value that owns
// nothing, as an integer, the way the system spells it: 0 for null, -1 for
// INVALID_HANDLE_VALUE.
template <class T, auto CloseFn, std::intptr_t None = 0>
class UniqueAny {
  using CloseResult = decltype(CloseFn(std::declval<T>()));
  static_assert(std::is_same_v<CloseResult, bool> || std::is_void_v<CloseResult>,
                "the closing function returns bool or nothing");

 public:
  static T NoneValue() {
    if constexpr (None == 0) {
      return T{};
    } else if constexpr (std::is_pointer_v<T>) {
      return reinterpret_cast<T>(None);
    } else {
      return static_cast<T>(None);
    }
  }

  UniqueAny() = default;
  explicit UniqueAny(T value) : value_(value) {}
  UniqueAny(const UniqueAny&) = delete;
  UniqueAny& operator=(const UniqueAny&) = delete;
  UniqueAny(UniqueAny&& other) noexcept : value_(other.Release()) {}
  UniqueAny& operator=(UniqueAny&& other) noexcept {
    if (this != &other) {
      Close();
      value_ = other.Release();
    }
    return *this;
  }
  ~UniqueAny() { Close(); }

  bool Valid() const { return value_ != NoneValue(); }
  T Get() const { return value_; }
  // For an interface pointer.
  T operator->() const
    requires std::is_class_v<std::remove_pointer_t<T>>
  {
    return value_;
  }

  // Where a call that hands its result out through a pointer puts it; what
  // was owned before is let go first.
  T* Put() {
    Close();
    return &value_;
  }

  // Hands the value over to a caller that closes it itself.
  T Release() { return std::exchange(value_, NoneValue()); }

  // Closes now; owns nothing afterwards either way. False only when the
  // closing function reported a failure.
  bool Close() {
    if (!Valid()) return true;
    const T value = Release();
    if constexpr (std::is_void_v<CloseResult>) {
      CloseFn(value);
      return true;
    } else {
      return CloseFn(value);
    }
  }

 private:
  T value_ = NoneValue();
};

}  // namespace platform
