/*
 * Each reader asks the variant for one exact type and falls back when it holds another, so an int
 * read as a float gives 0. describe switches on kind(), which is the variant's index, so the Kind
 * values and the variant's types must stay in the same order.
 */
#include "platform/bridge/JavaValue.h"

#include <sstream>

namespace hs {

bool JavaValue::asBool() const {
  const bool* v = std::get_if<bool>(&value_);
  return v && *v;
}

int32_t JavaValue::asInt() const {
  const int32_t* v = std::get_if<int32_t>(&value_);
  return v ? *v : 0;
}

float JavaValue::asFloat() const {
  const float* v = std::get_if<float>(&value_);
  return v ? *v : 0.0f;
}

const std::string& JavaValue::asString() const {
  // The fallback is static because a reference is returned; a local string would be gone by then.
  static const std::string empty;
  const std::string* v = std::get_if<std::string>(&value_);
  return v ? *v : empty;
}

JavaObject JavaValue::asObject() const {
  const JavaObject* v = std::get_if<JavaObject>(&value_);
  return v ? *v : JavaObject{};
}

std::string JavaValue::describe() const {
  switch (kind()) {
    case Kind::Null: return "null";
    case Kind::Bool: return asBool() ? "true" : "false";
    case Kind::Int: return std::to_string(asInt());
    case Kind::Float: {
      std::ostringstream out;
      // A stream writes 0.5 as "0.5", where std::to_string would give "0.500000".
      out << asFloat();
      return out.str();
    }
    case Kind::String: {
      std::string out = "\"";
      for (char c : asString()) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
      }
      return out + "\"";
    }
    case Kind::Object: return asObject() ? "@" + std::to_string(asObject().id) : "null";
  }
  return "null";
}

}  // namespace hs
