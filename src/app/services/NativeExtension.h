#pragma once

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace plinkaroo {

/// An open line to the native side of the game-services extension.
class NativeContext {
public:
    using Argument = std::variant<bool, int, std::string>;
    /// To be called between frames.
    using StatusHandler = std::function<void(const std::string& code, const std::string& level)>;

    virtual ~NativeContext() = default;

    virtual void call(const std::string& function, const std::vector<Argument>& arguments) = 0;
};

/// The part of a device build that shows adverts and records analytics. A desktop build has none.
class NativeExtension {
public:
    virtual ~NativeExtension() = default;

    /// Null when none can be made now. Status events come for as long as the context exists.
    virtual std::unique_ptr<NativeContext> createContext(const std::string& contextId,
                                                         NativeContext::StatusHandler onStatus) = 0;
};

} // namespace plinkaroo
