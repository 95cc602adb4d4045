#pragma once

#include <memory>

// A part of a record that few records have, kept beside it rather than in
// it: a record without it pays one pointer, and reads it as the part with
// nothing in it. Copied with its record (each copy its own), moved with it.
// A log of a million sights holds a million records; a printed almanac's
// figures or an AP of one's own are on a few of them.
namespace tabrelix {

template <class T>
class OutOfLine {
 public:
  OutOfLine() = default;
  OutOfLine(const OutOfLine& other)
      : part_(other.part_ ? std::make_unique<T>(*other.part_) : nullptr) {}
  OutOfLine& operator=(const OutOfLine& other) {
    if (this != &other) part_ = other.part_ ? std::make_unique<T>(*other.part_) : nullptr;
    return *this;
  }
  OutOfLine(OutOfLine&&) noexcept = default;
  OutOfLine& operator=(OutOfLine&&) noexcept = default;
  ~OutOfLine() = default;

  // The part, or the part with nothing in it when the record has none.
  const T& operator*() const { return part_ ? *part_ : nothing(); }
  const T* operator->() const { return &**this; }
  // The part to write to, made when the record had none.
  T& edit() {
    if (!part_) part_ = std::make_unique<T>();
    return *part_;
  }
  bool held() const { return part_ != nullptr; }

 private:
  static const T& nothing() {
    static const T empty{};
    return empty;
  }
  std::unique_ptr<T> part_;
};

}  // namespace tabrelix
