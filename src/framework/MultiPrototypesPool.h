// Reuses short-lived objects of several prototypes, kept apart by prototype id.
#pragma once

#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "framework/IMultiPrototypesPool.h"
#include "framework/IMultiPrototypesPoolMember.h"
#include "framework/ValueHandle.h"

namespace Orin::Core::Architecture::Pool {

// Ownership: the pool owns nothing. Prototypes and members are owned elsewhere (the scene owns
// scene objects, and a clone belongs to the owner of what it was cloned from); the pool keeps
// plain pointers to them. So a pool must not outlive its members: the scene that owns them also
// owns the pool, or destroys it first. Main thread only.
template <typename T>
class MultiPrototypesPool : public IMultiPrototypesPool<T> {
public:
    MultiPrototypesPool() {
        static_assert(std::is_base_of_v<IMultiPrototypesPoolMember<T>, T>,
                      "pool members implement IMultiPrototypesPoolMember<T>");
    }
    MultiPrototypesPool(const MultiPrototypesPool&) = delete;
    MultiPrototypesPool& operator=(const MultiPrototypesPool&) = delete;

    void PushPrototype(T& prototype) override {
        const int id = prototype.PrototypeId();
        if (prototypesDictionary.contains(id)) {
            throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                        std::to_string(id));
        }
        prototypesDictionary.emplace(id, &prototype);
        instancesDictionary.emplace(id, std::vector<T*>{});
    }

    bool ContainsPrototype(int prototypeId) const override {
        return prototypesDictionary.contains(prototypeId);
    }

    // Hands out the most recently returned instance; clones only when none waits.
    T& TakeInstance(int prototypeId, bool forceCloning) override {
        std::vector<T*>& waiting = Instances(prototypeId);
        T* instance = nullptr;
        if (!waiting.empty()) {
            instance = waiting.back();
            waiting.pop_back();
            instance->SetInPool(false);
        } else if (forceCloning) {
            instance = &prototypesDictionary.at(prototypeId)->Clone();
            instance->SetPool(this);
            instance->SetInPool(false);
        } else {
            throw std::runtime_error(MembersNotAvailableMessage);
        }
        ValueHandle<int>& active = GetActiveMembersCountValueHandle(prototypeId);
        active.SetValue(active.Value() + 1);
        return *instance;
    }

    // The caller must not return a member that already waits in the pool.
    void PushInstance(T& member) override {
        std::vector<T*>& waiting = Instances(member.PrototypeId());
        member.SetPool(this);
        member.SetInPool(true);
        waiting.push_back(&member);
        ValueHandle<int>& active = GetActiveMembersCountValueHandle(member.PrototypeId());
        active.SetValue(active.Value() - 1);
        if (active.Value() < 0) active.SetValue(0);
    }

    ValueHandle<int>& GetActiveMembersCountValueHandle(int prototypeId) override {
        return activeMembersCount.try_emplace(prototypeId).first->second;
    }

private:
    std::vector<T*>& Instances(int prototypeId) {
        auto found = instancesDictionary.find(prototypeId);
        if (found == instancesDictionary.end()) {
            throw std::out_of_range("No prototype with id " + std::to_string(prototypeId) +
                                    " in the pool");
        }
        return found->second;
    }

    std::unordered_map<int, T*> prototypesDictionary;
    // Waiting instances per prototype, the most recently returned last.
    std::unordered_map<int, std::vector<T*>> instancesDictionary;
    // Map nodes never move, so the handles stay valid for observers.
    std::unordered_map<int, ValueHandle<int>> activeMembersCount;
};

}  // namespace Orin::Core::Architecture::Pool
