// A reader over a fixed text, as standard input would hand it over.
#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "console/console_input.h"

namespace test_support {

inline ConsoleInput InputOf(std::string text) {
  auto data = std::make_shared<std::string>(std::move(text));
  auto position = std::make_shared<std::size_t>(0);
  return ConsoleInput([data, position](char* buffer, std::size_t size) -> long {
    const std::size_t count = std::min(size, data->size() - *position);
    std::memcpy(buffer, data->data() + *position, count);
    *position += count;
    return static_cast<long>(count);
  });
}

}  // namespace test_support
