#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "base/core/Object.h"

namespace zu {

class Value;
class Record;
using List = std::vector<Value>;
using ListPtr = std::shared_ptr<List>;
using RecordPtr = std::shared_ptr<Record>;

// The dynamic value of messages, tables, data files and the save file:
// null, bool, number (binary64), string, list, record, or a handle to an
// object. Lists and records are shared: copying a Value copies the handle,
// and two lists or records are equal only when they are the same one.
class Value {
  public:
    enum class Type { Null, Bool, Number, String, List, Record, Object };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : v_(b) {}
    Value(double d) : v_(d) {}
    Value(int i) : v_(static_cast<double>(i)) {}
    Value(unsigned u) : v_(static_cast<double>(u)) {}
    Value(long i) : v_(static_cast<double>(i)) {}
    Value(long long i) : v_(static_cast<double>(i)) {}
    Value(unsigned long u) : v_(static_cast<double>(u)) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(std::string_view s) : v_(std::string(s)) {}
    Value(ListPtr l);
    Value(RecordPtr r);
    Value(ObjectPtr o);
    template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
    Value(std::shared_ptr<T> o) : Value(std::static_pointer_cast<Object>(std::move(o))) {}

    Type type() const { return static_cast<Type>(v_.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isNumber() const { return type() == Type::Number; }
    bool isString() const { return type() == Type::String; }
    bool isList() const { return type() == Type::List; }
    bool isRecord() const { return type() == Type::Record; }
    bool isObject() const { return type() == Type::Object; }

    // Strict accessors: throw std::runtime_error on the wrong type.
    bool asBool() const;
    double asNumber() const;
    const std::string& asString() const;
    const ListPtr& asList() const;
    const RecordPtr& asRecord() const;
    const ObjectPtr& asObject() const;
    template <class T>
    std::shared_ptr<T> asObjectOf() const {
        return isObject() ? std::dynamic_pointer_cast<T>(std::get<ObjectPtr>(v_)) : nullptr;
    }

    // Loose conversions, as the scripting runtime makes them.
    bool toBool() const;           // truthiness: null, false, 0, NaN, "" are false
    double toNumber() const;       // null 0, bool 0/1, string parsed (NaN if not a number)
    std::string toString() const;  // numbers in shortest round-trip form, "null", "[object Object]"
    int32_t toInt() const;         // toNumber, then the wrapping 32-bit conversion
    uint32_t toUint() const;

    // Record and list shortcuts; a missing key or index reads as null.
    const Value& operator[](std::string_view key) const;
    const Value& operator[](size_t index) const;
    size_t size() const;  // list length or record key count, else 0

    // Identity for lists, records and objects; value for the rest; no conversions.
    bool strictEquals(const Value& other) const;
    bool operator==(const Value& other) const { return strictEquals(other); }

  private:
    std::variant<std::monostate, bool, double, std::string, ListPtr, RecordPtr, ObjectPtr> v_;
};

// Equality with the scripting runtime's conversions (null == null, 1 == "1",
// true == 1, lists and records by identity).
bool looseEquals(const Value& a, const Value& b);

// A record keeps its keys in insertion order.
class Record {
  public:
    using Entry = std::pair<std::string, Value>;

    Record() = default;
    Record(std::initializer_list<Entry> entries);

    bool has(std::string_view key) const;
    const Value& get(std::string_view key) const;  // null when missing
    Value* find(std::string_view key);
    void set(std::string_view key, Value value);
    // Adds a key the record is known not to have (a reader that has checked),
    // without set's search.
    void append(std::string key, Value value);
    bool erase(std::string_view key);
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    std::vector<std::string> keys() const;

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

  private:
    std::vector<Entry> entries_;
};

// Builders for message parameters: rec({{"id", "x"}, {"value", 3}}), list({1, 2}).
RecordPtr rec(std::initializer_list<Record::Entry> entries = {});
ListPtr list(std::initializer_list<Value> values = {});

// Numbers as the scripting runtime prints them (1, 0.5, 1e+21, NaN, Infinity).
std::string numberToString(double d);

}  // namespace zu
