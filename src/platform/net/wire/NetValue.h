/*
 * Describes a call's argument in three matching forms: a one-byte tag, a variant that holds the
 * value, and the C++ type a handler takes. TypeOf leads from a value to its tag at run time and
 * NetTypeOf from a C++ type to its tag at compile time, so a new type has to be added to each of
 * them.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include <glm/glm.hpp>

// The types a remote call may carry. The order of NetValue's alternatives matches NetType.
enum class NetType : uint8_t { Int = 0, Float = 1, Bool = 2, String = 3, Vector3 = 4 };

using NetValue = std::variant<int32_t, float, bool, std::string, glm::vec3>;

// A string is alternative 3 and NetType::String is 3; reordering either list alone would mislabel
// values.
inline NetType TypeOf(const NetValue& value) { return static_cast<NetType>(value.index()); }

inline std::string_view TypeName(NetType type) {
  switch (type) {
    case NetType::Int: return "int";
    case NetType::Float: return "float";
    case NetType::Bool: return "bool";
    case NetType::String: return "string";
    case NetType::Vector3: return "vector";
  }
  // Reached only by a number cast to NetType that names none of its values.
  return "?";
}

// The NetType that a handler's C++ parameter type receives.
template <class T>
struct NetTypeOf;
// The general template has no body, so an unsupported parameter type fails to compile.
template <>
struct NetTypeOf<int32_t> {
  static constexpr NetType value = NetType::Int;
};
template <>
struct NetTypeOf<float> {
  static constexpr NetType value = NetType::Float;
};
template <>
struct NetTypeOf<bool> {
  static constexpr NetType value = NetType::Bool;
};
template <>
struct NetTypeOf<std::string> {
  static constexpr NetType value = NetType::String;
};
template <>
struct NetTypeOf<glm::vec3> {
  static constexpr NetType value = NetType::Vector3;
};
