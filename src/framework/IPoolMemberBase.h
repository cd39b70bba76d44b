// What every pooled object exposes: whether it is waiting in a pool right now.
#pragma once

namespace Orin::Core::Architecture::Pool {

// Raised by both pools when nothing waits and cloning was not allowed (the text is the game's own).
inline constexpr const char* MembersNotAvailableMessage = "Pool memebers are not available to take";

class IPoolMemberBase {
public:
    virtual ~IPoolMemberBase() = default;
    virtual bool InPool() const = 0;
    virtual void SetInPool(bool inPool) = 0;
};

}  // namespace Orin::Core::Architecture::Pool
