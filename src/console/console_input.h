// Standard input is one byte stream read three ways in turn: the menu number,
// the folder answer line and the guard's answer line. What one read leaves unread
// is what the next one meets first, so all three go through one reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class ConsoleInput {
 public:
  // Fills a buffer: the count read, 0 at the end of input, -1 on an error.
  using Source = std::function<long(char* buffer, std::size_t size)>;

  explicit ConsoleInput(Source source);

  enum class NumberRead { Ok, Failed, EndOfInput };

  // An unsigned decimal number as a formatted stream read does it: blanks
  // skipped, one optional sign, digits; a '-' negates modulo 2^32. Fails
  // (digits consumed) above 4294967295 and when no digit comes. The
  // character after the number stays unread.
  NumberRead ReadNumber(std::uint32_t& value);

  // After a failed number read: skips blanks and discards one character.
  // False when the input ended first.
  bool DiscardOneAfterBlanks();

  // Discards everything up to and including the next line end. False when
  // the input ended first.
  bool DiscardRestOfLine();

  // The next line without its line end (LF, or CR LF). Only the first
  // `keep` bytes are returned; the rest of a longer line is read and
  // dropped. nullopt at the end of input with nothing read.
  std::optional<std::string> ReadLine(std::size_t keep);

  // An answer line to a question asked after a menu choice: before the
  // first such answer since the last number read, the rest of the menu line
  // is discarded; later answers are simply the next line. As ReadLine.
  std::optional<std::string> ReadAnswerLine(std::size_t keep);

  // The rest of the current line when it holds anything but blanks, else
  // the next line; as ReadLine otherwise.
  std::optional<std::string> ReadRestOfLineOrNext(std::size_t keep);

  // Forgets what has been taken from the source and not read yet, so that
  // the next read waits for new input.
  void DiscardBuffered();

  // True once the source has reported its end (or an error).
  bool AtEnd() const { return ended_; }

 private:
  int Peek();  // next byte as 0..255, or -1 at the end
  int Get();

  Source source_;
  std::string buffer_;
  std::size_t position_ = 0;
  bool ended_ = false;
  bool answeredSinceNumber_ = false;
};

// The reader over the process's standard input.
ConsoleInput& StandardInput();

// The characters a formatted read skips as blanks.
bool IsInputBlank(int c);
