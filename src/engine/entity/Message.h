#pragma once

#include <any>

namespace plinkaroo {

class Entity;

/// Delivered synchronously; a receiver keeps nothing of it. Types are numbers from 1 to 63, and each
/// is declared by the class that sends it.
struct Message {
    int type = 0;
    Entity* sender = nullptr;
    std::any attachment;
    /// Set by a receiver to end the way up to further ancestors. Other deliveries go on regardless.
    bool consumed = false;

    template <typename T>
    const T& payload() const
    {
        return std::any_cast<const T&>(attachment);
    }
};

} // namespace plinkaroo
