/*
 * Reads and writes a value tree by path, copying values through JSON text on the way in and out so
 * that no record is shared with the caller.
 */
#include "services/sdk/JsonTree.h"

#include "base/core/ValueJson.h"
#include "services/sdk/DatabaseSdk.h"

namespace zu {

Value JsonTree::deepCopy(const Value& v) {
    return v.isNull() ? Value() : fromJson(toJson(v));
}

Value JsonTree::get(const std::string& path) const {
    const Value* at = &root_;
    for (const auto& key : DatabaseSdk::segments(path)) {
        if (!at->isRecord()) return {};
        at = &at->asRecord()->get(key);
    }
    return deepCopy(*at);
}

namespace {
// Sets keys[i..] below node; true when node is left empty.
bool setBelow(Value& node, const std::vector<std::string>& keys, size_t i, const Value& value) {
    if (i == keys.size()) {
        node = value;
        return node.isNull();
    }
    if (!node.isRecord()) {
        // Removing below a plain value removes nothing: with a = 5, setting a/b to null returns
        // false here, so the parent keeps a. A missing node is null and returns true, so no empty
        // records are built for a removal.
        if (value.isNull()) return node.isNull();
        node = Value(rec());
    }
    Record& r = *node.asRecord();
    Value child = r.get(keys[i]);
    if (setBelow(child, keys, i + 1, value)) {
        r.erase(keys[i]);
    } else {
        r.set(keys[i], child);
    }
    return r.empty();
}
}  // namespace

void JsonTree::set(const std::string& path, const Value& value) {
    Value copy = deepCopy(value);
    if (copy.isRecord() && copy.asRecord()->empty()) copy = Value();
    if (setBelow(root_, DatabaseSdk::segments(path), 0, copy)) root_ = Value();
}

}  // namespace zu
