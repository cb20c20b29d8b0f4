#pragma once

#include "app/services/NativeExtension.h"
#include "engine/core/Error.h"
#include "engine/core/Strings.h"

namespace plinkaroo {

/// A native side that notes what it is asked, and says what the test tells it to.
class ScriptedExtension final : public NativeExtension {
public:
    /// Each call as "function|argument|argument".
    std::vector<std::string> calls;
    bool available = true;
    /// Every call throws.
    bool broken = false;

    /// Call it between frames.
    void send(std::string_view code, const std::string& level = {}) { mOnStatus(std::string(code), level); }

    /// The arguments of each call of one function, as "argument|argument".
    std::vector<std::string> callsOf(const std::string& function) const
    {
        std::vector<std::string> found;
        for (const std::string& call : calls) {
            if (call.starts_with(function + "|"))
                found.push_back(call.substr(function.size() + 1));
        }
        return found;
    }

    std::unique_ptr<NativeContext> createContext(const std::string& /*contextId*/,
                                                 NativeContext::StatusHandler onStatus) override
    {
        mOnStatus = std::move(onStatus);
        return available ? std::make_unique<Context>(*this) : nullptr;
    }

private:
    class Context final : public NativeContext {
    public:
        explicit Context(ScriptedExtension& owner) : mOwner(owner) {}

        void call(const std::string& function, const std::vector<Argument>& arguments) override
        {
            if (mOwner.broken)
                throw Error("the native side is broken");
            std::string& line = mOwner.calls.emplace_back(function);
            for (const Argument& argument : arguments)
                line += "|" + std::visit([](const auto& value) { return spell(value); }, argument);
        }

    private:
        static std::string spell(bool flag) { return toText(flag); }
        static std::string spell(int number) { return std::to_string(number); }
        static std::string spell(const std::string& text) { return text; }

        ScriptedExtension& mOwner;
    };

    NativeContext::StatusHandler mOnStatus;
};

} // namespace plinkaroo
