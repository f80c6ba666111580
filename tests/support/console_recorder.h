// Everything the program prints while a recorder lives, as wide text.
// One recorder at a time.
#pragma once

#include <string>

#include "platform/wide.h"

namespace test_support {

class ConsoleRecorder {
 public:
  ConsoleRecorder();
  ConsoleRecorder(const ConsoleRecorder&) = delete;
  ConsoleRecorder& operator=(const ConsoleRecorder&) = delete;
  ~ConsoleRecorder();

  const std::u16string& Text() const;
  void Clear();

 private:
  using Sink = void (*)(platform::WideView);
  Sink previous_;
};

}  // namespace test_support
