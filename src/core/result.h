#pragma once

#include <optional>
#include <string>
#include <utility>

// A value, or the reason why there is none: what an engine returns where an
// input can be wrong or a figure cannot be had. Engines return values and
// never throw for such a case; only the I/O ends and the drawing wrapper
// throw, and the front ends turn both into exit statuses.
//
//   Result<Instant> makeInstant(...);   return instant;  or
//                                       return Failure{"a date from 1800-01-02 to 2399-12-31"};
//   if (!r) report(r.reason()); else use(*r);
namespace tabrelix {

// Why there is no value, worded for the user: what is wrong and, where it
// helps, what was expected.
struct Failure {
  std::string reason;
};

template <typename T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}                    // NOLINT: a value is a result
  Result(Failure failure) : reason_(std::move(failure.reason)) {}  // NOLINT: so is a failure

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }

  // The value; asking a failure for it throws std::bad_optional_access (a
  // fault of the program, not of the input).
  const T& value() const& { return value_.value(); }
  T& value() & { return value_.value(); }
  T&& value() && { return std::move(value_).value(); }
  const T& operator*() const& { return value(); }
  T& operator*() & { return value(); }
  const T* operator->() const { return &value(); }
  T* operator->() { return &value(); }

  // Why there is no value; empty when there is one.
  const std::string& reason() const { return reason_; }

 private:
  std::optional<T> value_;
  std::string reason_;
};

}  // namespace tabrelix
