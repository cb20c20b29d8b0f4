#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace plinkaroo {

/// Values keyed by text: the payload of a message, and the keys that scenes hand each other.
class Bag {
public:
    /// Without a value the key is a flag, whose presence alone counts.
    Bag& set(std::string_view key, std::any value = {})
    {
        mValues.insert_or_assign(std::string(key), std::move(value));
        return *this;
    }

    bool has(std::string_view key) const { return mValues.contains(key); }

    /// `absent` when there is no such key. Asking for another type than was stored throws.
    template <typename T>
    T get(std::string_view key, T absent = {}) const
    {
        const auto found = mValues.find(key);
        return found == mValues.end() ? absent : std::any_cast<T>(found->second);
    }

private:
    std::map<std::string, std::any, std::less<>> mValues;
};

} // namespace plinkaroo
