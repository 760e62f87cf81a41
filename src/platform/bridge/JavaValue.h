#pragma once
// What crosses the bridge to the Android side: opaque object handles and plain values.

#include <cstdint>
#include <string>
#include <variant>

namespace hs {

// A Java object or class as the bridge hands it out. Id 0 is null; the ids mean something only
// to the bridge that made them.
struct JavaObject {
  int32_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const JavaObject&) const = default;
};

// An argument or a result of a bridge call: null, a boolean, an int, a float, a text or an object.
class JavaValue {
public:
  enum class Kind { Null, Bool, Int, Float, String, Object };

  JavaValue() = default;
  JavaValue(bool value) : value_(value) {}
  JavaValue(int32_t value) : value_(value) {}
  JavaValue(float value) : value_(value) {}
  JavaValue(std::string value) : value_(std::move(value)) {}
  // Without this a string literal would turn into a boolean.
  JavaValue(const char* value) : value_(std::string(value ? value : "")) {}
  JavaValue(JavaObject object) : value_(object) {}

  Kind kind() const { return static_cast<Kind>(value_.index()); }
  bool isNull() const { return kind() == Kind::Null || (kind() == Kind::Object && !asObject()); }

  // Each reader gives a neutral value for any other kind: no conversion, no failure.
  bool asBool() const;
  int32_t asInt() const;
  float asFloat() const;
  const std::string& asString() const;
  JavaObject asObject() const;

  // How a call log writes it: null, true, 12, 0.5, "text" (quotes and backslashes escaped), @3.
  std::string describe() const;

  bool operator==(const JavaValue&) const = default;

private:
  std::variant<std::monostate, bool, int32_t, float, std::string, JavaObject> value_;
};

}  // namespace hs
